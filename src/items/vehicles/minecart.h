#pragma once
// The mine cart: `Go` (the switch on its side) drives it along the floor for 3 s, pushed
// by `velocity` (a force, despite its name) once a rendered frame. With `randomSide` each
// start draws a side afresh, so a second start mid-drive may turn it round at once; without
// it the cart always goes the way the sign of `velocity` says. Its facing plays no part.
//
// As with the driving tanks, every start runs its own stop: a drive ends 3 s after the
// first start that is still pending, however often it was started since.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Minecart final : public Component {
public:
    static constexpr float kDriveSeconds = 3.0f;

    float velocity = 0;       // the horizontal push; its sign counts without randomSide
    bool randomSide = false;  // each start picks a side at random
    bool go = false;          // the cart is driving

    void Go();
    void update() override;

private:
    Routine WaitAndStop();

    float d = 0;  // the side drawn at the last start: -1 or +1
};

void registerMinecart(TypeRegistry& registry);

}  // namespace sb
