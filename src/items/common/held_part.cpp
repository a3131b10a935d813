/*
 * Makes the part's active state follow the item's press flag, checked on every update.
 */
#include "items/common/held_part.h"

#include "figures/stick_press.h"
#include "frontend/audio/audio_source.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void HeldPart::update() {
    const bool held = require(getComponent<stickPress>(), "stickPress on the item")->press;
    Object& p = *part;
    // Past this point the state changes, so the pitch is set once per pick-up, not every frame.
    if (p.activeSelf() == held) return;
    if (held)
        if (auto* sound = p.getComponent<AudioSource>()) sound->pitch = time().timeScale();
    p.setActive(held);
}

void registerHeldPart(TypeRegistry& r) { r.add<HeldPart>("HeldPart").field("part", &HeldPart::part); }

}  // namespace sb
