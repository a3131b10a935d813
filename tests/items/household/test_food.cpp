// Food held to a standing figure is eaten and heals it; a drink that meets one hurts it.
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "household_fixture.h"
#include "items/household/food.h"

namespace sb::test {

// Real carries through the pointer test the whole path from grab to bite; direct handler calls are
// kept for rules that need no movement.
class FoodTest : public HouseholdTest {
protected:
    // Grabs the item at its middle and carries it onto the figure's head; true when it
    // went before the carry ended.
    bool carryOnto(const ObjectRef& item, stick& s) {
        // The target is read once, before the move, so this suits a figure that keeps still. The
        // item arrives at step 30, and steps 31 to 40 hold it there because the fraction is capped
        // at 1, which gives the contact time to happen.
        const Vec2 from = item->position();
        pointerAt(from, Press::Down);
        EXPECT_TRUE(held(item.get()));
        const Vec2 to = head(s).position();
        for (int i = 1; i <= 40 && !gone(item); ++i) pointerAt(lerp(from, to, std::min(1.0f, i / 30.0f)));
        // Read before the button is released, so only what happened during the carry counts. An
        // emptied reference also counts as gone, which is why the item is passed as an ObjectRef.
        const bool eaten = gone(item);
        pointerAt(to, Press::Up);
        return eaten;
    }
};

TEST_F(FoodTest, FoodHeldToAStandingFigureIsEatenAndHealsItUpToFullHealth) {
    struct Case {
        const char* food;
        float before, after;
    };
    // The sandwich takes 4 to 9, a gain of 5, so from 8 it would reach 13 and has to stop at full
    // health.
    for (const Case& c : {Case{"jabuka", 5, 7}, Case{"sendvic", 4, 9}, Case{"sendvic", 8, stick::kFullHealth}}) {
        SCOPED_TRACE(c.food);
        stick& s = figure("Stick3(Clone)");
        s.health = c.before;
        // At half speed a sound that followed the time scale would play at 0.5, so the pitch of 1
        // expected below tells the two apart.
        world.time.setTimeScale(0.5f);
        ObjectRef food = make(c.food, {3.6f, -4.9f});
        frames(20);
        EXPECT_TRUE(carryOnto(food, s));
        EXPECT_FLOAT_EQ(s.health, c.after);
        EXPECT_FLOAT_EQ(s.healthBar->localScale().x, c.after * stick::kBarPerPoint);
        const auto voice = cries(s);
        ASSERT_EQ(voice.size(), 1u);
        EXPECT_EQ(voice[0].clip, "food_bite");
        EXPECT_FLOAT_EQ(voice[0].pitch, 1.0f) << "the pitch is left as it was";
        EXPECT_FALSE(scene->pressedInst);
        world.time.setTimeScale(1);
        audio.clearPlays();
    }
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(FoodTest, FoodPushedAgainstALimpFigureOrLyingLooseIsNotEaten) {
    stick& s = figure("Stick3(Clone)");
    s.stayOff();
    ObjectRef apple = make("jabuka", {3.6f, -4.9f});
    frames(20);
    EXPECT_FALSE(carryOnto(apple, s));
    EXPECT_TRUE(cries(s).empty());
    Object* loose = make("jabuka", {0, 0});
    stick& other = figure("Stick2(Clone)");
    // Below full health, so that a wrongly given heal would show instead of being lost in the cap.
    other.health = 5;
    loose->getComponent<Hrana>()->onCollisionEnter(touching(head(other)));
    EXPECT_EQ(other.health, 5);
}

TEST_F(FoodTest, ADrinkHurtsAStandingFigureOnceAndIsUsedUp) {
    stick& s = figure("Stick3(Clone)");
    const int damage = world.findTemplate("kafa")->getComponent<NapitakEffect>()->damage;
    // With a damage of zero the health checks below would pass without proving anything.
    ASSERT_GT(damage, 0);
    ObjectRef mug = make("kafa", head(s).position() + Vec2{0, 0.8f});
    runFor(0.5);
    EXPECT_TRUE(gone(mug));
    EXPECT_FLOAT_EQ(s.health, stick::kFullHealth - static_cast<float>(damage));
    ASSERT_EQ(cries(s).size(), 1u);

    // Two parts at once in one step: one cry, one damage.
    stick& other = figure("Stick2(Clone)");
    Object* second = make("kafa", {0, 0});
    auto* drink = second->getComponent<NapitakEffect>();
    // No frame runs between the two calls, so the used-up drink still exists for the second and
    // has to ignore it by itself.
    drink->onCollisionEnter(touching(head(other)));
    drink->onCollisionEnter(touching(torso(other)));
    EXPECT_FLOAT_EQ(other.health, stick::kFullHealth - static_cast<float>(damage));
    EXPECT_EQ(cries(other).size(), 1u);
}

TEST_F(FoodTest, ADrinkMeetingALimpFigureStaysWhole) {
    stick& s = figure("Stick3(Clone)");
    s.stayOff();
    Object* mug = make("kafa", {0, 0});
    mug->getComponent<NapitakEffect>()->onCollisionEnter(touching(head(s)));
    EXPECT_FALSE(mug->pendingRemoval());
    EXPECT_TRUE(cries(s).empty());
}

}  // namespace sb::test
