// Breakable limb joints, with real physics: a joint that breaks under load tells its figure.
#include "game_fixture.h"
#include "figures/joint_broke_detect.h"

namespace sb::test {

class JointBreakTest : public GameTest {
protected:
    JointBreakTest() {
        makeDisplay([&](display& d) { d.stickId.emplace_back(world.createObject("template")); });
        floor();
    }
};

TEST_F(JointBreakTest, TwoJointsBreakingInOneStepEachTellTheFigure) {
    stick* figure = makeFigure({0, 0}, "Stick(Clone)", false);
    for (int arm : {3, 5}) {
        part(*figure, arm).addComponent<JointBrokeDetect>();
        hinge(*figure, arm)->setBreakForce(0.01f);  // the arm's own weight is enough
    }
    figure->object().setActive(true);
    steps(1);
    EXPECT_EQ(hinge(*figure, 3), nullptr);
    EXPECT_EQ(hinge(*figure, 5), nullptr);
    EXPECT_NE(hinge(*figure, 4), nullptr);
    EXPECT_FALSE(figure->stay);
    EXPECT_FALSE(figure->joint);
    EXPECT_TRUE(figure->timer);
    EXPECT_EQ(cries(*figure).size(), 2u);
    EXPECT_EQ(world.faults.total(), 0);
}

}  // namespace sb::test
