/*
 * Turns toolbar clicks into changes of state on the shared scene controller, with the button's
 * picture or tint changed to match. Zoom clicks leave only a flag and a target size on the
 * controller, and the pan click only a flag, so the camera itself is not moved here. The rope,
 * background and slow-motion buttons step through small tables, where a row pairs a state with its
 * successor or its look. Handlers that open, close or clear something call callShowInit first,
 * which gives a due interstitial its chance to show.
 */
#include "ui/camera_button.h"

#include "host/camera.h"
#include "host/reflect_builder.h"
#include "host/store.h"
#include "frontend/ui/graphics.h"
#include "frontend/ui/rect_transform.h"
#include "host/world.h"
#include "scene/advert_calls.h"
#include "scene/camera_time.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

namespace {

// ---- The inventory bar: vertical anchored positions in canvas units.
struct BarPlace {
    float background, bin;
};
constexpr BarPlace kClosedBar{63, -136};
// Indexed by page - 1, so the page has to be within 1..3 before it is used here. Pages 2 and 3
// share one place.
constexpr BarPlace kOpenBar[3] = {{27, -313}, {-57, -738}, {-57, -738}};  // pages 1, 2, 3

RectTransform& rectOf(const ObjectRef& o, const char* what) {
    return *require(o->getComponent<RectTransform>(), what);
}

// ---- The rope tool: off -> tie -> cut -> off.
struct RopeStep {
    int from, to;
    // A pointer to member lets this constant table name a colour that is set per button; it is
    // resolved against `this` at the click.
    Color cameraButton::*tint;  // null: white
    // Index into ropeSprites. Off and tie share picture 0, so only the tint tells them apart.
    std::size_t sprite;
};
constexpr RopeStep kRopeSteps[] = {
    {0, 1, &cameraButton::cGreen, 0},
    {1, 2, &cameraButton::cRed, 1},
    {2, 0, nullptr, 0},
};

// ---- The background button: the next choice and this button's own tint for it. The
// tint of background 1 here is not the one the scene controller applies at creation.
struct BgStep {
    // Background numbers as stored, counted from 1; the controller's `bgs` and `zid` are indexed
    // by number - 1.
    int from, to;
    Color tint;
};
constexpr BgStep kBgSteps[] = {
    {1, 2, {0.3015308f, 0.8301887f, 0.7526523f, 1}},
    {2, 3, {0.2431373f, 0.282353f, 0.4156863f, 1}},
    {3, 1, {0.06603771f, 0.06603771f, 0.06603771f, 1}},
};

// ---- The slow-motion button: white, fading with each slower step.
struct SlowLook {
    float scale, alpha;
};
constexpr SlowLook kSlowLooks[] = {{0.75f, 0.8f}, {0.5f, 0.6f}, {0.25f, 0.4f}, {1, 1}};

UiImage& ownImage(const Component& c) { return *require(c.getComponent<UiImage>(), "image on the button"); }

}  // namespace

// -------------------------------------------------------------- camera and tools

void cameraButton::zoom(bool& flag, float by) {
    camera = require(world().mainCamera(), "main camera");
    flag = true;
    // The target is measured from the size the camera has now, not from an earlier target, so a
    // second click during a zoom aims 1.3 from wherever the camera has got to.
    findDisplay(world()).orthSize = camera->orthographicSize + by;
}

// A smaller orthographic size shows less of the world, so zooming in subtracts: from size 5 the
// target is 3.7, and zooming out gives 6.3.
void cameraButton::onZoomInClick() { zoom(findDisplay(world()).zoomIn, -kZoomBy); }
void cameraButton::onZoomOutClick() { zoom(findDisplay(world()).zoomOut, kZoomBy); }

void cameraButton::onMoveClick() {
    camera = require(world().mainCamera(), "main camera");
    display& d = findDisplay(world());
    // Chosen from the mode before the flip, hence the reversed look: pan off (false) takes sprite
    // 1, the picture for on. A missing sprite faults here, before the mode has changed.
    imageMove->sprite = entry(moveSprites, d.move ? 0 : 1, "moveSprites");
    d.move = !d.move;
}

void cameraButton::onRopeClick() {
    display& d = findDisplay(world());
    // A mode outside 0..2 matches no row, and the click then does nothing.
    for (const RopeStep& s : kRopeSteps) {
        if (d.ropeMode != s.from) continue;
        // A pending first pick survives the change: the next tie press completes it.
        d.ropeMode = s.to;
        img->color = s.tint ? this->*s.tint : Color{1, 1, 1, 1};
        img->sprite = entry(ropeSprites, s.sprite, "ropeSprites");
        // Needed for more than speed: the loop rereads d.ropeMode, so without the return a click
        // in mode 0 would set 1, match the next row, and run on through 2 back to 0.
        return;
    }
}

// -------------------------------------------------------------- the scene

void cameraButton::onDeleteAllClick() {
    callShowInit();
    display& d = findDisplay(world());
    // Ropes tied to these items are not touched here; ropeUpkeep drops their entries once it finds
    // an end gone.
    for (const ObjectRef& o : d.globalList)
        if (Object* live = o.get()) world().destroy(live);  // some went by themselves already
    d.globalList.clear();
    d.otherButtonsOff();
}

void cameraButton::OnClickBg() {
    // The store is optional. Without one the current background reads as 1, so the click shows
    // background 2 and nothing is remembered.
    Store* store = world().services.store;
    const int bg = store ? store->getInt("bg", 1) : 1;
    for (const BgStep& s : kBgSteps) {
        if (bg != s.from) continue;
        if (store) store->setInt("bg", s.to);
        ownImage(*this).color = s.tint;
        display& d = findDisplay(world());
        // From stored background 3 the row gives to = 1, so shown = 0 and the first backdrop and
        // first walls become the active ones.
        const std::size_t shown = static_cast<std::size_t>(s.to - 1);
        for (std::size_t i = 0; i < 3; ++i) entry(d.bgs, i, "bgs")->setActive(i == shown);
        for (std::size_t i = 0; i < 3; ++i) entry(d.zid, i, "zid")->setActive(i == shown);
        return;
    }
}

void cameraButton::OnClickSlowButton() {
    // Only the time scale: the physics step stays as it is, unlike the A key.
    std::optional<float> next = nextTimeScale(time().timeScale());
    if (!next) return;  // set to something else by another component: inert until it is a step again
    time().setTimeScale(*next);
    // Exact comparison works for these scales because 0.75, 0.5, 0.25 and 1 have exact binary
    // forms. A scale without a row leaves the tint as it was.
    for (const SlowLook& look : kSlowLooks)
        if (look.scale == *next) ownImage(*this).color = {1, 1, 1, look.alpha};
}

// -------------------------------------------------------------- inventory bar and item list

void cameraButton::onEnableInventoryClick() {
    callShowInit();
    display& d = findDisplay(world());
    RectTransform& background = rectOf(inventoryBG, "screen rectangle on inventoryBG");
    // Sampled once, because both the branch and the final flip depend on the state before the
    // click.
    const bool open = d.inventoryIsEnabled;
    if (open) {
        // Hiding all three rows avoids relying on which one is showing. invPage is left alone, so
        // the next opening returns to the same page.
        for (ObjectRef* row : {&invL1, &invL2, &invL3}) (*row)->setActive(false);
        background.setAnchoredPosition({background.anchoredPosition().x, kClosedBar.background});
        // Here the bin takes the background's x, so both end up at the same anchored x.
        rectOf(bin, "screen rectangle on bin").setAnchoredPosition({background.anchoredPosition().x, kClosedBar.bin});
        lineInventory->setActive(false);
    } else if (d.invPage >= 1 && d.invPage <= 3) {
        // The range test above guards this index: page 2 reads kOpenBar[1], which puts the
        // background at -57 and the bin at -738.
        const BarPlace& place = kOpenBar[d.invPage - 1];
        ObjectRef* rows[] = {&invL1, &invL2, &invL3};
        (*rows[d.invPage - 1])->setActive(true);
        background.setAnchoredPosition({background.anchoredPosition().x, place.background});
        rectOf(bin, "screen rectangle on bin").setAnchoredPosition({background.anchoredPosition().x, place.bin});
        lineInventory->setActive(true);
    }
    // The toggle's arrow turns over with the bar.
    Vec2 s = object().localScale();
    // Negating y keeps the arrow's size, and a second click restores it, so this must run exactly
    // once per toggle.
    object().setLocalScale({s.x, -s.y});
    d.inventoryIsEnabled = !open;
}

// Switches pages only while the bar is open; when it is closed the click is dropped and invPage
// keeps its value. `page` is not checked and must be 1..3, which the three callers below satisfy
// with constants.
void cameraButton::showPage(display& d, int page) {
    if (!d.inventoryIsEnabled) return;
    d.invPage = page;
    ObjectRef* rows[] = {&invL1, &invL2, &invL3};
    for (int i = 0; i < 3; ++i) (*rows[i])->setActive(i == page - 1);
    const BarPlace& place = kOpenBar[page - 1];
    RectTransform& background = rectOf(inventoryBG, "screen rectangle on inventoryBG");
    background.setAnchoredPosition({background.anchoredPosition().x, place.background});
    RectTransform& binRect = rectOf(bin, "screen rectangle on bin");
    binRect.setAnchoredPosition({binRect.anchoredPosition().x, place.bin});  // the bin keeps its own x here
    lineInventory->setActive(true);
}

// The advert check comes before showPage, so a due interstitial can show even when the bar is
// closed and the page does not change.
void cameraButton::onInventory1Click() { callShowInit(); showPage(findDisplay(world()), 1); }
void cameraButton::onInventory2Click() { callShowInit(); showPage(findDisplay(world()), 2); }
void cameraButton::onInventory3Click() { callShowInit(); showPage(findDisplay(world()), 3); }

void cameraButton::OnClickThingsButton() {
    callShowInit();
    // The banner stays out of the way while the item list is open; OnClickXButton brings it back.
    hideBanner(world());
    findDisplay(world()).invList->setActive(true);
}

void cameraButton::OnClickXButton() {
    callShowInit();
    display& d = findDisplay(world());
    if (!d.bannerHiden) showBanner(world());  // the camera may be keeping it hidden
    d.invList->setActive(false);
}

void cameraButton::callShowInit() {
    // In the editor this leaves before the controller is looked up, and adReady is not consumed.
    if (world().services.platform == PlatformKind::Editor) return;
    display& d = findDisplay(world());
    if (!d.adReady || !interstitialLoaded(world())) return;  // not loaded: try again next time
    d.showAd();
    // One interstitial per readiness: later clicks do nothing here until adReady is set again.
    d.adReady = false;
}

void registerCameraButton(TypeRegistry& r) {
    using c = cameraButton;
    // Members are reached through these strings, so renaming one in C++ must leave its string
    // alone for whatever binds by name. The private helpers zoom and showPage are not registered.
    r.add<cameraButton>("cameraButton")
        .field("imageMove", &c::imageMove)
        .field("moveSprites", &c::moveSprites)
        .field("inventoryBG", &c::inventoryBG)
        .field("bin", &c::bin)
        .field("lineInventory", &c::lineInventory)
        .field("camera", &c::camera)
        .field("invL1", &c::invL1)
        .field("invL2", &c::invL2)
        .field("invL3", &c::invL3)
        .field("img", &c::img)
        .field("cGreen", &c::cGreen)
        .field("cRed", &c::cRed)
        .field("ropeSprites", &c::ropeSprites)
        .field("over", &c::over)
        .operation("onZoomInClick", &c::onZoomInClick)
        .operation("onZoomOutClick", &c::onZoomOutClick)
        .operation("onMoveClick", &c::onMoveClick)
        .operation("onRopeClick", &c::onRopeClick)
        .operation("onDeleteAllClick", &c::onDeleteAllClick)
        .operation("OnClickBg", &c::OnClickBg)
        .operation("OnClickSlowButton", &c::OnClickSlowButton)
        .operation("onEnableInventoryClick", &c::onEnableInventoryClick)
        .operation("onInventory1Click", &c::onInventory1Click)
        .operation("onInventory2Click", &c::onInventory2Click)
        .operation("onInventory3Click", &c::onInventory3Click)
        .operation("OnClickThingsButton", &c::OnClickThingsButton)
        .operation("OnClickXButton", &c::OnClickXButton)
        .operation("callShowInit", &c::callShowInit);
}

}  // namespace sb
