#pragma once
// The alien bugs "bug1" and "bug2". A bug wanders on its own: it stands, then walks, then
// stands again, each spell 2 to 9 s of game time long, turning to a random side at every
// change; a walking bug keeps 2 units a second along its side and falls as anything does.
// "bug1" chirps every 7 to 13 s and lets bugs pass through one another (layers 9 and 10,
// for the rest of the run); "bug2" is silent. A standing figure a bug touches cries and
// loses 1 point. The bug's rigid body, Animator ("walk", "stay") and sound source are on
// its root.
#include "host/component.h"

namespace sb {

class RigidBody;
class TypeRegistry;

class Alien final : public Component {
public:
    static constexpr float kSpeed = 2;          // units a second while walking
    // "bug1" keeps layer 9 (the bugs' own) clear of itself and of layer 10, for the rest
    // of the run.
    static constexpr int kWalkLayer = 9;
    static constexpr int kFeelerLayer = 10;
    static constexpr float kDamage = 1;

    float scale = 1;  // the bug's size; a turn sets its scale to (scale * side, scale)

    void awake() override;
    void update() override;
    void onTriggerEnter(const Contact& contact) override;

    Routine WaitAndChangeWalk();
    Routine WaitAndPlaySound();

    bool walking() const { return walk; }
    int facing() const { return side; }

private:
    bool walk = false;  // the horizontal velocity is driven
    int side = 1;       // +1 right, -1 left
    KeptComponent<RigidBody> body_;
};

void registerAlien(TypeRegistry& registry);

}  // namespace sb
