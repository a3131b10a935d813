// The shipped vehicles with shipped figures and real physics: the driving tanks and the
// mine cart roll on their wheels, carry what rides on them and shove what stands in
// their way; the switch drawn on each starts it.
#include "game_fixture.h"
#include "items/common/item_control.h"
#include "items/vehicles/car_tank.h"
#include "items/vehicles/minecart.h"
#include "items/vehicles/started_vehicle.h"
#include "ui/spawn.h"

namespace sb::test {

class VehiclesContentTest : public GameTest {
protected:
    VehiclesContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) { useShippedFigures(d); });
        floor();
    }
    // A copy made as a cell makes it, above the floor, facing right or, with the mirror
    // switch on, left.
    Object& parked(const std::string& name, float x, bool mirrored = false) {
        scene->mirror = mirrored;
        return *spawnLikeACell(world, tmpl(name), {x, 1.2f});
    }
    ItemSwitch& switchOf(Object& item) { return *item.findChild("Switch")->getComponent<ItemSwitch>(); }
    static float bodyX(stick& s) { return s.childrens.at(1)->object().position().x; }
};

// Each driving tank, facing right or mirrored, started by the switch on its turret: it
// rolls on its wheels the way it faces for 2 s, shoving a figure that stands in its way
// several units along (the figure keeps its feet), and has nearly stopped a second later.
TEST_F(VehiclesContentTest, DrivingTanksRollTheWayTheyFaceAndShoveAFigure) {
    for (const char* name : {"tank4", "tank5", "tank8"})
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(std::string(name) + (mirrored ? " mirrored" : ""));
            const float sign = mirrored ? -1.0f : 1.0f;
            Object& tank = parked(name, -8 * sign, mirrored);
            stick& figure = spawnFigure("Stick", {0, 0});
            runFor(1);
            const float x0 = tank.position().x, f0 = bodyX(figure);
            auto& car = *tank.getComponent<CarTank>();
            switchOf(tank).tap();
            EXPECT_TRUE(car.go);
            runFor(1.9);
            EXPECT_TRUE(car.go);
            runFor(0.2);
            EXPECT_FALSE(car.go);
            EXPECT_GT(sign * (tank.position().x - x0), 6);
            runFor(1.5);
            EXPECT_LT(std::abs(tank.getComponent<RigidBody>()->velocity().x), 1.5f);
            EXPECT_GT(sign * (bodyX(figure) - f0), 3);
            EXPECT_NEAR(tank.rotation(), 0, 5);  // on its tracks, not tipped over
            EXPECT_EQ(tank.getComponentsInChildren<HingeJoint>().size(), tmpl(name).getComponentsInChildren<HingeJoint>(true).size());
            world.destroy(&tank);
            world.destroy(&figure.object());
            frames(1);
        }
}

// Each switch-started vehicle, facing right or mirrored, started by a tap on its switch:
// it rolls on its wheels the way it faces while its engine runs, 2.5 s, shoving a figure
// in its way along, and then coasts to a stop, upright and in one piece.
TEST_F(VehiclesContentTest, StartedVehiclesRideTheWayTheyFaceAndShoveAFigure) {
    for (const char* name : {"bicikla", "kosacica", "motor", "segway", "skuter"})
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(std::string(name) + (mirrored ? " mirrored" : ""));
            const float sign = mirrored ? -1.0f : 1.0f;
            Object& v = parked(name, -8 * sign, mirrored);
            stick& figure = spawnFigure("Stick", {0, 0});
            runFor(1);
            const float x0 = v.position().x, f0 = bodyX(figure);
            switchOf(v).tap();
            auto* engine = v.findChild("Engine")->getComponent<ItemSpinner>();
            runFor(0.1);
            EXPECT_TRUE(engine->spinning());  // the engine is heard while it runs
            runFor(2.35);
            EXPECT_TRUE(engine->spinning());
            runFor(0.1);
            EXPECT_FALSE(engine->spinning());
            EXPECT_GT(sign * (v.position().x - x0), 8);
            runFor(2);
            EXPECT_GT(sign * (bodyX(figure) - f0), 3);
            EXPECT_LT(std::abs(v.getComponent<RigidBody>()->velocity().x), 1.5f);
            EXPECT_NEAR(v.rotation(), 0, 10);
            EXPECT_EQ(v.getComponentsInChildren<HingeJoint>().size(), tmpl(name).getComponentsInChildren<HingeJoint>(true).size());
            world.destroy(&v);
            world.destroy(&figure.object());
            frames(1);
        }
}

// Tapped twice a second apart, the bicycle still stops 2.5 s after the first tap, having
// ridden the way it faces: right as made, left when made mirrored.
TEST_F(VehiclesContentTest, BicycleStartedTwiceStopsTwoAndAHalfSecondsAfterTheFirstStart) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as made");
        Object& bike = parked("bicikla", 0, mirrored);
        runFor(1);
        const float x0 = bike.position().x;
        auto& engine = *bike.getComponent<Bicikla>();
        switchOf(bike).tap();
        runFor(1);
        switchOf(bike).tap();
        EXPECT_TRUE(engine.prekidac);
        runFor(1.45);
        EXPECT_TRUE(engine.prekidac);
        runFor(0.1);
        EXPECT_FALSE(engine.prekidac);
        EXPECT_GT((mirrored ? -1 : 1) * (bike.position().x - x0), 8);
        world.destroy(&bike);
        frames(1);
    }
}

// A figure standing on the mine cart's load rides along when the switch on the cart's
// side starts it: 3 s towards a side drawn at the start, and the figure goes that way too.
TEST_F(VehiclesContentTest, MineCartCarriesAFigureStandingOnIt) {
    Object& cart = parked("minecart", 0);
    runFor(0.5);
    stick& rider = spawnFigure("Stick", {0, cart.position().y + 1.35f});
    runFor(1.5);
    const float x0 = cart.position().x, f0 = bodyX(rider);
    auto& engine = *cart.getComponent<Minecart>();
    switchOf(cart).tap();
    EXPECT_TRUE(engine.go);
    runFor(2.95);
    EXPECT_TRUE(engine.go);
    runFor(0.1);
    EXPECT_FALSE(engine.go);
    const float moved = cart.position().x - x0;
    EXPECT_GT(std::abs(moved), 8);
    EXPECT_GT((bodyX(rider) - f0) * (moved > 0 ? 1 : -1), 0.8f * std::abs(moved));
    EXPECT_TRUE(rider.stay);  // it rode, it did not fall off
}

}  // namespace sb::test
