#pragma once
// Fans. `Ventilator` only flutters its picture: the horizontal scale swings between about
// -1 and +1 by 0.35 a rendered frame, which draws spinning blades. `Ventilator2` blows:
// while it runs, every rigid body in its trigger, a box or a figure's part alike, is
// pushed along the fan's up direction on each physics step.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Ventilator final : public Component {
public:
    static constexpr float kStep = 0.35f;

    void update() override;

private:
    bool turn = true;  // narrowing the picture
};

class Ventilator2 final : public Component {
public:
    static constexpr float kPush = 200;

    bool prekidac = true;  // the fan runs

    void onTriggerStay(const Contact& contact) override;
};

void registerVentilator(TypeRegistry& registry);
void registerVentilator2(TypeRegistry& registry);

}  // namespace sb
