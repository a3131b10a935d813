// The saw and the crusher's rollers: a figure that runs into a blade is torn apart once,
// with a splash, a tearing clip and the blood clip, and the touched part is kicked
// sideways by 1000 either way; a torn figure only bleeds and is kicked. Only rollers
// named exactly "drobilica1" and "drobilica2" turn, at 300 degrees a second.
#include <cmath>
#include <set>

#include "items/blades/blades_fixture.h"
#include "items/blades/cirkular.h"

namespace sb::test {

class CirkularTest : public BladesTest {
protected:
    cirkular* makeBlade(const std::string& name) {
        auto* blade = makeItem<cirkular>(name, {0, 0});
        blade->aSource = blade->getComponent<AudioSource>();
        Object* bleeding = world.createObject("bleeding");
        blade->aSource2 = bleeding->addComponent<AudioSource>();
        blade->clip = {clip("tearA"), clip("tearB")};
        blade->clipBlood = clip("squelch");
        blade->blood = splash;
        return blade;
    }
    // The sideways kick a touch gives a loose part, read from its velocity after one step.
    Vec2 kickOf(cirkular& blade, Object& part) {
        part.getComponent<RigidBody>()->setVelocity({0, 0});
        blade.onCollisionEnter(touching(part));
        steps(1);
        return forceOf(part.getComponent<RigidBody>()->velocity());
    }
};

TEST_F(CirkularTest, OnlyRollersNamedExactlyTurnInOppositeSenses) {
    const struct {
        const char* name;
        float degreesPerSecond;
    } cases[] = {
        {"drobilica1", -300}, {"drobilica2", 300}, {"drobilica1(Clone)", 0}, {"Drobilica2", 0}, {"cirkular(Clone)", 0},
    };
    for (const auto& c : cases) {
        Object& blade = makeBlade(c.name)->object();
        blade.setLocalRotation(10);
        const double from = world.time.time();
        frames(30);
        const auto elapsed = static_cast<float>(world.time.time() - from);
        EXPECT_NEAR(blade.localRotation() - 10, c.degreesPerSecond * elapsed, 0.01f) << c.name;
        world.destroy(&blade);
    }
}

TEST_F(CirkularTest, TearsAJointedFigureOnceWithBloodAndTheTearingClip) {
    cirkular& blade = *makeBlade("cirkular(Clone)");
    stick& figure = *makeFigure({3, 0});
    frames(1);
    Object& shin = part(figure, 8);
    const Vec2 touchedAt = shin.position();
    blade.onCollisionEnter(touching(shin));
    EXPECT_FALSE(figure.stay);
    EXPECT_FALSE(figure.joint);
    EXPECT_TRUE(figure.timer);
    frames(1);
    EXPECT_TRUE(jointed(figure).empty());
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_NEAR((splashes()[0]->position() - touchedAt).length(), 0, 1e-4f);
    auto tearing = playsOf(blade.object());
    ASSERT_EQ(tearing.size(), 1u);
    EXPECT_TRUE(tearing[0].clip == "tearA" || tearing[0].clip == "tearB");
    ASSERT_EQ(playsOf(blade.aSource2->object()).size(), 1u);
    EXPECT_EQ(playsOf(blade.aSource2->object())[0].clip, "squelch");

    // A second part of the same figure: no second tear, no second splash, no tearing clip.
    blade.onCollisionEnter(touching(part(figure, 0)));
    frames(1);
    EXPECT_EQ(splashes().size(), 1u);
    EXPECT_EQ(playsOf(blade.object()).size(), 1u);
}

// A torn figure's part is kicked by exactly 1000 to one side or the other, and bleeds
// only while the blood clip is not already playing. Both sides come up.
TEST_F(CirkularTest, ATornFigureOnlyBleedsWhenIdleAndIsKickedSideways) {
    cirkular& blade = *makeBlade("cirkular(Clone)");
    stick& figure = *looseFigure(1, {3, 0});
    figure.joint = false;
    steps(1);
    Object& p = part(figure, 0);
    std::set<int> sides;
    for (int i = 0; i < 12; ++i) {
        Vec2 kick = kickOf(blade, p);
        EXPECT_NEAR(std::fabs(kick.x), cirkular::kKick, 1) << i;
        EXPECT_NEAR(kick.y, 0, 1) << i;
        sides.insert(kick.x > 0 ? 1 : -1);
    }
    EXPECT_EQ(sides.size(), 2u);
    EXPECT_TRUE(splashes().empty());
    EXPECT_TRUE(playsOf(blade.object()).empty());
    EXPECT_FALSE(figure.timer);
    // The blood clip played once: every later kick came while it was still playing.
    EXPECT_EQ(playsOf(blade.aSource2->object()).size(), 1u);
    audio.update(1, 1.0);  // a second later it has ended
    kickOf(blade, p);
    EXPECT_EQ(playsOf(blade.aSource2->object()).size(), 2u);
}

TEST_F(CirkularTest, IgnoresWhatIsNotABodyPart) {
    cirkular& blade = *makeBlade("drobilica1");
    Object* box = world.createObject("box");
    box->addComponent<RigidBody>();
    box->addComponent<BoxCollider>();
    blade.onCollisionEnter(touching(*box));
    steps(1);
    EXPECT_EQ(box->getComponent<RigidBody>()->velocity().x, 0);
    EXPECT_TRUE(audio.plays().empty());
}

}  // namespace sb::test
