#pragma once
// The pointer on screen UI (frame step 2, through World::hooks.uiPointer). Each frame:
//   - the element under the pointer is the top-most raycast target (ui_layout.h); its
//     handler is the nearest object from it up to its canvas that has a Button or a
//     component overriding a pointer event (so a label or icon on a button counts as
//     the button);
//   - the handler's components get onPointerExit / onPointerEnter when the handler
//     changes, onPointerOver every frame, onPointerDown on a press and onPointerUp (to
//     the handler the press began on) on the release;
//   - a Button whose press began on it and ends over it is clicked, if interactable;
//   - the hook returns true while the pointer is over UI, or while a press that began
//     on UI is held (and on the frame it ends), so the world under the UI gets no press.
// Installing the hook is the front end's job (and a test's): installUi(world), once per
// world, after the world's services are filled in.
#include "host/math.h"

namespace sb {

class World;
class Object;

// Sets world.hooks.uiPointer to a fresh UI pointer handler (replacing any earlier one)
// and, when the world has a frame drawer (services.drawing), adds the UI's screen layer.
void installUi(World& world);

// For behaviours: the UI object under a screen point (pixels, bottom-left origin) that
// takes the pointer there, or null; and whether the primary pointer is over UI now.
Object* uiObjectAt(const World& world, Vec2 screen);
bool pointerOverUi(const World& world);

}  // namespace sb
