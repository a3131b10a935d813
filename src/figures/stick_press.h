#pragma once
// Grab and drag: every draggable object (body parts and items) carries stickPress. A
// press of the primary pointer on it (unless the item list is open) marks it held,
// makes it the scene controller's pressedInst, hangs the body under the pointer from the
// pointer anchor, selects it for a scene-wide launcher by name, and serves the rope
// tool's picks. The release lets go. Removing the object removes its `father` too.
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class RigidBody;
class TypeRegistry;
class display;

class stickPress final : public Component {
public:
    bool press = false;     // held: pressed and not yet released. Items read it
    Ref<RigidBody> rig;     // not used by any behaviour
    bool over = false;      // the pointer is over this object's collider
    ObjectRef father;       // removed together with this object
    bool destroyFather = true;

    void awake() override;  // the bottles scatter their shards
    void update() override;
    void onPointerOver() override { over = true; }
    void onPointerExit() override { over = false; }
    void onDestroy() override;

    static constexpr int kShardsMin = 6, kShardsMax = 7;
    static constexpr float kShardLifetime = 7.0f;

private:
    friend void registerStickPress(TypeRegistry&);
    void pressed(display& d);
    void released(display& d);
    void scatter(const Object& shard);
    // The rigid body under the pointer, now hanging from the pointer anchor; or null.
    RigidBody* GetRigidbodyFromMouseClick();

    Vec2 pressPos;            // not used by any behaviour
    int cashBagCount = 0;     // not used by any behaviour
    Ref<RigidBody> selectedRigidbody;
};

void registerStickPress(TypeRegistry& registry);

}  // namespace sb
