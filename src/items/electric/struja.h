#pragma once
// An electric object (a live cable, a fence panel): a body part touching its trigger hurts
// its figure by `minusHlt` through the figure's own damage cooldown, or knocks it out
// when `minusHlt` is 0 or less; every touch also sparks over the part, plays one of the
// two electrocution sounds on the figure and the object's own sound, and throws the part
// along the object's up direction. The object keeps no cooldown of its own.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Struja final : public Component {
public:
    static constexpr int kSparks = 4;
    // Sparks centred this high above the touched part, scattered this far.
    static constexpr Vec2 kSparkOffset{0, 1}, kSparkSpread{0.5f, 0.5f};
    // The electrocution sounds: entries 2 and 3 of the scene controller's `sounds`.
    static constexpr int kFirstZap = 2, kZaps = 2;

    float power = 0;     // force on the touched part
    float minusHlt = 0;  // damage per touch; 0 or less knocks out instead

    void onTriggerEnter(const Contact& contact) override;
};

void registerStruja(TypeRegistry& registry);

}  // namespace sb
