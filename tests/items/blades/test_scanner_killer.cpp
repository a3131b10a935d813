// The killer scanner tears every joint of a figure once, with a splash, a scream on the
// figure from `sounds` 2 or 3 and its own zap from `sounds` 1, and throws nothing.
#include "items/blades/blades_fixture.h"
#include "items/blades/scanner_killer.h"

namespace sb::test {

class ScannerKillerTest : public BladesTest {
protected:
    ScannerKillerTest() { gate = makeItem<ScannerKiller>("scannerKiller(Clone)", {0, 0}); }
    ScannerKiller* gate = nullptr;
};

TEST_F(ScannerKillerTest, TearsEveryJointOnceWithAScreamAndAZap) {
    stick& figure = *makeFigure({3, 0});
    frames(1);
    for (auto& c : figure.childrens) c->object().getComponent<RigidBody>()->setVelocity({1, 0});
    gate->onTriggerEnter(touching(part(figure, 0), true));
    gate->onTriggerEnter(touching(part(figure, 1), true));  // a second part: already torn
    steps(1);
    EXPECT_FALSE(figure.stay);
    EXPECT_FALSE(figure.joint);
    EXPECT_TRUE(figure.timer);
    EXPECT_TRUE(jointed(figure).empty());
    EXPECT_NEAR(body(figure, 0)->velocity().x, 1, 0.01f);  // nothing thrown: the parts go on as they were
    EXPECT_EQ(splashes().size(), 1u);
    auto scream = cries(figure);
    ASSERT_EQ(scream.size(), 1u);
    EXPECT_TRUE(scream[0].clip == "screamA" || scream[0].clip == "screamB") << scream[0].clip;
    auto zap = playsOf(gate->object());
    ASSERT_EQ(zap.size(), 1u);
    EXPECT_EQ(zap[0].clip, "zap");
}

TEST_F(ScannerKillerTest, LeavesATornFigureAndOtherThingsAlone) {
    stick& figure = *makeFigure({3, 0});
    frames(1);
    figure.joint = false;
    gate->onTriggerEnter(touching(part(figure, 0), true));
    Object* box = world.createObject("box");
    box->addComponent<BoxCollider>();
    gate->onTriggerEnter(touching(*box, true));
    frames(1);
    EXPECT_TRUE(figure.stay);
    EXPECT_EQ(jointed(figure).size(), 10u);
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_TRUE(splashes().empty());
}

}  // namespace sb::test
