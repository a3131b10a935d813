#pragma once
// The on/off switch of a switchable hand-held item (the mini mixer). Nothing here writes
// it: the template sets it, or a control or an animation on the item flips it.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Switcher final : public Component {
public:
    bool prekidac = false;  // the item is switched on
};

void registerSwitcher(TypeRegistry& registry);

}  // namespace sb
