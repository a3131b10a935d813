// The self-driving car pushes itself towards +x every frame for a little over 2 s of game
// time once its switch sets `go`, whichever way it faces; the shock absorber flings itself
// with a random whole-number velocity at each tap of its button.
#include <cmath>
#include <set>

#include "items/creatures/creatures_fixture.h"
#include "items/machinery/amortizer.h"
#include "items/machinery/cars.h"

namespace sb::test {
namespace {

class CarsTest : public CreaturesTest {};

// At 60 frames a second the timer first passes 2.0 in frame 121, which still pushes.
TEST_F(CarsTest, TheCarPushesEveryFrameUntilItsTimerPassesTwoSecondsThatFrameIncluded) {
    world.physics().setGravity({0, 0});
    Object* car = world.createObject("auto");
    auto* body = car->addComponent<RigidBody>();
    car->addComponent<BoxCollider>()->setSize({2, 1});
    body->setMass(1000);
    Auto& drive = *car->addComponent<Auto>();
    drive.go = true;
    frames(120);
    EXPECT_TRUE(drive.go);
    EXPECT_NEAR(drive.timer, 2.0f, 1e-3f);
    frames(1);
    EXPECT_FALSE(drive.go);
    EXPECT_EQ(drive.timer, 0);
    const float speed = body->velocity().x;
    frames(1);  // the force of frame 121 reaches the body at the next step
    const float last = body->velocity().x;
    EXPECT_GE(last, speed);
    frames(30);
    EXPECT_FLOAT_EQ(body->velocity().x, last);  // no push after the drive
    // Each frame's push is a force for one physics step: 121 of them on 1000 mass units.
    EXPECT_NEAR(last, 2000.0f * 121 * 0.02f / 1000, 0.05f);
}

// The shipped car, mirrored to face left, still drives to the right, and drives again
// from its switch once the first drive is over.
TEST_F(CarsTest, TheShippedCarDrivesRightWhicheverWayItFaces) {
    Object& car = spawn("auto", {-10, 0.7f});
    car.setLocalScale({-1, 1});
    runFor(1);
    const float x = car.position().x;
    tapControl(car, "Switch");
    Auto& drive = *car.getComponent<Auto>();
    EXPECT_TRUE(drive.go);
    runFor(2.1);
    EXPECT_FALSE(drive.go);
    const float driven = car.position().x - x;
    EXPECT_GT(driven, 5);
    runFor(2);
    tapControl(car, "Switch");
    EXPECT_TRUE(drive.go);
    const float again = car.position().x;
    runFor(1);
    EXPECT_GT(car.position().x, again + 1);
}

TEST_F(CarsTest, ADrivingCarKnocksAStandingFigureOver) {
    Object& car = spawn("auto", {-12, 0.7f});
    stick& figure = spawnFigure("Stick", {-4, 0});
    runFor(1);
    tapControl(car, "Switch");
    runFor(3);
    EXPECT_GT(part(figure, 1).position().x, -3.5f);
}

TEST_F(CarsTest, TheShockAbsorberFlingsItselfWithWholeNumbersUpTo180) {
    world.physics().setGravity({0, 0});
    Object& spring = spawn("amortizer", {0, 20});
    Amortizer& a = *spring.getComponent<Amortizer>();
    RigidBody& body = *spring.getComponent<RigidBody>();
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 20; ++i) {
        tapControl(spring, "Button");
        EXPECT_FALSE(a.go);
        const Vec2 v = body.velocity();
        EXPECT_EQ(v.x, std::round(v.x));
        EXPECT_EQ(v.y, std::round(v.y));
        EXPECT_LE(std::fabs(v.x), 180);
        EXPECT_LE(std::fabs(v.y), 180);
        seen.insert({static_cast<int>(v.x), static_cast<int>(v.y)});
    }
    EXPECT_GT(seen.size(), 15u);
    EXPECT_EQ(playsOf(spring).size(), 20u);
}

}  // namespace
}  // namespace sb::test
