#pragma once
// A glass bottle. Thrown at a standing figure (faster than 5 units/s vertically or 7
// across) it knocks the figure out and stays whole; against anything else faster than 8
// either way it breaks: the glass sound, the broken picture (entry 1 of the scene
// controller's `beer`), only its first collider left, and 2 s later it is gone. A broken
// bottle can still knock a figure out, or break again, until then.
#include "host/component.h"
#include "host/math.h"
#include "items/common/hard_hit.h"

namespace sb {

class TypeRegistry;

class Beer final : public Component {
public:
    static constexpr HitSpeeds kBreakHit{8, 8};  // on anything but a figure
    static constexpr float kBrokenFor = 2;                             // seconds until removed
    static constexpr int kBrokenSprite = 1;

    void onCollisionEnter(const Contact& contact) override;

    Routine WaitAndDestroy();

private:
    void breakBottle();
};

void registerBeer(TypeRegistry& registry);

}  // namespace sb
