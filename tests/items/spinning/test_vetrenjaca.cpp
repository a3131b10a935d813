// The windmill: its turn per rendered frame, its shared 0.15 s damage cooldown, and the
// push away from its hub that every body part gets, hurt or not.
#include "items/spinning/spinning_fixture.h"
#include "items/spinning/vetrenjaca.h"

namespace sb::test {

namespace {
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 0.02f) << got.x << "," << got.y;
    EXPECT_NEAR(got.y, want.y, 0.02f) << got.x << "," << got.y;
}
}  // namespace

TEST_F(SpinningTest, WindmillTurnsTwentyDegreesEachRenderedFrameWhateverTheTime) {
    auto* mill = makeItem<Vetrenjaca>("vetrenjaca(Clone)", {0, 0}, 10);
    frames(1);
    EXPECT_FLOAT_EQ(mill->object().rotation(), 30);
    world.time.setTimeScale(0.25f);
    frames(2, 0.2f);
    EXPECT_FLOAT_EQ(mill->object().rotation(), 70);
}

// One cooldown for every figure: a second figure hit within 0.15 s is only pushed; once
// it reopens, the next standing figure is hurt again.
TEST_F(SpinningTest, WindmillCooldownIsSharedByAllFigures) {
    auto* mill = makeItem<Vetrenjaca>("vetrenjaca(Clone)", {0, 0});
    stick* first = makeFigure({-3, 0});
    stick* second = makeFigure({3, 0});
    frames(1);
    world.time.setTimeScale(0.5f);
    mill->onCollisionEnter(touching(part(*first, 3)));
    EXPECT_FLOAT_EQ(first->health, 8);
    ASSERT_EQ(cries(*first).size(), 1u);
    EXPECT_FLOAT_EQ(cries(*first)[0].pitch, 0.5f);
    ASSERT_EQ(playsOf(mill->object()).size(), 1u);
    EXPECT_FLOAT_EQ(playsOf(mill->object())[0].pitch, 0.5f);
    EXPECT_FALSE(mill->cooldownOpen());

    runFor(0.1);
    mill->onCollisionEnter(touching(part(*second, 5)));
    mill->onCollisionEnter(touching(part(*first, 4)));
    EXPECT_FLOAT_EQ(second->health, 10);
    EXPECT_FLOAT_EQ(first->health, 8);
    EXPECT_TRUE(cries(*second).empty());
    EXPECT_EQ(playsOf(mill->object()).size(), 1u);

    runFor(0.06);
    EXPECT_TRUE(mill->cooldownOpen());
    mill->onCollisionEnter(touching(part(*second, 5)));
    EXPECT_FLOAT_EQ(second->health, 8);
    EXPECT_EQ(cries(*second).size(), 1u);
}

// Standing, limp or during the cooldown, the part is pushed with 1200 straight away from
// the hub; anything that is not a body part is left alone.
TEST_F(SpinningTest, WindmillPushesEveryBodyPartAwayFromItsHub) {
    auto* mill = makeItem<Vetrenjaca>("vetrenjaca(Clone)", {0, 0});
    struct Case {
        Vec2 at;
        bool standing;
        const char* tag;
        Vec2 away;
    } cases[] = {
        {{3, 4}, true, "glava", {0.6f, 0.8f}},
        {{-2, 0}, false, "telo1", {-1, 0}},
        {{0, -1}, true, "stick", {0, -1}},  // the cooldown is closed by now
    };
    for (const Case& c : cases) {
        Object* p = loosePart(c.at, c.standing, c.tag);
        steps(1);
        expectNear(velocityAfter(*p, [&] { mill->onCollisionEnter(touching(*p)); }),
                   stepOf(c.away * Vetrenjaca::kPush));
    }
    Object* limp = part(*makeFigure({5, 0}), 0).parent();
    limp->getComponent<stick>()->stayOff();
    mill->onCollisionEnter(touching(*limp->child(3)));
    EXPECT_TRUE(cries(*limp->getComponent<stick>()).empty());

    Object* box = world.createObject("box");
    box->setPosition({1, 0});
    box->addComponent<RigidBody>()->setMass(kMass);
    box->addComponent<BoxCollider>();
    steps(1);
    EXPECT_FLOAT_EQ(velocityAfter(*box, [&] { mill->onCollisionEnter(touching(*box)); }).length(), 0);
}

}  // namespace sb::test
