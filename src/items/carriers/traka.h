#pragma once
// Conveyor belts: each pushes what lies in its trigger sideways on every physics step.
//
// `Traka` moves any body, a box, a loose item or a figure's part alike, against the way
// it faces: a belt whose horizontal scale is positive (facing right) pushes towards -x,
// a mirrored one towards +x.
//
// The belt that carries figures only (content writes "traka") pushes nothing but the
// parts of a figure, always towards +x, whichever way it faces; boxes on it stay put.
// Its tread (the child "Tread") is kept drawn facing +x, so its arrows tell the truth on
// a mirrored belt too.
//
// A belt carries: it pushes with its force only until a body runs along it at the belt's
// own speed, and no harder than that needs. A full push on a light item (a lighter, a
// stick of dynamite) for every step it lies on the belt would throw it off at the
// engine's top speed, through the room's wall.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Traka final : public Component {
public:
    static constexpr float kPush = 2000;
    static constexpr float kSpeed = 3;  // units/s along the belt

    void onTriggerStay(const Contact& contact) override;
};

class TrakaFigures final : public Component {
public:
    static constexpr float kPush = 3000;
    static constexpr float kSpeed = 4.5f;  // units/s along the belt

    void start() override;
    void onTriggerStay(const Contact& contact) override;
};

void registerTraka(TypeRegistry& registry);
void registerTrakaFigures(TypeRegistry& registry);

}  // namespace sb
