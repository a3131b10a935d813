/*
 * A hold is recorded twice, in the item's stickPress and in the scene controller's `pressedInst`;
 * endHold clears both, and copes with nothing being recorded.
 */
#include "items/household/held_use.h"

#include "figures/stick_press.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb {

bool isHeld(const Component& item) {
    const stickPress* press = item.getComponent<stickPress>();
    return press && press->press;
}

void endHold(World& world) {
    display& d = findDisplay(world);
    if (Object* held = d.pressedInst.get())
        if (auto* press = held->getComponent<stickPress>()) press->press = false;
    d.pressedInst = nullptr;
}

}  // namespace sb
