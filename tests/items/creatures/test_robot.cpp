// The shipped robot: started from its Go button it swings an attack every 3 or 4 s of game
// time, one routine however often it is started; while it is on, a standing figure in its
// reach is struck (1 point, a cry, the robot's clank), also one already standing there
// when a blow lands; off, or against a limp figure, it does nothing.
#include "creatures_fixture.h"
#include "items/creatures/robot.h"

namespace sb::test {
namespace {

class RobotTest : public CreaturesTest {
protected:
    RobotTest() : robotObject(spawn("robot", {0, 1.32f})), robot(*robotObject.getComponent<Robot>()) {}
    int attacks() { return animatorOf(robotObject).triggerCount; }
    Object& robotObject;
    Robot& robot;
};

TEST_F(RobotTest, StartedTwiceItAttacksTwoOrThreeTimesInTenSeconds) {
    tapControl(robotObject, "GoButton");
    runFor(1);
    tapControl(robotObject, "GoButton");
    EXPECT_TRUE(robot.on);
    int swings = 0;  // the attack states the robot was seen entering
    std::string was = animatorOf(robotObject).state;
    while (world.time.time() < 10) {
        frames(1);
        const std::string& state = animatorOf(robotObject).state;
        swings += state != was && (state == "attack1" || state == "attack2");
        was = state;
    }
    EXPECT_GE(attacks(), 2);
    EXPECT_LE(attacks(), 3);
    EXPECT_EQ(swings, attacks());
}

// Stopped, the routine keeps its turns without striking; started again, it strikes at the
// routine's next turn, still at one attack per 3 or 4 s.
TEST_F(RobotTest, StopHaltsTheAttacksAndGoResumesThemWithoutASecondRoutine) {
    robot.Go();
    runFor(4.05);
    const int early = attacks();
    EXPECT_EQ(early, 1);
    tapControl(robotObject, "StopButton");
    EXPECT_FALSE(robot.on);
    runFor(8);
    EXPECT_EQ(attacks(), early);
    robot.Go();
    runFor(8);
    EXPECT_GE(attacks() - early, 2);
    EXPECT_LE(attacks() - early, 3);
}

TEST_F(RobotTest, StrikesAStandingFigureInItsReachOnlyWhileOn) {
    runFor(0.5);
    stick& first = spawnFigure("Stick", {1.1f, 0});  // walks into the reach of a robot that is off
    runFor(0.5);
    EXPECT_FLOAT_EQ(first.health, 10);
    EXPECT_TRUE(cries(first).empty());
    robot.Go();
    stick& second = spawnFigure("Stick2", {1.1f, 0});
    runFor(0.3);
    EXPECT_FLOAT_EQ(second.health, 9);
    EXPECT_FALSE(cries(second).empty());
    EXPECT_EQ(playsOf(robotObject).size(), cries(second).size());
    for (const auto& p : playsOf(robotObject)) EXPECT_EQ(p.clip, "robot_clank");
}

// The blow re-arms the reach: the figure that stood there when the robot was switched on
// is struck at the first attack.
TEST_F(RobotTest, ABlowStrikesTheFigureAlreadyStandingInItsReach) {
    stick& figure = spawnFigure("Stick", {1.1f, 0});
    runFor(1);
    robot.Go();
    runFor(0.5);
    EXPECT_FLOAT_EQ(figure.health, 10);
    runFor(4);  // the first attack comes 3 or 4 s after Go
    EXPECT_EQ(attacks(), 1);
    EXPECT_LE(figure.health, 9);
    EXPECT_FALSE(cries(figure).empty());
}

TEST_F(RobotTest, ALimpFigureInItsReachIsLeftAlone) {
    robot.Go();
    stick& figure = spawnFigure("Stick", {1.1f, 0});
    figure.stayOff();
    const float health = figure.health;
    runFor(5);
    EXPECT_EQ(attacks(), 1);
    EXPECT_FLOAT_EQ(figure.health, health);
    EXPECT_TRUE(cries(figure).empty());
    EXPECT_TRUE(playsOf(robotObject).empty());
}

}  // namespace
}  // namespace sb::test
