#pragma once
// What the carriers take for a part of a figure. The belt that carries figures only and
// the jump ramp look at the collider's parent, not at its own tag: a figure's root is
// tagged "stick", so every part of it counts, whatever the part's own tag. (The carousel
// uses the figure contract's body-part test instead.)
namespace sb {

class Object;

// True when `o` has a parent tagged "stick".
bool isPartOfAFigure(const Object& o);

}  // namespace sb
