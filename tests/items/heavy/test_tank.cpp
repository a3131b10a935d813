// Heavy objects knock standing figures out when they hit hard; a plate also shatters then
// and on the walls, into the scene controller's three shards; a piggy bank drops coins at
// every third tap.
#include <set>

#include "figures/stick.h"
#include "frontend/render/sprite_renderer.h"
#include "heavy_fixture.h"
#include "host/physics/collider.h"
#include "items/heavy/tank.h"
#include "ui/camera_button.h"

namespace sb::test {

class TankTest : public HeavyTest {
protected:
    // Thrown in a straight line: no gravity until it has hit, so it meets what it was
    // thrown at at exactly `velocity`.
    Object* thrown(const char* name, Vec2 at, Vec2 velocity) {
        Object* o = make(name, at);
        auto* rb = o->getComponent<RigidBody>();
        rb->setGravityScale(0);
        rb->setVelocity(velocity);
        return o;
    }
    static void fall(Object& o) { o.getComponent<RigidBody>()->setGravityScale(1); }
    static tank& tankOf(Object& o) { return *o.getComponent<tank>(); }
};

// The plate meets the head at the speed it was thrown with: 4.5 bounces off a standing
// figure, 5.1 knocks it out and breaks the plate into three shards that go at 2.5 s; the
// plate itself is gone at 3 s.
TEST_F(TankTest, APlateThrownDownAtAHeadKnocksTheFigureOutAbove5AndShattersWithIt) {
    stick& slow = figure("Stick(Clone)");
    stick& fast = figure("Stick3(Clone)");
    frames(30);
    ASSERT_TRUE(slow.stay && fast.stay);
    const float above = 0.42f + 0.25f + 0.3f;  // plate radius, half the head, a little air
    ObjectRef gentle = thrown("plate", head(slow).position() + Vec2{0, above}, {0, -4.5f});
    ObjectRef hard = thrown("plate", head(fast).position() + Vec2{0, above}, {0, -5.1f});
    for (int i = 0; i < 15 && !tankOf(*hard).cracked(); ++i) frames(1);
    const double crackedAt = world.time.time();
    runFor(0.15);
    EXPECT_TRUE(slow.stay);
    EXPECT_TRUE(cries(slow).empty());
    EXPECT_FALSE(tankOf(*gentle).cracked());
    EXPECT_TRUE(gentle->getComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(fast.stay);
    EXPECT_EQ(cries(fast).size(), 1u);
    ASSERT_TRUE(tankOf(*hard).cracked());
    EXPECT_EQ(shards(), 3u);
    EXPECT_FALSE(hard->getComponent<SpriteRenderer>()->enabled()) << "the plate is hidden";
    EXPECT_FALSE(hard->getComponent<Collider>()->enabled());
    ASSERT_EQ(playsOf(*hard).size(), 1u);
    EXPECT_EQ(playsOf(*hard)[0].clip, "plate_crack");
    fall(*gentle);
    // The shards fall where the plate broke and go 2.5 s after it; the plate 3 s after.
    const auto until = [&](double t) { runFor(crackedAt + t - world.time.time()); };
    until(2.45);
    EXPECT_EQ(shards(), 3u);
    until(2.55);
    EXPECT_EQ(shards(), 0u);
    until(2.95);
    EXPECT_FALSE(gone(hard));
    until(3.05);
    EXPECT_TRUE(gone(hard));
    EXPECT_FALSE(gone(gentle)) << "the gentle plate stays whole";
    EXPECT_FALSE(tankOf(*gentle).cracked());
    EXPECT_EQ(world.faults.total(), 0);
}

// Thrown across the room at the right wall: 6.5 breaks a plate there, 5.5 does not.
TEST_F(TankTest, APlateThrownAtTheWallShattersAbove6) {
    ObjectRef soft = thrown("plate", {kWallRight - 1.5f, 8}, {5.5f, 0});
    ObjectRef hard = thrown("plate", {kWallRight - 1.5f, 4}, {6.5f, 0});
    runFor(0.4);
    EXPECT_FALSE(tankOf(*soft).cracked());
    EXPECT_TRUE(tankOf(*hard).cracked());
    EXPECT_EQ(shards(), 3u);
    EXPECT_EQ(world.faults.total(), 0);
}

// Which hits do what, by the object's own velocity as the contact began.
TEST_F(TankTest, WhatAHitDoesDependsOnItsSpeedOnWhatItHitsAndOnThePlate) {
    enum class Hits { Head, LimpHead, Wall, Floor };
    struct Case {
        const char* item;
        Hits hits;
        Vec2 velocity;
        bool knocksOut, shatters;
    };
    const Case cases[] = {
        {"nakovanj", Hits::Head, {0, -5}, false, false},
        {"nakovanj", Hits::Head, {0, -5.1f}, true, false},
        {"nakovanj", Hits::Head, {-7.2f, 0}, true, false},
        {"plate", Hits::Head, {6.5f, 0}, false, false},   // a figure takes 7 across
        {"plate", Hits::Head, {7.1f, 0}, true, true},
        {"plate", Hits::Head, {0, 5.5f}, true, true},     // upwards counts as much
        {"plate", Hits::LimpHead, {0, -9}, false, false}, // nothing to knock out: whole
        {"plate", Hits::Wall, {6.5f, 0}, false, true},
        {"plate", Hits::Wall, {0, -4.1f}, false, true},
        {"plate", Hits::Wall, {-6, 4}, false, false},
        {"plate", Hits::Floor, {0, -9}, false, false},
        {"teg", Hits::Head, {0, -6}, true, false},
        {"sipka", Hits::Head, {0, -6}, true, false},
    };
    stick& s = figure("Stick3(Clone)");
    stick& limp = figure("Stick2(Clone)");
    limp.stayOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << static_cast<int>(c.hits) << " at " << c.velocity.x << ", "
                                        << c.velocity.y);
        s.stay = true;
        audio.clearPlays();
        Object* item = make(c.item, {0, 10});
        Object& other = c.hits == Hits::Head       ? head(s)
                        : c.hits == Hits::LimpHead ? head(limp)
                        : c.hits == Hits::Wall     ? sceneObject("WallRight")
                                                   : sceneObject("Floor");
        tankOf(*item).onCollisionEnter(touching(other, c.velocity));
        EXPECT_EQ(s.stay, !c.knocksOut);
        EXPECT_EQ(cries(s).size(), c.knocksOut ? 1u : 0u);
        EXPECT_TRUE(cries(limp).empty());
        EXPECT_EQ(tankOf(*item).cracked(), c.shatters);
        EXPECT_EQ(shards(), c.shatters ? 3u : 0u);
        world.destroy(item);
        for (const char* n : {"plateShard1(Clone)", "plateShard2(Clone)", "plateShard3(Clone)"})
            for (Object* o : named(n)) world.destroy(o);
        frames(1);
    }
    EXPECT_EQ(world.faults.total(), 0);
}

// A head and a wall met in one step, or a call from a script afterwards: one set of
// shards and one crack.
TEST_F(TankTest, APlateShattersOnlyOnce) {
    stick& s = figure("Stick3(Clone)");
    Object* plate = make("plate", {20, 2});
    tank& t = tankOf(*plate);
    t.onCollisionEnter(touching(head(s), {8, 0}));
    t.onCollisionEnter(touching(sceneObject("WallRight"), {8, 0}));
    t.CrackTanjir();
    EXPECT_EQ(shards(), 3u);
    EXPECT_EQ(playsOf(*plate).size(), 1u);
    EXPECT_FALSE(s.stay);
}

// Without its shard templates the plate still vanishes and goes at 3 s; the fault is
// logged and play goes on.
TEST_F(TankTest, APlateWithoutShardTemplatesStillGoes) {
    scene->plateT.resize(2);
    ObjectRef plate = make("plate", {20, 2});
    tank& t = tankOf(*plate);
    world.invoke(t, "CrackTanjir", [&] { t.CrackTanjir(); });
    frames(1);
    EXPECT_EQ(world.faults.total(), 1);
    EXPECT_EQ(shards(), 2u);
    EXPECT_FALSE(plate->getComponent<SpriteRenderer>()->enabled());
    runFor(3.05);
    EXPECT_TRUE(gone(plate));
}

// Every third tap drops one to three coins that fly up and sideways from where the piggy
// bank is, listed for delete-all; the count starts again.
TEST_F(TankTest, EveryThirdActivationDropsOneToThreeCoinsThatJoinTheLiveList) {
    ObjectRef pig = make("kasica", {0, -4.3f});
    frames(30);
    tank& t = tankOf(*pig);
    std::set<std::size_t> counts;
    std::size_t dropped = 0;
    for (int round = 0; round < 12; ++round) {
        t.increaseClick();
        t.increaseClick();
        EXPECT_EQ(t.clicks, 2);
        EXPECT_EQ(named("coin(Clone)").size(), dropped) << "no coins before the third";
        t.increaseClick();
        EXPECT_EQ(t.clicks, 0);
        const std::vector<Object*> coins = named("coin(Clone)");
        const std::size_t now = coins.size() - dropped;
        ASSERT_GE(now, 1u);
        ASSERT_LE(now, 3u);
        counts.insert(now);
        dropped = coins.size();
        for (std::size_t i = coins.size() - now; i < coins.size(); ++i) {
            Object* coin = coins[i];
            EXPECT_EQ(coin->position(), pig->position());
            EXPECT_EQ(coin->rotation(), 0);
            bool listed = false;
            for (const ObjectRef& o : scene->globalList) listed |= o.get() == coin;
            EXPECT_TRUE(listed);
        }
        steps(1);
        for (std::size_t i = coins.size() - now; i < coins.size(); ++i) {
            const Vec2 v = coins[i]->getComponent<RigidBody>()->velocity();
            EXPECT_GE(v.y, 0) << "a coin is pushed up, never down";
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3}));
    // They fly out of the slot and come to rest in the room.
    runFor(3);
    for (Object* coin : named("coin(Clone)")) {
        EXPECT_GT(coin->position().y, -5.3f);
        EXPECT_LT(std::abs(coin->position().x), kWallRight);
    }
    sceneObject("DeleteAllButton").getComponent<cameraButton>()->onDeleteAllClick();
    frames(1);
    EXPECT_TRUE(named("coin(Clone)").empty());
    EXPECT_EQ(world.faults.total(), 0);
}

// A tap on the slot drawn on the piggy bank is an activation.
TEST_F(TankTest, TappingThePiggyBanksSlotThreeTimesDropsCoins) {
    ObjectRef pig = make("kasica", {0, -4.3f});
    frames(40);
    const Vec2 slot = pig->position() + Vec2{0, -0.3f};
    for (int i = 0; i < 3; ++i) {
        pointerAt(slot, Press::Down);
        pointerAt(slot);
        pointerAt(slot, Press::Up);
        frames(5);
    }
    EXPECT_GE(named("coin(Clone)").size(), 1u);
    EXPECT_EQ(world.faults.total(), 0);
}

// An item whose coin template is missing drops nothing and says so; play goes on.
TEST_F(TankTest, WithoutACoinTemplateTheThirdActivationIsAFault) {
    tank& t = tankOf(*make("nakovanj", {0, 2}));
    for (int i = 0; i < 3; ++i) world.invoke(t, "increaseClick", [&] { t.increaseClick(); });
    EXPECT_EQ(world.faults.total(), 1);
    EXPECT_TRUE(named("coin(Clone)").empty());
}

}  // namespace sb::test
