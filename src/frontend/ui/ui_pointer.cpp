#include "frontend/ui/ui_pointer.h"

#include <memory>
#include <vector>

#include "frontend/render/frame_drawer.h"
#include "frontend/ui/button.h"
#include "frontend/ui/canvas.h"
#include "frontend/ui/ui_draw.h"
#include "frontend/ui/ui_layout.h"
#include "host/world.h"

namespace sb {

// One per installed hook: who is hovered and pressed, as handles (objects may go away
// between frames), and the layout it shares with the UI's drawing.
class UiPointer {
public:
    explicit UiPointer(std::shared_ptr<UiLayout> layout) : layout_(std::move(layout)) {}
    bool step(World& world);

private:
    static Object* handlerOf(const UiNode& hit);

    PointerTracker pointer_;
    bool pressOnUi_ = false;
    std::shared_ptr<UiLayout> layout_;
};

Object* UiPointer::handlerOf(const UiNode& hit) {
    const Object* stop = &hit.canvas->object();
    for (Object* o = hit.object; o; o = o->parent()) {
        if (o->eventMask() & Event::Pointer) return o;
        if (Button* b = o->getComponent<Button>(); b && b->enabled()) return o;
        if (o == stop) break;
    }
    return hit.object;
}

bool UiPointer::step(World& world) {
    const Input& in = world.input;
    // Laid out as the step begins: a click may change the UI, and the looks below go by
    // what was shown when it was pressed (removed objects stay readable until the frame ends).
    const std::vector<UiNode>& nodes = layout_->nodes(world);
    const UiNode* hit = uiNodeAt(nodes, in.pointerPosition());
    Object* over = hit ? handlerOf(*hit) : nullptr;

    pointer_.hover(over);
    if (in.pointerDown() && hit) {
        pressOnUi_ = true;
        pointer_.press(over);
    }
    const bool took = hit || pressOnUi_;
    Object* clicked = nullptr;
    if (in.pointerUp() && pressOnUi_) {
        Object* from = pointer_.release();
        if (from && from == over) clicked = from;
        pressOnUi_ = false;
    }
    if (clicked)
        if (Button* b = clicked->getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) b->click();

    // Looks: every shown button learns its state and fades toward it.
    Object* hoveredNow = pointer_.hovered();
    Object* pressedNow = pointer_.pressed();
    for (const UiNode& n : nodes)
        if (Button* b = n.button) {
            const bool h = n.object == hoveredNow;
            b->setPointerState(h, h && n.object == pressedNow);
            b->fade(world.time.unscaledDeltaTime());
        }
    return took;
}

void installUi(World& world) {
    auto layout = std::make_shared<UiLayout>();
    auto ui = std::make_shared<UiPointer>(layout);
    world.hooks.uiPointer = [ui](World& w) { return ui->step(w); };
    if (FrameDrawer* drawer = world.services.drawing)
        drawer->addScreenLayer([layout](World& w, DrawList& list) { drawUi(w, layout->nodes(w), list); },
                               kUiScreenLayerOrder);
}

Object* uiObjectAt(const World& world, Vec2 screen) {
    std::vector<UiNode> nodes;
    collectUi(world, nodes);
    const UiNode* hit = uiNodeAt(nodes, screen);
    return hit ? hit->object : nullptr;
}

bool pointerOverUi(const World& world) { return uiObjectAt(world, world.input.pointerPosition()) != nullptr; }

}  // namespace sb
