#include "items/common/effect_animation.h"
#include "items/common/held_part.h"
#include "items/common/impact_sounds.h"
#include "items/common/item_control.h"
#include "items/item_types.h"

namespace sb {

void registerItemControls(TypeRegistry& r) {
    registerItemSwitch(r);
    registerItemSpinner(r);
    registerHeldPart(r);
    // The self-removing animation of explosion effects (and of smoke and fire).
    registerEffectAnimation(r);
    // What bodies sound like when they hit each other or the room.
    registerImpactSounds(r);
}

}  // namespace sb
