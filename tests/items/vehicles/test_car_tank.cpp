// The driving tank: 2 s of push along the way it faces, read every frame; every call
// starts its own stop, so a later call can be cut short by an earlier one's.
#include "items/vehicles/car_tank.h"
#include "items/vehicles/vehicles_fixture.h"

namespace sb::test {

// Facing right it gains exactly what the 120 frames of 2 s of +force give; mirrored, or with
// its horizontal scale squeezed to 0, the same towards -x. Nothing vertical, ever.
TEST_F(VehiclesTest, DrivingTankPushesTheWayItFacesForTwoSeconds) {
    struct Case {
        float scaleX, sign;
    };
    for (Case c : {Case{1, 1}, Case{-1, -1}, Case{0, -1}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.scaleX);
        auto& tank = makeVehicle<CarTank>("tank4(Clone)", c.scaleX);
        tank.force = 500;
        tank.CallGo();
        auto seen = drive(3, [&] { return tank.go; });
        EXPECT_NEAR(lastFrame(seen), 120, 1);
        EXPECT_NEAR(bodyOf(tank).velocity().x, c.sign * speedAfter(120, 500), 1e-3f);
        EXPECT_FLOAT_EQ(bodyOf(tank).velocity().y, 0);
        tank.object().setActive(false);
    }
}

// Turned round half way, it pushes back at once: the second second undoes the first.
TEST_F(VehiclesTest, DrivingTankMirroredMidDriveTurnsBackAtOnce) {
    auto& tank = makeVehicle<CarTank>("tank5(Clone)");
    tank.force = 500;
    tank.CallGo();
    drive(1, [] { return true; });
    EXPECT_GT(bodyOf(tank).velocity().x, 2);
    tank.object().setLocalScale({-1, 1});
    drive(1.5, [] { return true; });
    EXPECT_FALSE(tank.go);
    EXPECT_NEAR(bodyOf(tank).velocity().x, 0, speedAfter(1, 500) + 1e-3f);
}

// Calls at 0 s and 1.5 s: stopped at 2 s. A third at 2.5 s is stopped at 3.5 s by the
// second call's routine, after only a second.
TEST_F(VehiclesTest, DrivingTankEveryCallStartsItsOwnStop) {
    auto& tank = makeVehicle<CarTank>("tank8(Clone)");
    tank.force = 100;
    auto going = [&] { return tank.go; };
    tank.CallGo();
    auto first = drive(1.5, going);
    tank.CallGo();
    auto second = drive(1.0, going);
    EXPECT_TRUE(first.back());
    EXPECT_NEAR(90 + lastFrame(second), 120, 1);
    tank.CallGo();
    auto third = drive(2, going);
    EXPECT_NEAR(lastFrame(third), 60, 1);
    EXPECT_FALSE(tank.go);
}

// Without a body it drives nowhere and nothing is reported; the drive still ends.
TEST_F(VehiclesTest, DrivingTankWithoutABodyDrivesNowhere) {
    auto& tank = makeVehicle<CarTank>("tank4(Clone)", 1, false);
    tank.force = 500;
    const auto faults = world.faults.total();
    tank.CallGo();
    drive(2.1, [] { return true; });
    EXPECT_FALSE(tank.go);
    EXPECT_EQ(world.faults.total(), faults);
}

}  // namespace sb::test
