#pragma once
// The tesla coil, and with `isTV` the television: any body part of a figure that touches
// its trigger knocks the figure out (health to 0 even when already limp), is thrown away
// from the coil, and sprays sparks over the coil and at the part; the figure cries and the
// coil crackles. No state is kept: every new contact repeats the whole effect.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class tesla final : public Component {
public:
    // Push on the touching part, by isTV: the television throws with a fifth of the force.
    static constexpr float kPush[2] = {15000, 3000};
    // Sparks over the coil: centred this high above its pivot, scattered this far.
    static constexpr Vec2 kCoilSparkOffset{0, 1}, kCoilSparkSpread{1.5f, 0.4f};
    static constexpr Vec2 kPartSparkSpread{0.5f, 0};

    bool isTV = false;

    void onTriggerEnter(const Contact& contact) override;
};

void registerTesla(TypeRegistry& registry);

}  // namespace sb
