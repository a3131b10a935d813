/*
 * Two separate paths run through this component: taps count up to a coin drop, and collisions lead
 * to a knock-out, a shattered plate or both. Both collision branches end in CrackTanjir, which is
 * also a registered operation, so the guard against a second shattering sits there and not in the
 * callers. The coin template is the component's own field, while the shard templates come from the
 * scene controller.
 */
#include "items/heavy/tank.h"

#include "figures/figure_contract.h"
#include "frontend/audio/audio_source.h"
#include "frontend/render/sprite_renderer.h"
#include "host/physics/collider.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

namespace {
bool isWall(const Object& o) { return o.compareTag("zid") || o.compareTag("zid2"); }
}  // namespace

void tank::increaseClick() {
    // With three clicks per drop the count goes 1, 2, 3, and the third tap gets past this test.
    // The count is cleared only after the coins have been dropped.
    if (++clicks < kClicksPerDrop) return;
    dropCoins();
    clicks = 0;
}

void tank::dropCoins() {
    World& w = world();
    display& scene = findDisplay(w);
    const Object& coin = *require(coinCopy.get(), "the coin template (coinCopy)");
    // The upper end of the integer range is exclusive: range(1, 4) gives 1, 2 or 3 coins.
    const int n = w.random.range(kFewestCoins, kMostCoins + 1);
    for (int i = 0; i < n; ++i) {
        Object* copy = w.instantiate(coin, Placement{object().position(), 0.0f, nullptr, true});
        // Listed, so that deleting everything takes the coins too.
        scene.globalList.emplace_back(copy);
        // Sideways the force runs from -50 to 50, but upwards from 0 to 50, so a coin is never
        // pushed down.
        const Vec2 push{w.random.range(-kCoinSideways, kCoinSideways), w.random.range(0.0f, kCoinUp)};
        require(copy->getComponent<RigidBody>(), "a rigid body on the coin")->addForce(push);
    }
}

void tank::onCollisionEnter(const Contact& contact) {
    // The object's own velocity as the contact began, before the solver stopped it.
    const Vec2 v = contact.velocity;
    const Object& other = *contact.object;
    const bool plate = object().name() == kPlateName;
    // The order of the tests matters: knockOutStanding acts as well as answers. With `plate`
    // tested before it, heavy objects other than plates would knock nobody out.
    if (isBodyPart(other) && kKnockOutHit.exceededBy(v) && knockOutStanding(other) && plate) CrackTanjir();
    // The wall limits are lower than those for a figure: falling at 4.5 cracks a plate on a wall
    // but knocks nobody out.
    if (plate && isWall(other) && kPlateOnWall.exceededBy(v)) CrackTanjir();
}

void tank::CrackTanjir() {
    if (cracked_) return;
    cracked_ = true;
    World& w = world();
    // Its removal is set first: a plate whose shards are missing must not linger unseen.
    w.destroy(&object(), kPlateGoesAfter);
    // The sound source belongs to the plate, so the object has to outlast the crack; only its
    // collider and picture are switched off at once.
    require(getComponent<AudioSource>(), "the plate's own sound source")->play();
    require(getComponent<Collider>(), "the plate's collider")->setEnabled(false);
    require(getComponent<SpriteRenderer>(), "the plate's sprite renderer")->setEnabled(false);
    const display& scene = findDisplay(w);
    for (std::size_t i = 0; i < kShards; ++i) {
        const Object& shard = *entry(scene.plateT, i, "plateT");
        w.destroy(w.instantiate(shard, Placement{object().position(), 0.0f, nullptr, true}), kShardsLast);
    }
}

void registerTank(TypeRegistry& r) {
    r.add<tank>("tank")
        .field("clicks", &tank::clicks)
        .field("coinCopy", &tank::coinCopy)
        .operation("increaseClick", &tank::increaseClick)
        .operation("CrackTanjir", &tank::CrackTanjir);
}

}  // namespace sb
