#pragma once
// A weight plate. Pressed against a bar ("sipka(Clone)") while held, it goes onto the bar:
// the first of the bar's four hidden plates is shown and the loose one is gone. A bar
// with all four plates on takes no more, and the weight stays in the player's hand.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Teg final : public Component {
public:
    static constexpr int kPlates = 4;  // the bar's children 0 to 3

    void onCollisionEnter(const Contact& contact) override;

private:
    // Used up: the object goes at the end of the frame, and a second contact of the same
    // step (another body part, another collider) must not use it again.
    bool used_ = false;
};

void registerTeg(TypeRegistry& registry);

}  // namespace sb
