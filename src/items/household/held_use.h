#pragma once
// What the household items share: whether the player holds the item, and ending that hold
// when an item is used up on a figure (the hat put on, the food eaten).
namespace sb {

class Component;
class World;

// The item's stickPress reports `press`; an item without one is never held.
bool isHeld(const Component& item);

// Lets go of what the scene controller records as held (`pressedInst`): its stickPress
// no longer reports `press` and nothing is recorded as held any more.
void endHold(World& world);

}  // namespace sb
