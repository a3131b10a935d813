#pragma once
// A heavy object. Landing on or flung at a standing figure fast enough (above 5 units/s
// up or down, or 7 across, by its own velocity as the contact began) it knocks the figure
// out. A plate ("plate(Clone)") shatters then too, and also on the room's walls ("zid",
// "zid2") above 4 or 6: its crack plays, it vanishes, the scene controller's three
// `plateT` shards fall where it was for 2.5 s, and the plate itself is gone 3 s later.
// Tapped three times (`increaseClick`, bound to a control on the item) it drops one to
// three `coinCopy` coins that fly up and sideways and join the live-object list.
#include "host/component.h"
#include "host/handle.h"
#include "items/common/hard_hit.h"

namespace sb {

class TypeRegistry;

class tank final : public Component {
public:
    static constexpr HitSpeeds kPlateOnWall{4, 6};
    static constexpr const char* kPlateName = "plate(Clone)";
    static constexpr int kShards = 3;          // entries 0 to 2 of plateT
    static constexpr float kShardsLast = 2.5f; // seconds
    static constexpr float kPlateGoesAfter = 3;
    static constexpr int kClicksPerDrop = 3;
    static constexpr int kFewestCoins = 1, kMostCoins = 3;
    static constexpr float kCoinSideways = 50, kCoinUp = 50;  // largest force each way

    int clicks = 0;     // activations towards the next coin drop
    ObjectRef coinCopy; // the coin template, with a rigid body

    void increaseClick();
    void CrackTanjir();

    void onCollisionEnter(const Contact& contact) override;

    bool cracked() const { return cracked_; }

private:
    void dropCoins();

    // A plate shatters once: a head and a wall met in the same step, or a second call,
    // must not make a second set of shards.
    bool cracked_ = false;
};

void registerTank(TypeRegistry& registry);

}  // namespace sb
