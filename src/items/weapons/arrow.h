#pragma once
// A crossbow's arrow: a physical object pushed out of the crossbow. During its first
// 1.5 s it hurts any body part it strikes by 2, with a cry, standing figure or limp;
// afterwards it is a harmless stick that stays where it fell until it is cleared.
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

class Arrow final : public Component {
public:
    static constexpr float kHarmful = 1.5f;  // from creation
    static constexpr float kDamage = 2;

    bool canMinus = false;  // the arrow can still hurt; the crossbow sets it

    void awake() override;  // starts WaitAndCanMinus
    void onCollisionEnter(const Contact& contact) override;

    // Turns the arrow about a world point, its orientation with it.
    void RotateAround(Vec2 point, float degrees);

    Routine WaitAndCanMinus();
};

void registerArrow(TypeRegistry& registry);

}  // namespace sb
