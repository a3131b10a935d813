#pragma once
// A physical bullet: flies, hurts the first body part it hits by the weapon it came from
// (a standing figure only), and is gone 1.5 s after it was made.
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

class metak1 final : public Component {
public:
    static constexpr float kLifetime = 1.5f;

    ObjectRef father;  // the weapon; its name selects the damage

    void update() override;
    void onCollisionEnter(const Contact& contact) override;
    // Turns the bullet about `point` by `degrees`, position and orientation both.
    void RotateAround(Vec2 point, float degrees);

private:
    friend class Metak1Probe;
    float timer = 0;       // time alive
    bool contact = false;  // it has hit a body part
};

void registerMetak1(TypeRegistry& registry);

}  // namespace sb
