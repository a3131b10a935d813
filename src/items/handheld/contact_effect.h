#pragma once
// What a held contact item (knife, shocker, drill, iron, lighter, hook, jumper clamps,
// mini mixer...) does to the figure it is pushed against, chosen by the item's name.
// The held-item behaviour (puska) decides when a contact counts; this says what it does.
namespace sb {

class Component;
class Object;
class stick;

// The item's own sound source, at the time scale's pitch.
void playItemSound(Component& item);

// `item` is the held item's puska, `part` the body part it touched, `figure` its owner.
void contactEffect(Component& item, Object& part, stick& figure);

}  // namespace sb
