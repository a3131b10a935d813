#pragma once
// The bullet collider of a gun: a trigger child of the weapon that its `puska` switches on
// for an instant at each shot. A pistol or heavy-gun round hurts a standing figure it
// meets and leaves only a splash on a limp one; the rocket launcher's rocket blasts
// everything within 7 units, at most once every 0.2 s.
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class Object;
class TypeRegistry;
class stick;

class MetakCol final : public Component {
public:
    static constexpr float kRocketRadius = 7;
    static constexpr float kRocketForce = 5000;
    static constexpr int kRocketDamage = 30;
    static constexpr float kRocketRearm = 0.2f;

    void awake() override;  // the weapon is the parent
    void onTriggerEnter(const Contact& contact) override;

private:
    friend class MetakColProbe;
    Routine WaitAndCanMinus();
    void rocketBlast(Object& part, stick& figure);

    ObjectRef father;      // the weapon
    bool canMinus = true;  // the rocket may blast
};

void registerMetakCol(TypeRegistry& registry);

}  // namespace sb
