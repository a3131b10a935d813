// A smoke puff: a random size, a hundredth of a unit up every frame, gone on the first
// frame its age passes 2 s of game time.
#include "items/fire/fire_fixture.h"

namespace sb::test {

TEST_F(FireTest, APuffTakesASizeRisesEachFrameAndGoesOnceItsAgePassesTwoSeconds) {
    // Frame lengths chosen so that no frame ends on exactly 2 s: 66 frames make 1.98 s
    // of game time, the 67th passes 2.
    struct Case {
        float timeScale, realFrame;
    };
    for (const Case& c : {Case{1, 0.03f}, Case{0.5f, 0.06f}, Case{0.25f, 0.12f}}) {
        SCOPED_TRACE(c.timeScale);
        world.time.setTimeScale(c.timeScale);
        Object* puff = world.instantiate(*puffTemplate, Placement{Vec2{1, 2}, 0.0f, nullptr, true});
        ObjectRef alive = puff;
        frames(1, c.realFrame);
        const float size = puff->getComponent<bureDim>()->size();
        EXPECT_GE(size, bureDim::kSmallest);
        EXPECT_LE(size, bureDim::kLargest);
        EXPECT_EQ(puff->localScale(), (Vec2{size, size}));
        frames(65, c.realFrame);
        ASSERT_TRUE(alive);
        // The rise is per frame whatever the frame's length.
        EXPECT_NEAR(puff->position().y, 2 + 66 * bureDim::kRisePerFrame, 1e-4f);
        EXPECT_NEAR(puff->position().x, 1, 1e-6f);
        EXPECT_EQ(puff->localPosition().z, 0);
        EXPECT_EQ(puff->localScale(), (Vec2{size, size})) << "its size is drawn once";
        frames(1, c.realFrame);
        EXPECT_FALSE(alive);
    }
}

// Puffs differ: the size is drawn anew for each.
TEST_F(FireTest, EachPuffDrawsItsOwnSize) {
    std::vector<Object*> made;
    for (int i = 0; i < 8; ++i) made.push_back(world.instantiate(*puffTemplate, Placement{Vec2{0, 0}, 0.0f, nullptr, true}));
    frames(1);
    float smallest = 1, largest = 0;
    for (Object* p : made) {
        smallest = std::min(smallest, p->localScale().x);
        largest = std::max(largest, p->localScale().x);
    }
    EXPECT_GT(largest - smallest, 0.05f);
}

}  // namespace sb::test
