// The tesla coil and the television: who counts as touching, what a touch does to the
// figure, the push, the sparks and the sounds.
#include <set>

#include "items/electric/electric_fixture.h"

namespace sb::test {

namespace {
bool within(float v, float lo, float hi) { return v >= lo - 1e-4f && v <= hi + 1e-4f; }
}  // namespace

// A figure already limp (health below zero) is still thrown away from the coil, sparked
// over the coil and at the part, and cries; its health is set to 0 again. The coil
// crackles at the time-scale pitch.
TEST_F(ElectricTest, CoilKnocksOutEvenALimpFigureAndThrowsThePartAwayFromItself) {
    world.time.setTimeScale(0.5f);
    world.time.setFixedDeltaTime(0.01f);
    stick* figure = makeFigure({0, 0});
    frames(1);
    figure->stayOff();
    figure->health = -3;
    tesla* coil = makeCoil({-2, 1.5f});
    Object& arm = part(*figure, 5);
    const Vec2 away = (arm.position() - coil->object().position()).normalized();
    const Vec2 armAt = arm.position();

    coil->onTriggerEnter(touching(arm, true));
    EXPECT_EQ(figure->health, 0);
    EXPECT_FALSE(figure->stay);

    std::vector<Object*> made = sparks();
    ASSERT_GE(made.size(), 3u);
    ASSERT_LE(made.size(), 4u);
    // The coil's sparks come first, round its top; the last one is at the part, level with it.
    const Vec2 c = coil->object().position();
    for (std::size_t i = 0; i + 1 < made.size(); ++i) {
        Vec2 p = made[i]->position();
        EXPECT_TRUE(within(p.x, c.x - 1.5f, c.x + 1.5f) && within(p.y, c.y + 0.6f, c.y + 1.4f)) << p.x << ", " << p.y;
    }
    Vec2 last = made.back()->position();
    EXPECT_TRUE(within(last.x, armAt.x - 0.5f, armAt.x + 0.5f)) << last.x;
    EXPECT_NEAR(last.y, armAt.y, 1e-4f);

    auto voice = cries(*figure);
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_TRUE(voice[0].clip == "cry1" || voice[0].clip == "cry2");
    auto crackle = playsOf(coil->object());
    ASSERT_EQ(crackle.size(), 1u);
    EXPECT_EQ(crackle[0].clip, "hum");
    EXPECT_FLOAT_EQ(crackle[0].pitch, 0.5f);

    steps(1);
    EXPECT_GT(dot(body(*figure, 5)->velocity(), away), 10.0f);
}

TEST_F(ElectricTest, CoilKnocksOutAStandingFigure) {
    stick* figure = makeFigure({0, 0});
    frames(1);
    tesla* coil = makeCoil({2, 1});
    coil->onTriggerEnter(touching(part(*figure, 0), true));
    EXPECT_EQ(figure->health, 0);
    EXPECT_FALSE(figure->stay);
    EXPECT_FALSE(figure->healthBar->activeSelf());
    for (int i : stick::kMotorEntries) EXPECT_FALSE(hinge(*figure, i)->useMotor()) << "entry " << i;
}

// Two sparks over the coil always, a third about every other touch; each spark shows one
// of the first four spark sprites and every one of them turns up.
TEST_F(ElectricTest, CoilSparksTwoOrThreeOverItselfPlusOneAtThePart) {
    tesla* coil = makeCoil({0, 0});
    Object* part = freeBody({3, 0});
    std::set<std::size_t> counts;
    std::set<std::string> shown;
    for (int touch = 0; touch < 40; ++touch) {
        std::size_t before = sparks().size();
        coil->onTriggerEnter(touching(*part, true));
        std::vector<Object*> now = sparks();
        counts.insert(now.size() - before);
        for (Object* s : now) {
            EXPECT_TRUE(s->activeSelf());
            shown.insert(shownBy(*s));
        }
        frames(1);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4}));
    EXPECT_EQ(shown, (std::set<std::string>{"spark0", "spark1", "spark2", "spark3"}));
}

// Every part touching at once is its own contact: each one gets the whole effect.
TEST_F(ElectricTest, EveryPartTouchingTheCoilAtOnceGetsTheWholeEffect) {
    floor();
    stick* figure = makeFigure({0, 0});
    Object* coilObject = world.createObject("tesla(Clone)");
    coilObject->setPosition({0.6f, 2.0f});
    auto* zone = coilObject->addComponent<BoxCollider>();
    zone->setSize({0.5f, 1.4f});  // over the right arm and forearm only
    zone->setTrigger(true);
    coilObject->addComponent<AudioSource>()->clip = clip(3);
    coilObject->addComponent<tesla>();
    const int touched[] = {5, 6};

    steps(1);  // the contacts begin
    EXPECT_EQ(cries(*figure).size(), 2u);
    EXPECT_EQ(playsOf(*coilObject).size(), 2u);
    std::vector<Object*> made = sparks();
    EXPECT_GE(made.size(), 6u);
    EXPECT_LE(made.size(), 8u);
    for (int i : touched) {
        Vec2 at = part(*figure, i).position();
        int level = 0;
        for (Object* s : made) level += std::fabs(s->position().y - at.y) < 1e-4f && within(s->position().x, at.x - 0.5f, at.x + 0.5f);
        EXPECT_EQ(level, 1) << "entry " << i;
    }
    EXPECT_EQ(figure->health, 0);
    EXPECT_FALSE(figure->stay);

    steps(1);  // the pushes
    for (int i : touched) {
        Vec2 away = (part(*figure, i).position() - coilObject->position()).normalized();
        EXPECT_GT(dot(body(*figure, i)->velocity(), away), 5) << "entry " << i;
    }
    // Staying in contact repeats nothing.
    steps(3);
    EXPECT_EQ(cries(*figure).size(), 2u);
}

// The push lasts one step: a fifth of it for the television, on the same body.
TEST_F(ElectricTest, TelevisionThrowsWithAFifthOfTheCoilsForce) {
    tesla* coil = makeCoil({0, 0});
    tesla* tv = makeCoil({0, 0}, true);
    Object* part = freeBody({3, 4});
    const Vec2 fromCoil = pushedBy(*coil, *part);
    const Vec2 fromTv = pushedBy(*tv, *part);
    const float dv = tesla::kPush[0] * stepSeconds() / kFreeMass;
    EXPECT_NEAR(fromCoil.x, 0.6f * dv, 1e-3f);
    EXPECT_NEAR(fromCoil.y, 0.8f * dv, 1e-3f);
    EXPECT_NEAR(fromTv.x * 5, fromCoil.x, 1e-3f);
    EXPECT_NEAR(fromTv.y * 5, fromCoil.y, 1e-3f);
}

// Only colliders right under a figure root, known by its name, count; anything else
// touching the coil changes nothing and raises no fault.
TEST_F(ElectricTest, CoilIgnoresWhatIsNotAPartOfANamedFigure) {
    tesla* coil = makeCoil({0, 0});
    struct Case {
        const char* root;
        const char* tag;
    };
    for (const Case& c : {Case{"", "stick"}, Case{"box(Clone)", "stick"}, Case{"Stick7(Clone)", "glava"},
                          Case{"Stick", "telo1"}, Case{"zombie1(Clone)", "stick"}}) {
        SCOPED_TRACE(c.root);
        Object* part = freeBody({2, 0}, c.root, c.tag);
        Vec2 v = pushedBy(*coil, *part);
        EXPECT_EQ(v.length(), 0);
        EXPECT_TRUE(sparks().empty());
        EXPECT_TRUE(audio.plays().empty());
        if (Object* root = part->parent()) {
            EXPECT_EQ(root->getComponent<stick>()->health, 10);
        }
    }
    // Any tag does, under any of the six roots.
    for (const char* root : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)", "Stick4(Clone)", "Stick5(Clone)",
                             "Stick6(Clone)"}) {
        SCOPED_TRACE(root);
        Object* part = freeBody({2, 0}, root, "Untagged");
        EXPECT_GT(pushedBy(*coil, *part).x, 0);
        EXPECT_EQ(part->parent()->getComponent<stick>()->health, 0);
    }
    EXPECT_EQ(world.faults.total(), 0);
}

// A part without a body of its own stops the coil before it changes the figure.
TEST_F(ElectricTest, CoilLeavesTheFigureAloneWhenThePartHasNoBody) {
    tesla* coil = makeCoil({0, 0});
    stick* figure = makeFigure({3, 0});
    frames(1);
    Object* ribbon = world.createObject("ribbon", &figure->object());
    ribbon->addComponent<BoxCollider>();
    world.invoke(*coil, "onTriggerEnter", [&] { coil->onTriggerEnter(touching(*ribbon, true)); });
    EXPECT_EQ(figure->health, 10);
    EXPECT_TRUE(figure->stay);
    EXPECT_TRUE(sparks().empty());
    EXPECT_EQ(world.faults.total(), 1);
}

}  // namespace sb::test
