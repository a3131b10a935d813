// The carousel flings what runs into it: a figure's body part hardest (a standing figure
// is knocked down; every figure hit cries at its voice's own pitch and the ride sounds),
// the hand-held items with less force, anything else not at all. The side is drawn at
// random, each way about half the time.
#include "carriers_fixture.h"
#include "items/carriers/vrteska.h"

namespace sb::test {
namespace {

class CarouselTest : public CarriersTest {
protected:
    CarouselTest() {
        Object* o = world.createObject("carousel");
        auto* source = o->addComponent<AudioSource>();
        carousel = o->addComponent<vrteska>();
        carousel->aSource = source;
        carousel->clip = ClipRef{clips[2]->name, clips[2].get()};
        o->addComponent<BoxCollider>()->setSize({2, 2});
    }
    // What one physics step does to a resting body after the carousel was hit by it.
    Vec2 flingOf(Object& o) {
        RigidBody& rb = *o.getComponent<RigidBody>();
        rb.setVelocity({0, 0});
        carousel->onCollisionEnter(touching(o));
        steps(1);
        return rb.velocity();
    }
    std::size_t rides() const { return timesPlayed(clips[2]->name); }
    vrteska* carousel = nullptr;
};

// Whichever part is hit, the head, the torso or a limb, a standing figure goes limp, cries
// at the pitch its voice has (not the time scale's) and the hit part is flung sideways.
TEST_F(CarouselTest, KnocksAStandingFigureDownAndFlingsIt) {
    world.time.setTimeScale(0.5f);
    float x = 5;
    for (int entry : {0, 1, 3}) {
        stick& figure = *makeFigure({x += 3, 0});
        figure.getComponent<AudioSource>()->pitch = 0.8f;
        Object& hit = part(figure, entry);
        const Vec2 v = flingOf(hit);
        EXPECT_GT(std::abs(v.x), 10) << hit.tag();
        EXPECT_LT(std::abs(v.y), std::abs(v.x) / 4) << hit.tag();
        EXPECT_FALSE(figure.stay) << hit.tag();
        ASSERT_EQ(cries(figure).size(), 1u) << hit.tag();
        EXPECT_FLOAT_EQ(cries(figure)[0].pitch, 0.8f) << "the cry keeps the voice's pitch";
    }
    EXPECT_EQ(rides(), 3u);
}

TEST_F(CarouselTest, FlingsALimpFigureAndLeavesItAsItWas) {
    Object* part = loosePart({5, 0}, false);
    stick& figure = figureOf(*part);
    const float health = figure.health;
    EXPECT_NEAR(std::abs(flingOf(*part).x), stepOf({vrteska::kFlingFigure, 0}).x, 1e-3f);
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(figure.health, health);
    EXPECT_EQ(cries(figure).size(), 1u);
    EXPECT_EQ(rides(), 1u);
}

TEST_F(CarouselTest, FlingsHandHeldItemsWithLessForceAndIgnoresTheRest) {
    std::size_t expectedRides = 0;
    float x = 5;
    for (const char* tag : {"gun", "spric", "noz", "soker", "busilica", "bomb", "item", "Untagged", "lampa"}) {
        Object* thing = looseBody({x += 1, 0}, tag);
        thing->setTag(tag);
        const bool handHeld = isFlungHandHeld(tag);
        expectedRides += handHeld;
        const float expected = handHeld ? stepOf({vrteska::kFlingItem, 0}).x : 0;
        EXPECT_NEAR(std::abs(flingOf(*thing).x), expected, 1e-3f) << tag;
        EXPECT_EQ(rides(), expectedRides) << tag;
    }
    EXPECT_EQ(expectedRides, 6u);
}

TEST_F(CarouselTest, FlingsToEitherSideAboutHalfTheTime) {
    Object* part = loosePart({5, 0}, false);
    int left = 0;
    constexpr int kHits = 200;
    for (int i = 0; i < kHits; ++i) left += flingOf(*part).x < 0;
    EXPECT_GT(left, kHits * 35 / 100);
    EXPECT_LT(left, kHits * 65 / 100);
}

}  // namespace
}  // namespace sb::test
