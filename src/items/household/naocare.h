#pragma once
// The hat ("hat(Clone)"): held against a figure that wears none, it goes onto the
// figure's head (the hidden hat picture under the head is shown), the player's hold ends
// and the loose hat is gone. A figure that already wears one keeps the hat in the hand.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Naocare final : public Component {
public:
    void onCollisionEnter(const Contact& contact) override;

private:
    // Used up: the object goes at the end of the frame, and a second contact of the same
    // step (another body part, another collider) must not use it again.
    bool used_ = false;
};

void registerNaocare(TypeRegistry& registry);

}  // namespace sb
