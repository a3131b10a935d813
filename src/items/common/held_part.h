#pragma once
// A part of an item that is there only while the player holds the item: the hand lamp's
// beam, the gas can's cloud. It sits on the item's root, beside its stickPress, and shows
// or hides `part` as the hold begins and ends; a trigger on the part therefore meets
// whatever the item is pointed at when it is picked up. Before showing the part it pitches
// the part's sound source to the time scale, so a part that sounds as it appears (a
// source that plays on enable) is slowed with every other item sound.
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class TypeRegistry;

class HeldPart final : public Component {
public:
    ObjectRef part;

    void update() override;
};

void registerHeldPart(TypeRegistry& registry);

}  // namespace sb
