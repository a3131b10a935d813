#pragma once
// Draws the screen UI into a frame's DrawList, after the world items: every shown
// UiImage and UiText of every canvas in the order of ui_layout.h (later on top), with the
// buttons' looks. The layout is in the world's screen pixels; when the list's camera
// has another pixel size the UI is scaled to it.
#include <vector>

namespace sb {

class World;
class DrawList;
struct UiNode;

void drawUi(const World& world, DrawList& list);
// The same from a list laid out already (ui_layout.h).
void drawUi(const World& world, const std::vector<UiNode>& nodes, DrawList& list);

// The UI's order among the frame drawer's screen layers; overlays meant to cover the UI
// (a full-screen advert) use a higher one.
constexpr int kUiScreenLayerOrder = 0;

}  // namespace sb
