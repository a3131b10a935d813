#pragma once
// The small copter: while its switch is on it is pushed up and to the left, whichever
// way it faces (its rotor leans that way).
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

class Copter final : public Component {
public:
    static constexpr Vec2 kPush{-1500, 5000};  // once per rendered frame while on

    bool prekidac = false;  // the copter's switch

    void update() override;
};

void registerCopter(TypeRegistry& registry);

}  // namespace sb
