/*
 * Turns laid-out UI nodes into screen images and texts in a draw list, keeping node order so that
 * later nodes land on top. One drawUi lays the world out first and hands over to the other, which
 * takes nodes already collected. That one finds the buttons that drive images elsewhere, then
 * walks each node's components, converting rectangles to the list's pixels and mixing in the
 * driving button's tint and sprite.
 */
#include "frontend/ui/ui_draw.h"

#include <vector>

#include "frontend/render/draw_list.h"
#include "frontend/ui/button.h"
#include "frontend/ui/graphics.h"
#include "frontend/ui/ui_layout.h"
#include "host/world.h"

namespace sb {

namespace {

// Columns repeat every three values: LowerCenter is 7, and 7 % 3 = 1 gives Center, while 7 / 3 = 2
// in vertical() gives Bottom.
TextAlign horizontal(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        default: return TextAlign::Right;
    }
}

TextVAlign vertical(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0: return TextVAlign::Top;
        case 1: return TextVAlign::Middle;
        default: return TextVAlign::Bottom;
    }
}

// The look a button gives the image it drives, if any button drives it.
const Button* drivingButton(const UiImage& image) {
    if (const Button* b = image.getComponent<Button>(); b && b->enabled() && b->graphic() == &image) return b;
    return nullptr;
}

}  // namespace

void drawUi(const World& world, DrawList& list) {
    std::vector<UiNode> nodes;
    collectUi(world, nodes);
    drawUi(world, nodes, list);
}

void drawUi(const World& world, const std::vector<UiNode>& nodes, DrawList& list) {
    if (nodes.empty()) return;
    const float screenH = static_cast<float>(world.screen.height);
    // Screen pixels to the list's pixels (the same unless the front end says otherwise).
    const float kx = list.camera.width > 0 && world.screen.width > 0
                         ? static_cast<float>(list.camera.width) / static_cast<float>(world.screen.width)
                         : 1.0f;
    const float ky = list.camera.height > 0 && world.screen.height > 0
                         ? static_cast<float>(list.camera.height) / screenH
                         : 1.0f;
    auto toPixels = [&](const ScreenRect& r) {
        // The layout's y runs up and the list's runs down, so the top edge becomes y: on a
        // 1080-high screen, y 20 and height 80 give 980 when ky is 1.
        return PixelRect{r.x * kx, (screenH - (r.y + r.h)) * ky, r.w * kx, r.h * ky};
    };
    // Buttons driving an image elsewhere (targetGraphic) are found by a scan.
    std::vector<const Button*> remote;
    // Gathered before drawing, because a button may come later in the nodes than the image it
    // drives.
    for (const UiNode& n : nodes)
        if (const Button* b = n.button; b && b->enabled() && b->targetGraphic &&
                                                                b->targetGraphic.get()->object().activeInHierarchy())
            remote.push_back(b);

    for (const UiNode& n : nodes) {
        // Written as a negation so that a NaN size is skipped along with an empty one.
        if (!(n.rect.w > 0) || !(n.rect.h > 0)) continue;
        for (const Component* c : n.object->components()) {
            if (!c->enabled()) continue;
            if (const auto* image = componentAs<const UiImage>(c)) {
                ScreenImage out{toPixels(n.rect), image->sprite.sprite, image->color, image->preserveAspect,
                                n.flipX, n.flipY, image->picture()};
                const Button* b = drivingButton(*image);
                // A button naming this image through targetGraphic replaces the one on its own
                // object; among several, the last in node order wins.
                for (const Button* r : remote)
                    if (r->targetGraphic.get() == image) b = r;
                if (b) {
                    out.tint = multiply(out.tint, b->displayColor());
                    if (const SpriteRef* s = b->stateSprite()) out.sprite = s->sprite;
                }
                if (out.tint.a > 0) list.add(out);
            } else if (const auto* text = componentAs<const UiText>(c)) {
                if (text->text.empty() || !(text->color.a > 0)) continue;
                // unit.y already holds the canvas scale and the local scales above, so text grows
                // with its rectangle's height.
                list.add(ScreenText{toPixels(n.rect), text->text, text->fontSize * n.unit.y * ky, text->color,
                                    horizontal(text->alignment), vertical(text->alignment)});
            }
        }
    }
}

}  // namespace sb
