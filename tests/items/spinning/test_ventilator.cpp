// Fans: the flutter's swing, and the blowing fan's push on whatever has a body.
#include <vector>

#include "items/spinning/spinning_fixture.h"
#include "items/spinning/ventilator.h"

namespace sb::test {

// From scale 1 it narrows by 0.35 a frame to about -1.1 after six frames, then widens;
// the vertical scale is never touched, and the frame time does not matter.
TEST_F(SpinningTest, FlutterSwingsTheHorizontalScaleBetweenAboutMinusOneAndOne) {
    auto* fan = makeItem<Ventilator>("ventilator(Clone)", {0, 0});
    fan->object().setLocalScale({1, 0.7f});
    std::vector<float> seen;
    for (int i = 0; i < 14; ++i) {
        frames(1, i % 2 ? kFrame : 0.2f);
        seen.push_back(fan->object().localScale().x);
        EXPECT_FLOAT_EQ(fan->object().localScale().y, 0.7f);
    }
    EXPECT_NEAR(seen[5], -1.1f, 1e-4f);
    EXPECT_NEAR(seen[6], -0.75f, 1e-4f);
    // Widened back to about 1 (a hair under it, summing 0.35s, takes one step more), it
    // narrows again and never leaves [-1.1, 1.35].
    EXPECT_NEAR(seen[11], 1.0f, 1e-4f);
    EXPECT_TRUE(seen[12] < seen[11] || seen[13] < seen[12]);
    for (float x : seen) EXPECT_TRUE(x > -1.1001f && x < 1.3501f) << x;
}

// A box and a body part alike get 200 along the fan's up direction; turned a quarter to
// the left, the stream blows left. Switched off, or on a body-less object, nothing.
TEST_F(SpinningTest, BlowingFanPushesEveryBodyAlongItsUp) {
    auto* fan = makeItem<Ventilator2>("ventilator2(Clone)", {0, 0}, 90);
    EXPECT_TRUE(fan->prekidac);
    Object* box = world.createObject("box");
    box->setPosition({0, 2});
    box->addComponent<RigidBody>()->setMass(kMass);
    box->addComponent<BoxCollider>();
    Object* arm = loosePart({1, 2}, true);
    steps(1);
    for (Object* o : {box, arm}) {
        Vec2 v = velocityAfter(*o, [&] { fan->onTriggerStay(touching(*o, true)); });
        EXPECT_NEAR(v.x, stepOf({-Ventilator2::kPush, 0}).x, 1e-3f);
        EXPECT_NEAR(v.y, 0, 1e-3f);
    }
    EXPECT_TRUE(arm->parent()->getComponent<stick>()->stay);  // blown, nothing more

    Object* picture = world.createObject("picture");
    EXPECT_NO_THROW(fan->onTriggerStay(touching(*picture, true)));

    fan->prekidac = false;
    EXPECT_FLOAT_EQ(velocityAfter(*box, [&] { fan->onTriggerStay(touching(*box, true)); }).length(), 0);
}

}  // namespace sb::test
