/*
 * Runs the start menu: one component serves both the play button and the mode switch, whose
 * position is kept in the store.
 */
#include "ui/menu_button.h"

#include "host/reflect_builder.h"
#include "host/store.h"
#include "frontend/ui/graphics.h"
#include "host/world.h"
#include "scene/entry.h"

namespace sb {

namespace {
constexpr const char* kModeKey = "mode";

int storedMode(World& world) {
    Store* store = world.services.store;
    // Without a store the mode reads as 0.
    return store ? store->getInt(kModeKey, 0) : 0;
}
}  // namespace

void MenuButton::awake() {
    // The play button carries this component too and needs neither an image nor sprites, so it
    // must leave here.
    if (object().name() != "ModeButton") return;
    require(getComponent<UiImage>(), "image on the mode switch")->sprite =
        entry(sprites, storedMode(world()) != 0 ? 1 : 0, "sprites");
}

void MenuButton::OnClickMode() {
    // Any non-zero value (one written by other means too) counts as mode 1.
    const int next = storedMode(world()) != 0 ? 0 : 1;
    // The picture below changes even when there is no store to remember the choice.
    if (Store* store = world().services.store) store->setInt(kModeKey, next);
    require(getComponent<UiImage>(), "image on the mode switch")->sprite =
        entry(sprites, static_cast<std::size_t>(next), "sprites");
}

void MenuButton::OnClickPlay() { world().loadScene(kSandboxScene); }

void registerMenuButton(TypeRegistry& r) {
    r.add<MenuButton>("MenuButton")
        .field("sprites", &MenuButton::sprites)
        .operation("OnClickMode", &MenuButton::OnClickMode)
        .operation("OnClickPlay", &MenuButton::OnClickPlay);
}

}  // namespace sb
