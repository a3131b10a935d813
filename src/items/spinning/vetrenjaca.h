#pragma once
// The windmill: turns 20 degrees every rendered frame and bats away any body part that
// runs into it. A standing figure's part also cries, hears the windmill and loses 2
// points, at most once every 0.15 s for all figures together; a limp figure, or one hit
// while the cooldown is closed, is only pushed.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Vetrenjaca final : public Component {
public:
    static constexpr float kTurn = 20;       // degrees per rendered frame
    static constexpr float kDamage = 2;
    static constexpr float kCooldown = 0.15f;  // seconds of game time
    static constexpr float kPush = 1200;     // away from the hub

    void update() override;
    void onCollisionEnter(const Contact& contact) override;

    bool cooldownOpen() const { return minus; }

private:
    Routine WaitAndMinus();

    bool minus = true;
};

void registerVetrenjaca(TypeRegistry& registry);

}  // namespace sb
