#pragma once
// Turns the world into a DrawList, once per frame.
//
// fillWorld() draws what the main camera sees: its view (position, orthographic size,
// the output size from world.screen), its background colour as the clear colour, and
// every active, enabled SpriteRenderer and LineRenderer, posed as DrawPoser says.
//
// FrameDrawer adds screen layers on top: callbacks that append screen items (UI,
// overlays) to the same list after the world items, lowest `order` first. Screen items
// are in world.screen pixels, top-left origin, y down. The front end puts its drawer in
// world.services.drawing, so screen UI can register there; the draw hook calls fill().
#include <functional>
#include <vector>

#include "frontend/render/draw_list.h"

namespace sb {

class World;

// Resets `list` and fills its camera, clear colour and world items, leaving out those
// wholly outside the view (Culling::None keeps them: a benchmark's "before"). Allocates
// nothing once the list has grown to the scene's size.
enum class Culling { Offscreen, None };
void fillWorld(World& world, DrawList& list, Culling culling = Culling::Offscreen);

class FrameDrawer {
public:
    using ScreenLayer = std::function<void(World&, DrawList&)>;
    using LayerId = int;

    // Layers of equal order draw in the order they were added. Ids are never reused.
    // Adding and removing take effect at the next fill(), so a layer may do either.
    LayerId addScreenLayer(ScreenLayer layer, int order = 0);
    void removeScreenLayer(LayerId id);

    // The whole frame: fillWorld(), then every screen layer.
    void fill(World& world, DrawList& list);

private:
    struct Layer {
        LayerId id;
        int order;
        ScreenLayer draw;
    };
    void applyChanges();
    std::vector<Layer> layers_;  // sorted by order, stable
    std::vector<Layer> added_;
    std::vector<LayerId> removed_;
    LayerId nextId_ = 1;
};

}  // namespace sb
