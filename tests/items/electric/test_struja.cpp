// Electric objects (knock out or hurt on every touch, sparks, the two sounds, the push
// along their own up direction) and the spark's lifetime.
#include <set>

#include "items/electric/electric_fixture.h"
#include "items/electric/spark.h"

namespace sb::test {

namespace {
bool within(float v, float lo, float hi) { return v >= lo - 1e-4f && v <= hi + 1e-4f; }
}  // namespace

class StrujaTest : public ElectricTest {
protected:
    StrujaTest() {
        figure = makeFigure({0, 0});
        frames(1);
    }
    void touch(Struja& s, int entry) { s.onTriggerEnter(touching(part(*figure, entry), true)); }
    float bar() const { return figure->healthBar->localScale().x; }
    stick* figure = nullptr;
};

// Knocking out is not damage: health goes to 0 with the limp switch, but the bar is
// left as it was and the figure's damage cooldown stays open.
TEST_F(StrujaTest, ZeroDamageKnocksOutWithoutHurting) {
    Struja* cable = makeElectric({1, 0}, 500, 0);
    touch(*cable, 1);
    EXPECT_FALSE(figure->stay);
    EXPECT_EQ(figure->health, 0);
    EXPECT_TRUE(figure->canMinus);
    EXPECT_FLOAT_EQ(bar(), 1.75f);
    EXPECT_FALSE(figure->healthBar->activeSelf());

    // A negative damage knocks out too.
    stick* other = makeFigure({5, 0});
    frames(1);
    makeElectric({6, 0}, 500, -1)->onTriggerEnter(touching(part(*other, 0), true));
    EXPECT_FALSE(other->stay);
    EXPECT_TRUE(other->canMinus);
}

// Damage goes through the figure's cooldown; sparks, sounds and the push do not wait.
TEST_F(StrujaTest, DamageHonoursTheFigureCooldownWhileEverythingElseHappensEachTouch) {
    world.time.setTimeScale(0.5f);
    world.time.setFixedDeltaTime(0.01f);
    Struja* fence = makeElectric({1, 0}, 500, 2);
    touch(*fence, 3);
    EXPECT_FLOAT_EQ(figure->health, 8);
    EXPECT_TRUE(figure->stay);
    touch(*fence, 4);  // the cooldown is closed
    EXPECT_FLOAT_EQ(figure->health, 8);
    EXPECT_EQ(sparks().size(), 8u);
    EXPECT_EQ(playsOf(figure->object()).size(), 2u);
    EXPECT_EQ(playsOf(fence->object()).size(), 2u);
    steps(1);
    EXPECT_GT(body(*figure, 3)->velocity().y, 1);
    EXPECT_GT(body(*figure, 4)->velocity().y, 1);

    runFor(0.11);
    touch(*fence, 0);
    EXPECT_FLOAT_EQ(figure->health, 6);
    EXPECT_FLOAT_EQ(bar(), 1.75f - 4 / 5.7f);
    EXPECT_EQ(figure->childrens.size(), 11u);
}

// The figure hears one of the two electrocution sounds (sounds[2] or sounds[3]) at its
// voice's own pitch, not the time scale, as does the object's own sound.
TEST_F(StrujaTest, PlaysAnElectrocutionSoundOnTheFigureAndItsOwnSoundAtTheirPitch) {
    world.time.setTimeScale(0.25f);
    figure->getComponent<AudioSource>()->pitch = 0.9f;
    Struja* cable = makeElectric({1, 0}, 500, 0);
    std::set<std::string> heard;
    for (int i = 0; i < 20; ++i) touch(*cable, i % 11);
    for (const auto& p : playsOf(figure->object())) {
        heard.insert(p.clip);
        EXPECT_FLOAT_EQ(p.pitch, 0.9f);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"zapA", "zapB"}));
    auto own = playsOf(cable->object());
    ASSERT_EQ(own.size(), 20u);
    EXPECT_EQ(own[0].clip, "buzz");
    EXPECT_FLOAT_EQ(own[0].pitch, 1);
}

TEST_F(StrujaTest, FourSparksAboveTheTouchedPart) {
    Struja* cable = makeElectric({1, 0}, 500, 0);
    Object& head = part(*figure, 0);
    touch(*cable, 0);
    std::vector<Object*> made = sparks();
    ASSERT_EQ(made.size(), 4u);
    for (Object* s : made) {
        Vec2 p = s->position();
        EXPECT_TRUE(within(p.x, head.position().x - 0.5f, head.position().x + 0.5f)) << p.x;
        EXPECT_TRUE(within(p.y, head.position().y + 0.5f, head.position().y + 1.5f)) << p.y;
    }
}

// The push is along the object's own up: turned 90 degrees, it pushes to the left.
TEST_F(StrujaTest, PushIsAlongTheObjectsUpDirection) {
    Object* plain = freeBody({0, 5});
    const float dv = 300 * stepSeconds() / kFreeMass;
    struct Case {
        float rotation;
        Vec2 direction;
    };
    for (const Case& c : {Case{0, {0, 1}}, Case{90, {-1, 0}}, Case{180, {0, -1}}, Case{-90, {1, 0}}}) {
        SCOPED_TRACE(c.rotation);
        Struja* s = makeElectric({0, 4}, 300, 0, c.rotation);
        Vec2 v = pushedBy(*s, *plain);
        EXPECT_NEAR(v.x, c.direction.x * dv, 1e-4f);
        EXPECT_NEAR(v.y, c.direction.y * dv, 1e-4f);
    }
}

TEST_F(StrujaTest, OnlyBodyPartsCount) {
    Struja* cable = makeElectric({1, 0}, 500, 0);
    Object* crate = freeBody({2, 0}, "Stick(Clone)", "item");
    EXPECT_EQ(pushedBy(*cable, *crate).length(), 0);
    EXPECT_TRUE(sparks().empty());
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_EQ(crate->parent()->getComponent<stick>()->health, 10);
}

// Sparks count game time: gone once 0.1 s has passed, four times as long in real time at
// a quarter speed.
TEST_F(ElectricTest, SparksAreGoneAfterATenthOfASecondOfGameTime) {
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        world.time.setTimeScale(scale);
        Object* s = makeSpark(world, {1, 2}, 30);
        ObjectRef spark = s;
        EXPECT_TRUE(s->activeSelf());
        EXPECT_NEAR(s->rotation(), 30, 1e-4f);
        EXPECT_EQ(s->position(), (Vec2{1, 2}));
        const int frames100ms = static_cast<int>(0.1f / scale / kFrame);  // whole frames within 0.1 s
        frames(frames100ms - 1);
        EXPECT_TRUE(spark) << "after " << frames100ms - 1 << " frames";
        frames(2);
        EXPECT_FALSE(spark);
    }
}

}  // namespace sb::test
