// The hat: held against a figure that wears none, it goes onto the figure's head.
#include "figures/stick.h"
#include "household_fixture.h"
#include "items/household/naocare.h"

namespace sb::test {

// Checks which contacts put a hat on a figure. The first test drags a hat with the pointer, so the
// touch comes from the simulated world, and repeats it with a second hat once the head is covered.
// The other test calls the collision handler directly to try one missing condition at a time.
class HatTest : public HouseholdTest {
protected:
    static Object& wornHat(stick& s) { return *s.object().child(0)->child(1); }
    // Grabs the hat by its crown and carries it onto the figure's head.
    void carryOnto(Object& hat, stick& s) {
        const Vec2 from = hat.transformPoint({0, 0.25f});
        pointerAt(from, Press::Down);
        ASSERT_TRUE(held(&hat));
        const Vec2 to = head(s).position() + Vec2{0, 0.2f};
        // The pointer reaches the head at i = 30, where i / 30 is 1, and the last ten calls keep
        // it there.
        for (int i = 1; i <= 40; ++i) pointerAt(lerp(from, to, std::min(1.0f, i / 30.0f)));
    }
};

TEST_F(HatTest, AHeldHatGoesOntoTheFiguresHeadOnceAndASecondHatStaysInTheHand) {
    stick& s = figure("Stick3(Clone)");
    ObjectRef first = make("hat", {3.5f, -4.9f});
    frames(20);
    ASSERT_FALSE(wornHat(s).activeSelf());
    carryOnto(*first, s);
    EXPECT_TRUE(gone(first));
    EXPECT_TRUE(s.hat);
    EXPECT_TRUE(wornHat(s).activeSelf());
    EXPECT_FALSE(scene->pressedInst) << "the player's hold ended";
    pointerAt(head(s).position(), Press::Up);

    ObjectRef second = make("hat", {3.5f, -4.9f});
    frames(20);
    carryOnto(*second, s);
    EXPECT_FALSE(gone(second));
    EXPECT_TRUE(held(second.get()));
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(HatTest, OnlyAHeldHatNamedHatIsPutOn) {
    stick& s = figure("Stick3(Clone)");
    Object* loose = make("hat", {0, 0});
    loose->getComponent<Naocare>()->onCollisionEnter(touching(head(s)));
    Object* box = make("box", {2, 0});
    // The box is held and has the component, so only its name rules it out; the loose hat above
    // fails only on being held.
    box->addComponent<Naocare>();
    box->addComponent<stickPress>()->press = true;
    box->getComponent<Naocare>()->onCollisionEnter(touching(head(s)));
    EXPECT_FALSE(s.hat);
    EXPECT_FALSE(wornHat(s).activeSelf());
}

}  // namespace sb::test
