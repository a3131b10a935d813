/*
 * Carries out the clicks of the inventory: making an item, flipping the mirror switch and choosing
 * a category panel. The switch and the cells meet only in the controller's `mirror` flag, which
 * spawnLikeACell reads for the next copy; items already made keep their facing.
 */
#include "ui/create_instance.h"

#include "host/camera.h"
#include "host/reflect_builder.h"
#include "frontend/ui/rect_transform.h"
#include "host/world.h"
#include "scene/display.h"
#include "scene/entry.h"
#include "ui/spawn.h"

namespace sb {

void createInstance::start() {
    if (RectTransform* r = rec.get()) startedPos = r->anchoredPosition();
}

void createInstance::OnClickCreate() {
    const Camera& cam = *require(world().mainCamera(), "main camera");
    // Only x follows the camera: with the camera at (4, 10) the item appears at (4, 1.5).
    spawnLikeACell(world(), *realItem, {cam.object().position().x, kSpawnHeight}, swish);
}

void createInstance::OnClickMirror() {
    display& d = findDisplay(world());
    d.mirror = !d.mirror;
    object().setLocalScale({d.mirror ? -1.0f : 1.0f, 1});
}

void createInstance::OnClickUiItem() {
    display& d = findDisplay(world());
    // Going through entry() for all four also vouches for the unchecked lookup below. An
    // itemNumber outside 0..3 leaves every panel hidden.
    for (std::size_t i = 0; i < 4; ++i) entry(d.itemList, i, "itemList")->setActive(false);
    if (itemNumber >= 0 && itemNumber < 4) d.itemList[static_cast<std::size_t>(itemNumber)]->setActive(true);
}

void registerCreateInstance(TypeRegistry& r) {
    using c = createInstance;
    r.add<createInstance>("createInstance")
        .field("rec", &c::rec)
        .field("row", &c::row)
        .field("column", &c::column)
        .field("category", &c::category)
        .field("itemNumber", &c::itemNumber)
        .field("realItem", &c::realItem)
        .field("swish", &c::swish)
        .operation("OnClickCreate", &c::OnClickCreate)
        .operation("OnClickMirror", &c::OnClickMirror)
        .operation("OnClickUiItem", &c::OnClickUiItem);
}

}  // namespace sb
