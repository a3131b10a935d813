#pragma once
// The carousel: whatever runs into it is flung sideways, to the left or the right with
// equal chance. A figure's body part is flung hardest: a standing figure is knocked
// down, and every figure hit cries (at the pitch its voice has) while the ride sounds.
// Hand-held items (guns, syringes, knives, shockers, drills, bombs) sound the ride and
// are flung with less force. Anything else is left alone.
#include <string>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class AudioSource;
class TypeRegistry;

class vrteska final : public Component {
public:
    static constexpr float kFlingFigure = 50000;
    static constexpr float kFlingItem = 10000;

    Ref<AudioSource> aSource;  // plays the ride's sound
    ClipRef clip;              // the ride's sound

    void onCollisionEnter(const Contact& contact) override;

private:
    void soundTheRide();
    float side();  // -1 or +1, equal chance
};

// The tags of the hand-held items the carousel flings.
bool isFlungHandHeld(const std::string& tag);

void registerVrteska(TypeRegistry& registry);

}  // namespace sb
