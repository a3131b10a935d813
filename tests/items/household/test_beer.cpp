// The bottles: an impact breaks them by the bottle's own speed, a figure is knocked out
// by a slower one, and a broken bottle is gone 2 s after it broke.
#include "figures/stick.h"
#include "frontend/render/sprite_renderer.h"
#include "household_fixture.h"
#include "items/household/beer.h"

namespace sb::test {

class BeerTest : public HouseholdTest {
protected:
    // A bottle standing just above the floor, falling at `speed`: it meets the floor at
    // that speed, give or take what gravity adds over 2 cm.
    Object* dropOnFloor(const char* name, float speed, float x = 0) {
        Object* t = world.findTemplate(name);
        const float bottom = -t->getComponent<SpriteRenderer>()->sprite.sprite->bounds.min.y;
        Object* bottle = make(name, {x, kFloorTop + bottom + 0.02f});
        bottle->getComponent<RigidBody>()->setVelocity({0, -speed});
        return bottle;
    }
    // The colliders the bottle meets the world with (the pointer-only ones over its art
    // are for grabbing).
    static int colliders(const Object& o) {
        int n = 0;
        for (Component* c : o.components())
            if (auto* col = dynamic_cast<Collider*>(c)) n += !col->pointerOnly() && !c->pendingRemoval();
        return n;
    }
};

TEST_F(BeerTest, ABottleDroppedAt6StaysWholeAndAt9BreaksAndIsGoneTwoSecondsLater) {
    for (const char* name : {"bottle1", "bottle2"}) {
        SCOPED_TRACE(name);
        ObjectRef slow = dropOnFloor(name, 6, -1);
        ObjectRef fast = dropOnFloor(name, 9, 1);
        const std::string whole = shownBy(*slow);
        steps(3);
        EXPECT_EQ(shownBy(*slow), whole);
        EXPECT_EQ(shownBy(*fast), "bottle_broken");
        EXPECT_EQ(colliders(*slow), 2);
        EXPECT_EQ(colliders(*fast), 1) << "only the first collider is left";
        // Falling through its own shards it may break again on them; each break plays the glass.
        ASSERT_GE(playsBy(*fast).size(), 1u);
        EXPECT_EQ(playsBy(*fast)[0].clip, "glass_break");
        EXPECT_TRUE(playsBy(*slow).empty());
        runFor(1.9);
        EXPECT_FALSE(gone(fast)) << "still lying there";
        runFor(0.15);
        EXPECT_TRUE(gone(fast));
        EXPECT_FALSE(gone(slow));
        // What is left of the broken bottle lay on the floor until it went.
        world.destroy(slow.get());
        frames(1);
        audio.clearPlays();
    }
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(BeerTest, TheGlassSoundFollowsTheTimeScaleAndASecondBreakDoesNotDelayTheRemoval) {
    world.time.setTimeScale(0.5f);
    ObjectRef bottle = dropOnFloor("bottle1", 9);
    steps(3);
    ASSERT_GE(playsBy(*bottle).size(), 1u);
    EXPECT_FLOAT_EQ(playsBy(*bottle)[0].pitch, 0.5f);
    runFor(1.0);
    // Thrown down again while broken: it breaks again, but goes when the first break says.
    const std::size_t before = playsBy(*bottle).size();
    bottle->getComponent<Beer>()->onCollisionEnter(touching(roomFloor(), {0, -10}));
    EXPECT_EQ(playsBy(*bottle).size(), before + 1);
    runFor(0.95);
    EXPECT_FALSE(gone(bottle));
    runFor(0.1);
    EXPECT_TRUE(gone(bottle));
    EXPECT_EQ(world.faults.total(), 0);
}

// On a figure the bottle never breaks; fast enough it knocks a standing figure out.
TEST_F(BeerTest, ABottleKnocksOutAStandingFigureByItsSpeedAndStaysWhole) {
    struct Case {
        Vec2 velocity;
        bool knocksOut;
    };
    const Case cases[] = {
        {{0, -6}, true}, {{0, -5}, false}, {{7.5f, 0}, true}, {{-7, 0}, false}, {{4, 4}, false}, {{0, 12}, true},
    };
    stick& s = figure("Stick3(Clone)");
    Object* bottle = make("bottle1", {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << ", " << c.velocity.y);
        // A fresh figure's worth of state: standing again for the next case.
        s.stay = true;
        s.health = stick::kFullHealth;
        audio.clearPlays();
        bottle->getComponent<Beer>()->onCollisionEnter(touching(head(s), c.velocity));
        EXPECT_EQ(s.stay, !c.knocksOut);
        EXPECT_EQ(cries(s).size(), c.knocksOut ? 1u : 0u);
        EXPECT_EQ(shownBy(*bottle), "bottle1");
        EXPECT_TRUE(playsBy(*bottle).empty());
    }
    // A limp figure is not knocked out again, and does not cry.
    s.stayOff();
    audio.clearPlays();
    bottle->getComponent<Beer>()->onCollisionEnter(touching(head(s), {0, -9}));
    EXPECT_TRUE(cries(s).empty());
}

// Dropped on a figure's head from a little height, with real physics.
TEST_F(BeerTest, ABottleFallingOntoAHeadAt6KnocksTheFigureOut) {
    stick& s = figure("Stick3(Clone)");
    frames(30);
    ASSERT_TRUE(s.stay);
    // Made away from the figure, so that the shards it scatters as it appears stay there.
    Object* bottle = make("bottle1", {0, -4.6f});
    frames(20);
    bottle->setPosition(head(s).position() + Vec2{0, 0.9f});
    bottle->getComponent<RigidBody>()->setVelocity({0, -6});
    runFor(0.3);
    EXPECT_FALSE(s.stay);
    EXPECT_GE(cries(s).size(), 1u);
    EXPECT_EQ(shownBy(*bottle), "bottle1") << "a head does not break it";
}

}  // namespace sb::test
