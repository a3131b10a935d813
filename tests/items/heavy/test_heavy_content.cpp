// What the shipped heavy templates do as they are made: the three shards lie where the
// plate was and fall apart; the piggy bank's coins come out above its body, not inside it.
#include "heavy_fixture.h"
#include "host/physics/collider.h"
#include "items/heavy/tank.h"

namespace sb::test {

class HeavyContentTest : public HeavyTest {};

// The shards are made together at the plate's place: they fill its round and do not
// overlap, so they part gently instead of being shoved out of each other.
TEST_F(HeavyContentTest, TheShardsTogetherAreThePlateAndFallApartGently) {
    ASSERT_GE(scene->plateT.size(), static_cast<std::size_t>(tank::kShards));
    const Vec2 at{0, 6};
    std::vector<Object*> pieces;
    for (std::size_t i = 0; i < tank::kShards; ++i) {
        ASSERT_TRUE(scene->plateT[i]);
        pieces.push_back(world.instantiate(*scene->plateT[i].get(), Placement{at, 0.0f, nullptr, true}));
    }
    frames(1);  // made, not yet moved
    int inside = 0, covered = 0, overlapped = 0;
    // A grid a little off the round numbers, so no point falls on a shard's edge.
    for (float x = -0.4f; x <= 0.4f; x += 0.0503f)
        for (float y = -0.4f; y <= 0.4f; y += 0.0497f) {
            if (x * x + y * y > 0.38f * 0.38f) continue;
            ++inside;
            const std::size_t found = world.physics().overlapPointAll(at + Vec2{x + 0.0013f, y + 0.0021f}).size();
            covered += found >= 1;
            overlapped += found >= 2;
        }
    EXPECT_GT(covered, inside * 95 / 100) << "the shards cover the plate";
    EXPECT_LT(overlapped, inside / 20) << "the shards lie side by side, not on each other";
    runFor(1);
    for (Object* p : pieces) {
        EXPECT_LT(p->getComponent<RigidBody>()->velocity().length(), 15) << p->name() << " was not shoved apart";
        EXPECT_LT(std::abs(p->position().x - at.x), 3) << p->name();
    }
    EXPECT_EQ(world.faults.total(), 0);
}

// A coin is made at the piggy bank's own position: that point is clear of its body, just
// above the slot.
TEST_F(HeavyContentTest, ThePiggyBanksCoinsAppearAboveItsBody) {
    Object* pig = make("kasica", {-12, 2});
    frames(1);
    for (Collider* c : world.physics().overlapPointAll(pig->position(), ~0u))
        EXPECT_NE(&c->object(), pig) << "the coins would be made inside the piggy bank";
    tank& t = *pig->getComponent<tank>();
    for (int i = 0; i < tank::kClicksPerDrop; ++i) t.increaseClick();
    ASSERT_FALSE(named("coin(Clone)").empty());
    steps(1);
    for (Object* coin : named("coin(Clone)")) EXPECT_LT(coin->getComponent<RigidBody>()->velocity().length(), 12);
}

}  // namespace sb::test
