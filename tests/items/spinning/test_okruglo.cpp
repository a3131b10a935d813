// The spinner: its picture's swing while it runs, and the one knock-down and hurl a
// standing figure gets from it.
#include <cmath>

#include "items/spinning/okruglo.h"
#include "items/spinning/spinning_fixture.h"

namespace sb::test {

class OkrugloTest : public SpinningTest {
protected:
    OkrugloTest() {
        spinner = makeItem<Okruglo>("okruglo(Clone)", {0, 0}, -90);
        picture = world.createObject("Drum", &spinner->object());
    }
    Okruglo* spinner = nullptr;
    Object* picture = nullptr;
};

TEST_F(OkrugloTest, PictureSwingsOnlyWhileRunning) {
    frames(3);
    EXPECT_FLOAT_EQ(picture->localScale().x, 1);
    picture->setLocalScale({0.9f, 1});
    spinner->rotate = true;
    float lowest = 1;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        lowest = std::min(lowest, picture->localScale().x);
    }
    EXPECT_NEAR(lowest, -1.1f, 1e-4f);  // turns once past -1
    EXPECT_NEAR(picture->localScale().x, -0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(picture->localScale().y, 1);
    spinner->rotate = false;
    frames(2);
    EXPECT_NEAR(picture->localScale().x, -0.7f, 1e-4f);
}

// A standing figure cries at its voice's own pitch, goes limp and is hurled with 40000
// along the spinner's up (turned right here, so to the right); being limp, its next
// contacts do nothing. Switched off, it does nothing at all.
TEST_F(OkrugloTest, KnocksAStandingFigureDownAndHurlsItOnce) {
    world.time.setTimeScale(0.5f);
    stick& figure = *makeFigure({0, -1});
    frames(1);
    Object& p = part(figure, 1);
    spinner->onTriggerStay(touching(p, true));
    EXPECT_TRUE(figure.stay);
    EXPECT_TRUE(cries(figure).empty());

    // The hinges only share the push out among the parts: together they move right.
    auto drift = [&] {
        Vec2 sum;
        for (const auto& c : figure.childrens) sum = sum + c->object().getComponent<RigidBody>()->velocity();
        return sum;
    };
    spinner->rotate = true;
    spinner->onTriggerStay(touching(p, true));
    steps(1);
    EXPECT_FALSE(figure.stay);
    ASSERT_EQ(cries(figure).size(), 1u);
    EXPECT_FLOAT_EQ(cries(figure)[0].pitch, 1);
    Vec2 hurled = drift();
    EXPECT_GT(hurled.x, 10);
    EXPECT_LT(std::abs(hurled.y), hurled.x / 5);

    for (const auto& c : figure.childrens) c->object().getComponent<RigidBody>()->setVelocity({0, 0});
    spinner->onTriggerStay(touching(part(figure, 0), true));
    steps(1);
    EXPECT_LT(drift().length(), hurled.x / 10);  // only the hinges settling
    EXPECT_EQ(cries(figure).size(), 1u);
}

}  // namespace sb::test
