#pragma once
// Ropes: a slack distance joint on the first end, connected to the second end's rigid
// body, drawn as a thin white line that the first end carries. The scene controller
// keeps the ends in `ropeList` / `ropeList2`, pairwise by index. The picks come from a
// press on a draggable object (stickPress) in the rope tool's tie and cut modes.
namespace sb {

class Object;
class display;
class LineRenderer;

// Tie mode: the first press picks one end, a press on another object ties the rope to
// it. A first end that already carries a rope cancels the tie (both picks cleared).
void tiePick(display& d, Object& pressed);
// Cut mode: every rope that ends at `pressed`, at either end, is cut.
void cutPick(display& d, Object& pressed);
// Every frame: lines follow their ends; ropes with a removed end are dropped (their
// line goes, the first end's joint stays, holding on where the other end was).
void ropeUpkeep(display& d);

// The rope line an object carries as a first end, or null.
LineRenderer* ropeLine(const Object& o);

namespace ropes {
constexpr int kLineOrder = 50;       // on the "ui" sorting layer
constexpr float kLineWidth = 0.05f;  // world units, at both ends
}  // namespace ropes

}  // namespace sb
