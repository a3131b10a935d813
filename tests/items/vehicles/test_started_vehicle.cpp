// The switch-started vehicles: 2.5 s of push from their row of the table, forwards in the
// way they faced at the start and always upwards; a start while running changes nothing.
#include "items/vehicles/started_vehicle.h"
#include "items/vehicles/vehicles_fixture.h"

namespace sb::test {

class StartedVehicleTest : public VehiclesTest {
protected:
    struct Member {
        const char* name;
        float fx, fy;
        StartedVehicle& (StartedVehicleTest::*make)(float scaleX);
    };
    template <class T>
    StartedVehicle& made(float scaleX) {
        return makeVehicle<T>("vehicle", scaleX);
    }
    static const std::vector<Member>& members() {
        using T = StartedVehicleTest;
        static const std::vector<Member> m = {
            {"Bicikla", 1400, 200, &T::made<Bicikla>}, {"Kosacica", 1500, 300, &T::made<Kosacica>},
            {"Motor", 2200, 300, &T::made<Motor>},     {"Segway", 800, 300, &T::made<Segway>},
            {"Skuter", 1800, 300, &T::made<Skuter>},
        };
        return m;
    }
    static Vec2 velocityOf(StartedVehicle& v) { return bodyOf(v).velocity(); }
    static constexpr int kRunFrames = 150;  // 2.5 s at 60 frames a second
};

// Every member, facing right and mirrored: each of the 150 frames of its run adds
// (+-Fx, Fy), the vertical push upwards both ways (a left-facing motorbike gets
// (-2200, 300), a right-facing segway (800, 300)); then it coasts.
TEST_F(StartedVehicleTest, EachMemberPushesItsOwnForceTheWayItFacesFor2Point5Seconds) {
    for (const Member& m : members())
        for (float scaleX : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(m.name) + (scaleX < 0 ? " mirrored" : ""));
            StartedVehicle& v = (this->*m.make)(scaleX);
            v.StartGo();
            EXPECT_EQ(v.side(), scaleX > 0);
            auto seen = drive(3, [&] { return v.prekidac; });
            EXPECT_NEAR(lastFrame(seen), kRunFrames, 1);
            EXPECT_NEAR(velocityOf(v).x, scaleX * speedAfter(kRunFrames, m.fx), 1e-3f);
            EXPECT_NEAR(velocityOf(v).y, speedAfter(kRunFrames, m.fy), 1e-3f);
            v.object().setActive(false);
        }
}

// Started twice a second apart, a bicycle still stops 2.5 s after the first start, having
// gained no more than one run gives.
TEST_F(StartedVehicleTest, ASecondStartWhileRunningChangesNothing) {
    auto& bike = makeVehicle<Bicikla>("bicikla(Clone)");
    bike.StartGo();
    auto first = drive(1, [&] { return bike.prekidac; });
    bike.StartGo();
    auto rest = drive(2.5, [&] { return bike.prekidac; });
    EXPECT_TRUE(first.back());
    EXPECT_NEAR(60 + lastFrame(rest), kRunFrames, 1);
    EXPECT_NEAR(velocityOf(bike).x, speedAfter(kRunFrames, kBiciklaKind.fx), 1e-3f);
}

// Mirrored mid-run it keeps pushing towards +x; the next start, after the run, pushes
// towards -x for a full new 2.5 s. A scale of exactly 0 counts as facing left.
TEST_F(StartedVehicleTest, TheDirectionIsLatchedAtEachStart) {
    auto& scooter = makeVehicle<Skuter>("skuter(Clone)");
    scooter.StartGo();
    drive(1, [] { return true; });
    scooter.object().setLocalScale({-1, 1});
    drive(2, [] { return true; });
    EXPECT_FALSE(scooter.prekidac);
    EXPECT_NEAR(velocityOf(scooter).x, speedAfter(kRunFrames, kSkuterKind.fx), 1e-3f);

    scooter.StartGo();
    EXPECT_FALSE(scooter.side());
    auto second = drive(3, [&] { return scooter.prekidac; });
    EXPECT_NEAR(lastFrame(second), kRunFrames, 1);
    EXPECT_NEAR(velocityOf(scooter).x, 0, 1e-3f);  // the second run took back what the first gave

    auto& squeezed = makeVehicle<Segway>("segway(Clone)", 0);
    squeezed.StartGo();
    EXPECT_FALSE(squeezed.side());
    frames(3);
    EXPECT_LT(velocityOf(squeezed).x, 0);
}

// In slow motion at 0.25 the run lasts 10 s of real time, and every rendered frame of it
// still adds its push.
TEST_F(StartedVehicleTest, SlowMotionStretchesTheRunAndKeepsThePushEveryFrame) {
    world.time.setTimeScale(0.25f);
    auto& bike = makeVehicle<Bicikla>("bicikla(Clone)");
    bodyOf(bike).setMass(10 * kMass);  // four runs' worth of push stays under the physics' speed limit
    bike.StartGo();
    std::vector<bool> seen;
    for (int i = 0; i < 660; ++i) {
        frames(1);
        seen.push_back(bike.prekidac);
    }
    EXPECT_NEAR(lastFrame(seen), 4 * kRunFrames, 1);
    EXPECT_NEAR(velocityOf(bike).x, speedAfter(4 * kRunFrames, kBiciklaKind.fx) / 10, speedAfter(1, kBiciklaKind.fx) / 10);
}

// Without a body it goes nowhere and nothing is reported; the run still ends.
TEST_F(StartedVehicleTest, AVehicleWithoutABodyGoesNowhere) {
    auto& mower = makeVehicle<Kosacica>("kosacica(Clone)", 1, false);
    const auto faults = world.faults.total();
    mower.StartGo();
    drive(2.6, [] { return true; });
    EXPECT_FALSE(mower.prekidac);
    EXPECT_EQ(world.faults.total(), faults);
}

}  // namespace sb::test
