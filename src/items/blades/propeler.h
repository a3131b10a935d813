#pragma once
// A propeller: its blades spin in the picture by squashing their horizontal scale back
// and forth every rendered frame (0.4 a frame, turning round below 0 and above 1, so from
// 1 the scale runs 0.6, 0.2, -0.2, 0.2, 0.6, 1.0, 1.4, 1.0, ...), whatever the time scale.
// A figure whose body part rests against the blades is torn apart once, its parts
// scattered, with blood, a cry and the propeller's own sound; and the touching part is
// pushed sideways on every physics step of the contact.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Propeler final : public Component {
public:
    static constexpr float kStep = 0.4f;
    static constexpr float kPush = 2000;  // sideways, either way, every step of contact

    void update() override;
    void onCollisionStay(const Contact& contact) override;

private:
    bool skuplja = true;  // the blades are narrowing (otherwise widening)
};

void registerPropeler(TypeRegistry& registry);

}  // namespace sb
