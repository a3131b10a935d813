#pragma once
// Blades that turn: the circular saw, and the two rollers of the crusher. A figure whose
// body part runs into a blade is torn apart there (once: the figure's `joint` flag says
// whether it still holds together), bleeds and is kicked sideways; a figure already torn
// only bleeds and is kicked. The crusher's rollers are this component on its children
// "drobilica1" and "drobilica2", which it turns at 300 degrees a second of game time in
// opposite senses; a blade of any other name does not turn (the saw shows its spin in
// its picture).
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class AudioSource;
class TypeRegistry;

class cirkular final : public Component {
public:
    static constexpr float kTurn = 300;   // degrees a second
    static constexpr float kKick = 1000;  // sideways, either way

    Ref<AudioSource> aSource;   // the tearing clip
    Ref<AudioSource> aSource2;  // the blood clip
    std::vector<ClipRef> clip;  // tearing clips: entries 0 and 1
    ClipRef clipBlood;
    ObjectRef blood;  // the splash made where a figure is torn

    void update() override;
    void onCollisionEnter(const Contact& contact) override;
};

void registerCirkular(TypeRegistry& registry);

}  // namespace sb
