// The helicopter's engine: its weight settings applied once per change, the lift, and the
// rotors' swing with its pause at each end.
#include <vector>

#include "items/fliers/fliers_fixture.h"

namespace sb::test {

TEST_F(FliersTest, HeliSwitchedOnSetsItsLightWeightOnceAndLifts) {
    Heli& heli = makeHeli();
    frames(1);
    EXPECT_FLOAT_EQ(bodyOf(heli).gravityScale(), 1);  // the template's until first switched on
    heli.turnedOn = true;
    frames(1);
    EXPECT_FLOAT_EQ(bodyOf(heli).gravityScale(), Heli::kGravityOn);
    bodyOf(heli).setGravityScale(0.5f);  // set once: the engine leaves it alone while it runs
    frames(3);
    EXPECT_FLOAT_EQ(bodyOf(heli).gravityScale(), 0.5f);

    bodyOf(heli).setGravityScale(Heli::kGravityOn);
    const float was = heli.object().position().y;
    runFor(3);
    EXPECT_GT(heli.object().position().y, was + 1);
}

// From rest at 1 the rotor narrows 0.4 a frame to -1, holds there one frame while it turns
// round, then widens; the tail rotor swings the same way.
TEST_F(FliersTest, HeliRotorsSwingAndHoldAFrameAtEachEnd) {
    Heli& heli = makeHeli();
    heli.turnedOn = true;
    std::vector<float> seen, tail;
    for (int i = 0; i < 7; ++i) {
        frames(1);
        seen.push_back(rotorOf(heli).localScale().x);
        tail.push_back(heli.object().child(1)->localScale().x);
    }
    const std::vector<float> want{0.6f, 0.2f, -0.2f, -0.6f, -1.0f, -1.0f, -0.6f};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(seen[i], want[i], 1e-5f) << "frame " << i + 1;
        EXPECT_NEAR(tail[i], want[i], 1e-5f) << "frame " << i + 1;
    }
    EXPECT_FLOAT_EQ(rotorOf(heli).localScale().y, 1);
}

TEST_F(FliersTest, HeliSwitchedOffFallsHeavyWithItsRotorsAtRest) {
    Heli& heli = makeHeli();
    heli.turnedOn = false;  // never on: switching off changes nothing
    frames(2);
    EXPECT_FLOAT_EQ(bodyOf(heli).gravityScale(), 1);

    heli.turnedOn = true;
    frames(3);
    ASSERT_NE(rotorOf(heli).localScale().x, 1);
    heli.turnedOn = false;
    frames(1);
    EXPECT_FLOAT_EQ(bodyOf(heli).gravityScale(), Heli::kGravityOff);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(heli.object().child(i)->localScale().x, 1);
        EXPECT_FLOAT_EQ(heli.object().child(i)->localScale().y, 1);
    }
    frames(5);  // no swing and no lift while off
    EXPECT_FLOAT_EQ(rotorOf(heli).localScale().x, 1);
    EXPECT_LT(bodyOf(heli).velocity().y, 0);
}

TEST_F(FliersTest, HeliWithoutItsRotorsDoesNothing) {
    Object* o = world.createObject("tank6(Clone)");
    o->setPosition({0, 5});
    auto* body = o->addComponent<RigidBody>();
    world.createObject("Rotor", o);
    auto* heli = o->addComponent<Heli>();
    heli->turnedOn = true;
    frames(3);
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
    EXPECT_EQ(world.faults.total(), 0);
}

}  // namespace sb::test
