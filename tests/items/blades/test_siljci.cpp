// Spikes: a figure whose part enters them cries once at its voice's own pitch and loses
// every joint; it is removed about 2 s later wherever it is dragged. No sound of the
// spikes' own, no blood.
#include "items/blades/blades_fixture.h"
#include "items/blades/siljci.h"

namespace sb::test {

class SiljciTest : public BladesTest {
protected:
    SiljciTest() { spikes = makeItem<Siljci>("siljci(Clone)", {0, 0}); }
    Siljci* spikes = nullptr;
};

TEST_F(SiljciTest, ACaughtFigureCriesOnceLosesEveryJointAndGoesTwoSecondsLater) {
    stick& figure = *makeFigure({3, 0});
    frames(1);
    world.time.setTimeScale(0.5f);
    spikes->onTriggerEnter(touching(part(figure, 8), true));
    spikes->onTriggerEnter(touching(part(figure, 10), true));
    frames(1);
    EXPECT_FALSE(figure.stay);
    EXPECT_FALSE(figure.joint);
    EXPECT_TRUE(jointed(figure).empty());
    auto cry = cries(figure);
    ASSERT_EQ(cry.size(), 1u);
    EXPECT_FLOAT_EQ(cry[0].pitch, 1);
    EXPECT_TRUE(playsOf(spikes->object()).empty());
    EXPECT_TRUE(splashes().empty());

    // Dragged far away, it still goes a little over 2 s of game time after the spikes.
    figure.object().setPosition({15, 5});
    runFor(1.8);
    EXPECT_FALSE(named("Stick(Clone)").empty());
    runFor(0.4);
    EXPECT_TRUE(named("Stick(Clone)").empty());
}

}  // namespace sb::test
