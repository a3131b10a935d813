#pragma once
// The helicopter's rotor: while the helicopter below it (its parent's Heli) runs, a body
// part that runs into it is thrown away from the rotor, and a standing figure also cries
// and loses 15 points, enough to leave it limp. A still rotor does nothing at all.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class CopterPropeler final : public Component {
public:
    static constexpr float kDamage = 15;
    static constexpr float kThrow = 12000;  // along the line from the rotor to the part

    void onCollisionEnter(const Contact& contact) override;
};

void registerCopterPropeler(TypeRegistry& registry);

}  // namespace sb
