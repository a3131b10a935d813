// Syringes, with the shipped templates and figures: what each injection does to a figure
// in each state, pushed in by the pointer or handed to the handler where only the rule
// matters, and the sound every injection makes.
#include "figures/stick_press.h"
#include "items/syringes/spric.h"
#include "items/weapons/shipped_held_fixture.h"

namespace sb::test {

class SpricTest : public ShippedHeldTest {
protected:
    // A syringe held, not yet touching anything, and a standing figure far from it.
    Object& heldSyringe(int number) {
        Object& syringe = spawn("spric" + std::to_string(number), {-15, 2});
        syringe.getComponent<stickPress>()->press = true;
        return syringe;
    }
    static void inject(Object& syringe, Object& part) { syringe.getComponent<spric>()->onCollisionEnter(touching(part)); }
    std::size_t injections(const Object& syringe) const {
        std::size_t n = 0;
        for (const auto& p : audio.plays()) n += p.objectId == syringe.id() && p.clip == "syringe_inject";
        return n;
    }
    // Brings the held syringe to `to` and straight back to where it was held.
    void pressTo(Object& syringe, Vec2 to) {
        const Vec2 from = syringe.position();
        dragTo(from, to, 20);
        dragTo(to, from, 20);
    }
};

// The six templates are the six syringes, by number.
TEST_F(SpricTest, TheSixSyringesAreNumberedOneToSix) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Object& t = tmpl("spric" + std::to_string(n));
        EXPECT_EQ(t.tag(), "spric");
        ASSERT_NE(t.getComponent<spric>(), nullptr);
        EXPECT_EQ(t.getComponent<spric>()->spricNumber, n);
        EXPECT_NE(t.getComponent<spricAndWeapons>(), nullptr);
    }
}

// What one injection does, by syringe and by the figure's state; the sound plays in every case.
TEST_F(SpricTest, EachNumberActsOnlyOnAFigureItCanStillChange) {
    enum class Before { Standing, Limp, Skin1, Skin2, Skin3, Torn, Dying };
    struct Case {
        int number;
        Before before;
        bool cries, knockedOut, torn, dying;
        int skin;
    };
    const Case cases[] = {
        {1, Before::Standing, true, true, false, false, 0},
        {1, Before::Limp, false, true, false, false, 0},
        {2, Before::Standing, false, false, false, false, 1},
        {2, Before::Skin1, false, false, false, false, 1},
        {3, Before::Skin1, false, false, false, false, 2},
        {3, Before::Skin2, false, false, false, false, 2},
        {4, Before::Limp, false, true, false, false, 3},
        {4, Before::Skin3, false, false, false, false, 3},
        {5, Before::Standing, true, true, true, false, 0},
        {5, Before::Torn, false, true, true, false, 0},
        {6, Before::Standing, false, false, false, true, 0},
        {6, Before::Limp, false, true, false, false, 0},
        {6, Before::Dying, false, false, false, true, 0},
        {7, Before::Standing, false, false, false, false, 0},
        {0, Before::Standing, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("syringe " + std::to_string(c.number) + ", state " + std::to_string(static_cast<int>(c.before)));
        stick& s = figure({0, 0});
        Object& syringe = heldSyringe(c.number == 7 || c.number == 0 ? 1 : c.number);
        syringe.getComponent<spric>()->spricNumber = c.number;
        frames(2);
        switch (c.before) {
        case Before::Limp: s.stayOff(); break;
        case Before::Skin1: s.changeZombie1(); break;
        case Before::Skin2: s.changeZombie2(); break;
        case Before::Skin3: s.changeZombie3(); break;
        case Before::Torn: s.deleteJoints(); break;
        case Before::Dying: s.deathing = true; break;
        case Before::Standing: break;
        }
        const std::string headLook = shownBy(part(s, 0));
        audio.clearPlays();

        inject(syringe, torso(s));

        EXPECT_EQ(!cries(s).empty(), c.cries);
        EXPECT_EQ(!s.stay, c.knockedOut);
        EXPECT_EQ(!s.joint, c.torn);
        EXPECT_EQ(s.deathing, c.dying);
        EXPECT_EQ(s.stickSkin, c.skin);
        const bool reskinned = c.number >= 2 && c.number <= 4 && static_cast<int>(c.before) != c.number;
        EXPECT_EQ(shownBy(part(s, 0)) != headLook, reskinned) << "head shows " << shownBy(part(s, 0));
        EXPECT_EQ(injections(syringe), 1u);

        world.destroy(&s.object());
        world.destroy(&syringe);
        frames(1);
    }
}

// A syringe lying loose does nothing to the figure that falls on it, and makes no sound.
TEST_F(SpricTest, ALooseSyringeUnderAFallingFigureDoesNothing) {
    Object& syringe = spawn("spric5", {0, 0.2f});
    frames(20);
    stick& s = figure({-0.3f, 1.5f});
    s.stayOff();  // it drops onto the syringe as a heap
    frames(90);
    EXPECT_TRUE(s.joint);
    EXPECT_EQ(injections(syringe), 0u);
}

// Pressed twice into a figure, the tearing syringe takes it apart the first time only:
// one cry, two injection sounds, and the figure is gone two seconds later. The figure
// lies stretched out on the floor, so that each press meets its head alone.
TEST_F(SpricTest, SyringeFivePressedTwiceTakesTheFigureApartOnce) {
    Object& root = spawn("Stick", {-1.5f, 0.3f}, -90);
    stick& s = *root.getComponent<stick>();
    frames(30);
    const ObjectRef figureRoot(&root);
    constexpr float kNeedle = 0.66f;  // from the syringe's centre to the needle's tip
    Object& head = part(s, 0);
    Object& syringe = holdLevel("spric5", head.position() + Vec2{0, 2.5f}, -90);

    pressTo(syringe, head.position() + Vec2{0, kNeedle});
    EXPECT_FALSE(s.joint);
    EXPECT_FALSE(s.stay);
    EXPECT_EQ(cries(s).size(), 1u);
    EXPECT_EQ(injections(syringe), 1u);

    frames(20);
    pressTo(syringe, head.position() + Vec2{0, kNeedle});
    EXPECT_EQ(cries(s).size(), 1u);
    EXPECT_EQ(injections(syringe), 2u);

    runFor(1.2);
    EXPECT_FALSE(figureRoot);
}

}  // namespace sb::test
