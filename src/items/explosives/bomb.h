#pragma once
// A bomb, or a tank's shell: it goes off when it is knocked hard, that is when a collision
// begins while it moves faster than 4 units/s vertically or 6 horizontally. Then it and
// every bomb of the same name within 6 of it explode together, each where it is, all with
// this bomb's force (the group detonation of blast.h); soft contacts do nothing.
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

class Bomb final : public Component {
public:
    static constexpr float kKnockVertical = 4;
    static constexpr float kKnockHorizontal = 6;

    int force = 0;  // the blast's force

    // The knock test reads the bomb's own velocity as the contact began.
    static bool knockedHard(Vec2 velocity);

    // Turns the bomb's object about `point` by `angle` degrees: its position and its
    // orientation (the tank launchers turn a new shell with its tank).
    void RotateAround(Vec2 point, float angle);

    void onCollisionEnter(const Contact& contact) override;

private:
    void CallBomb();
};

void registerBomb(TypeRegistry& registry);

}  // namespace sb
