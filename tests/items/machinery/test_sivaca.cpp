// The sewing machine: switched on and started, it shoots a harmful crochet hook every 2 s
// of game time out of its -x side; switched off it stops after the wait under way without
// a last shot; turned by 90 degrees it shoots downwards from 1 unit below itself. A hook
// that strikes a standing figure hurts it.
#include <algorithm>
#include <cmath>

#include "items/creatures/creatures_fixture.h"
#include "items/household/blunt.h"
#include "items/machinery/sivaca.h"

namespace sb::test {
namespace {

class SivacaTest : public CreaturesTest {
protected:
    std::size_t hooks() { return named("heklica(Clone)").size(); }
};

TEST_F(SivacaTest, SwitchedOnAndStartedItShootsAHookEveryTwoSeconds) {
    Object& machine = spawn("sivaca", {8, 0.67f});
    tapControl(machine, "Pedal");  // switched off: the pedal does nothing
    runFor(2.5);
    EXPECT_EQ(hooks(), 0u);
    tapControl(machine, "Switch");
    EXPECT_TRUE(machine.getComponent<Sivaca>()->prekidac);
    tapControl(machine, "Pedal");
    runFor(1.95);
    EXPECT_EQ(hooks(), 0u);
    runFor(0.1);
    ASSERT_EQ(hooks(), 1u);
    runFor(4);
    EXPECT_EQ(hooks(), 3u);
    EXPECT_EQ(playsOf(machine).size(), 3u);
    Object& hook = *named("heklica(Clone)")[0];
    EXPECT_TRUE(hook.getComponent<Heklica>()->ispaljeno);  // it struck no figure
    EXPECT_LT(hook.position().x, 8 - 3);                    // shot out of the -x side
    const auto& live = scene->globalList;
    EXPECT_TRUE(std::any_of(live.begin(), live.end(), [&](const ObjectRef& r) { return r.get() == &hook; }));
    // Switched off in the middle of a wait: that wait ends without a shot, and no more come.
    runFor(1);
    tapControl(machine, "Switch");
    runFor(5);
    EXPECT_EQ(hooks(), 3u);
}

// Started twice, two routines fire side by side.
TEST_F(SivacaTest, EachStartRunsARoutineOfItsOwn) {
    Object& machine = spawn("sivaca", {8, 0.67f});
    Sivaca& s = *machine.getComponent<Sivaca>();
    s.prekidac = true;
    s.GoIspljivanje();
    runFor(1);
    s.GoIspljivanje();
    runFor(3.05);
    EXPECT_EQ(hooks(), 3u);
}

// A machine turned by 90 degrees has its own +x pointing up: the hook starts 1 unit below
// it (the offset along y is 1, not 1.5), turned to -90 degrees, and flies downwards.
TEST_F(SivacaTest, TurnedByNinetyDegreesItShootsDownFromOneUnitBelow) {
    world.physics().setGravity({0, 0});
    Object* machine = world.createObject("sewing machine");
    machine->setPosition({0, 6});
    machine->setRotation(90);
    Sivaca& s = *machine->addComponent<Sivaca>();
    s.prekidac = true;
    s.GoIspljivanje();
    runFor(2.0);
    ASSERT_EQ(hooks(), 1u);
    Object& hook = *named("heklica(Clone)")[0];
    EXPECT_NEAR(hook.position().x, 0, 1e-4f);
    EXPECT_NEAR(hook.position().y, 5, 1e-4f);
    EXPECT_NEAR(std::remainder(hook.rotation() + 90.0f, 360.0f), 0, 1e-3f);
    frames(2);
    EXPECT_LT(hook.getComponent<RigidBody>()->velocity().y, -20);
    EXPECT_NEAR(hook.getComponent<RigidBody>()->velocity().x, 0, 1e-3f);
}

// Made mirrored (the bar's mirror switch), the machine's needle is on its right: the hook
// leaves there, pointing and flying to the right.
TEST_F(SivacaTest, AMirroredMachineShootsOutOfItsNeedleSide) {
    Object& machine = spawn("sivaca", {0, 0.67f});
    machine.setLocalScale({-1, 1});
    Sivaca& s = *machine.getComponent<Sivaca>();
    s.prekidac = true;
    s.GoIspljivanje();
    runFor(2.0);
    ASSERT_EQ(hooks(), 1u);
    Object& hook = *named("heklica(Clone)")[0];
    EXPECT_NEAR(hook.position().x, Sivaca::kOutX, 1e-3f);
    EXPECT_NEAR(std::remainder(hook.rotation(), 360.0f), 0, 1e-3f);
    frames(2);
    EXPECT_GT(hook.getComponent<RigidBody>()->velocity().x, 20);
}

TEST_F(SivacaTest, AHookItShootsHurtsAStandingFigure) {
    Object& machine = spawn("sivaca", {3, 0.67f});
    stick& figure = spawnFigure("Stick", {0, 0});
    runFor(0.5);
    tapControl(machine, "Switch");
    tapControl(machine, "Pedal");
    runFor(2.2);
    EXPECT_LT(figure.health, 10);
    EXPECT_FALSE(cries(figure).empty());
}

}  // namespace
}  // namespace sb::test
