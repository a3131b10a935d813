#pragma once
// The trash bin: a screen object that moves with the inventory bar. When the pointer
// anchor's checker collider ("HingeCheckerCollider") enters its trigger while something
// is held, the held object is removed and the anchor lets go. The bin grows a little
// while the pointer is over it.
//
// The picture is screen UI but the checker is a world collider, so the bin keeps its
// trigger in the world under its picture: every frame it moves its object to the world
// point under the picture's centre and sizes its box to the picture. A trigger meets the
// kinematic anchor only from a dynamic body, so the bin's object carries one with no
// gravity; on the ray-cast-ignore layer, world presses never pick it.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class bin final : public Component {
public:
    bool over = false;  // the pointer is over the bin

    void onPointerEnter() override;
    void onPointerExit() override;
    void onTriggerEnter(const Contact& contact) override;
    void update() override;  // keeps the trigger under the picture

    static constexpr float kGrow = 0.15f;
    static constexpr float kStill = 1e-4f;  // units: nearer than this, it stays where it is
};

void registerBin(TypeRegistry& registry);

}  // namespace sb
