/*
 * Drives the sandbox scene from a component on the main camera, which other code reaches through
 * findDisplay. awake sets the background and takes the first camera measure, start collects the
 * figures already in the scene, and update runs a fixed sequence of steps. Five of those steps
 * only pass this object to free functions of the same name, so the state they work on lives in the
 * fields here. registerDisplay makes fields and two operations available by name.
 */
#include "scene/display.h"

#include <limits>

#include "frontend/audio/audio_source.h"
#include "host/camera.h"
#include "host/reflect_builder.h"
#include "online/settings/settings.h"
#include "host/store.h"
#include "frontend/ui/graphics.h"
#include "host/world.h"
#include "scene/camera_time.h"
#include "scene/entry.h"
#include "scene/ropes.h"

namespace sb {

namespace {

constexpr float kAdInterval = 50.0f;  // seconds of game time between interstitials

// The background button's tint for each stored "bg" (1, 2, 3). The third background
// reuses the first one's colour.
constexpr Color kBgButtonTint[3] = {
    {0.2431373f, 0.282353f, 0.4156863f, 1},
    {0.3015308f, 0.8301887f, 0.7526523f, 1},
    {0.2431373f, 0.282353f, 0.4156863f, 1},
};

}  // namespace

// Expects a main camera with a display on it; showAd, by contrast, accepts that there is no main
// camera.
display& findDisplay(World& world) {
    Camera* cam = require(world.mainCamera(), "main camera");
    return *require(cam->object().getComponent<display>(), "display on the main camera");
}

void display::awake() {
    // The game's own store page comes from the settings (none there: empty), so the
    // cross-promotion panel can skip this game's entry.
    const PlatformKind platform = world().services.platform;
    // Without a settings service globalGame keeps the value it already had.
    if (const Settings* settings = world().services.settings) globalGame = settings->storeAddress(platform);
    if (platform == PlatformKind::IPhone) time().targetFrameRate = 60;
    Store* store = world().services.store;
    // Without a store the choice falls back to background 1.
    applyBackground(store ? store->getInt("bg", 1) : 1);
    // bannerRule reads camHeight before update measures it, so the first frame depends on this
    // value.
    measureCamera();
}

void display::applyBackground(int bg) {
    if (bg < 1 || bg > 3) return;  // an unknown choice leaves the scene as it was made
    // The stored choice counts from 1 and the lists from 0: bg 2 shows entry 1 of both `bgs` and
    // `zid`, hides entries 0 and 2, and gives the button the second tint.
    const std::size_t shown = static_cast<std::size_t>(bg - 1);
    for (std::size_t i = 0; i < 3; ++i) entry(bgs, i, "bgs")->setActive(i == shown);
    for (std::size_t i = 0; i < 3; ++i) entry(zid, i, "zid")->setActive(i == shown);
    require(bgButton->getComponent<UiImage>(), "image on bgButton")->color = kBgButtonTint[shown];
}

void display::measureCamera() {
    Camera* cam = getComponent<Camera>();
    if (!cam) cam = world().mainCamera();
    // orthographicSize is half the height of the view: a size of 5 gives a camHeight of 10.
    camHeight = 2.0f * require(cam, "camera")->orthographicSize;
}

void display::start() {
    // Figures placed by hand become removable by delete-all, like everything made later.
    if (world().sceneName() != "SampleScene") return;
    // Appends without looking for duplicates, so entries already in globalList stay.
    for (Object* o : world().findWithTag("stick")) globalList.emplace_back(o);
}

// The order matters. bannerRule works with the height measured a frame earlier, and the zoom comes
// after the measure, so a zoom step reaches camHeight in the next frame and the banner rule in the
// one after that. endSlowMotion follows timeScaleKey, so if both act in one frame, the return to
// scale 1 wins.
void display::update() {
    timeScaleKey();
    bannerRule();
    measureCamera();
    endSlowMotion();
    advertPacing();
    zoomOrPanStep();
    ropeUpkeep();
}

// The sb:: prefix is needed in these five: inside the class the bare name finds the member, which
// takes no argument.
void display::timeScaleKey() { sb::timeScaleKey(*this); }
void display::bannerRule() { sb::bannerRule(*this); }
void display::endSlowMotion() { sb::endSlowMotion(*this); }
// The drag's starting points go by reference because a pan lasts over many frames and must find
// them again in the next one.
void display::zoomOrPanStep() { sb::zoomOrPanStep(*this, pressedPos, cameraPos); }
void display::ropeUpkeep() { sb::ropeUpkeep(*this); }

void display::advertPacing() {
    // The timer stands still while an interstitial is due and not yet shown.
    if (!adReady && adTimer < kAdInterval) adTimer += time().deltaTime();
    // Time beyond the interval is dropped, not carried over: 50.01 restarts at 0 just as 50 does.
    // While adReady is set neither condition holds, so counting resumes from 0 only after code
    // outside this method clears the flag.
    if (adTimer >= kAdInterval && !adReady) {
        adTimer = 0;
        adReady = true;
    }
}

// Scans each object tagged "telo1" and returns that object itself, not a parent of it. The result
// is null when none has the tag, so callers must test it.
Object* display::getNearestStick(Vec2 currentPos) const {
    Object* nearest = nullptr;
    // Starting at infinity lets the first torso at a finite distance win; the strict comparison
    // below keeps the earlier one on a tie.
    float best = std::numeric_limits<float>::infinity();
    for (Object* torso : world().findWithTag("telo1")) {
        float d = distance(torso->position(), currentPos);
        if (d < best) {
            best = d;
            nearest = torso;
        }
    }
    return nearest;
}

// Expects all nine references to be set, as each is used without a test.
void display::otherButtonsOff() {
    for (ObjectRef* button : {&chestButton, &ringButton, &tank1Button, &tank2Button, &tank3Button,
                              &heliButton, &tank4Button, &tank5Button, &tank8Button})
        (*button)->setActive(false);
}

void display::showAd() {
    // The advert controller sits beside this component on the main camera. It is reached
    // through its registered operations, so the sandbox runs the same with or without it.
    Camera* cam = world().mainCamera();
    // No main camera means no advert, and the call ends quietly.
    if (!cam) return;
    for (Component* c : cam->object().components()) {
        // Matching on the registered type name avoids a dependency on the controller's header. An
        // inactive controller is passed over and the search goes on.
        if (c->typeName() != "adController" || !c->isActiveAndEnabled()) continue;
        // showInit runs before loadNewAd; a name the type has not registered is skipped, and the
        // other is still tried.
        for (const char* op : {"showInit", "loadNewAd"})
            if (const OperationInfo* info = c->type().operation(op)) info->call(*c);
        // Stops at the first active controller, so a second one would not be called as well.
        return;
    }
}

// The strings are independent of the C++ names: renaming a member leaves its registered name as it
// was, and code that looks it up by string, as showAd does with the advert controller's
// operations, depends on that. pressedPos and cameraPos are not registered; they only record where
// a pan drag began.
void registerDisplay(TypeRegistry& r) {
    using d = display;
    r.add<display>("display")
        .field("mouseHinge", &d::mouseHinge)
        .field("pressedInst", &d::pressedInst)
        .field("zoomIn", &d::zoomIn)
        .field("zoomOut", &d::zoomOut)
        .field("move", &d::move)
        .field("pressedMove", &d::pressedMove)
        .field("orthSize", &d::orthSize)
        .field("slowMotionGo", &d::slowMotionGo)
        .field("slowMotionTimer", &d::slowMotionTimer)
        .field("zoomI", &d::zoomI)
        .field("zoomO", &d::zoomO)
        .field("camHeight", &d::camHeight)
        .field("bannerHiden", &d::bannerHiden)
        .field("globalList", &d::globalList)
        .field("ropeMode", &d::ropeMode)
        .field("preesedInstRope1", &d::preesedInstRope1)
        .field("preesedInstRope2", &d::preesedInstRope2)
        .field("ropeList", &d::ropeList)
        .field("ropeList2", &d::ropeList2)
        .field("lineMaterial", &d::lineMaterial)
        .field("mirror", &d::mirror)
        .field("invPage", &d::invPage)
        .field("inventoryIsEnabled", &d::inventoryIsEnabled)
        .field("audioSource", &d::audioSource)
        .field("invList", &d::invList)
        .field("itemList", &d::itemList)
        .field("globalGame", &d::globalGame)
        .field("adTimer", &d::adTimer)
        .field("adReady", &d::adReady)
        .field("globalRing", &d::globalRing)
        .field("globalTank1", &d::globalTank1)
        .field("globalTank2", &d::globalTank2)
        .field("globalTank3", &d::globalTank3)
        .field("globalHeli", &d::globalHeli)
        .field("globalTank4", &d::globalTank4)
        .field("globalTank5", &d::globalTank5)
        .field("globalTank8", &d::globalTank8)
        .field("chestButton", &d::chestButton)
        .field("ringButton", &d::ringButton)
        .field("tank1Button", &d::tank1Button)
        .field("tank2Button", &d::tank2Button)
        .field("tank3Button", &d::tank3Button)
        .field("heliButton", &d::heliButton)
        .field("tank4Button", &d::tank4Button)
        .field("tank5Button", &d::tank5Button)
        .field("tank8Button", &d::tank8Button)
        .field("zombie1Real", &d::zombie1Real)
        .field("zombie2Real", &d::zombie2Real)
        .field("zombie3Real", &d::zombie3Real)
        .field("krvObject", &d::krvObject)
        .field("explosion", &d::explosion)
        .field("struja", &d::struja)
        .field("effectFolder", &d::effectFolder)
        .field("stickId", &d::stickId)
        .field("plateT", &d::plateT)
        .field("heklicaCopy", &d::heklicaCopy)
        .field("blicFotoaparat", &d::blicFotoaparat)
        .field("magnetOn", &d::magnetOn)
        .field("strujaEffects", &d::strujaEffects)
        .field("stickDead", &d::stickDead)
        .field("spritesMinobacacRaketa", &d::spritesMinobacacRaketa)
        .field("skakaonica", &d::skakaonica)
        .field("luk", &d::luk)
        .field("beer", &d::beer)
        .field("sounds", &d::sounds)
        .field("zid", &d::zid)
        .field("bgs", &d::bgs)
        .field("bgButton", &d::bgButton)
        .field("pressedPosDiff", &d::pressedPosDiff)
        .field("inventoryList", &d::inventoryList)
        .field("adTimerForShowing", &d::adTimerForShowing)
        .field("timerForAdShowing", &d::timerForAdShowing)
        .field("globalChest", &d::globalChest)
        .field("globalbusGo", &d::globalbusGo)
        .field("busButton", &d::busButton)
        .field("lampaOn", &d::lampaOn)
        .field("musicZvucnik", &d::musicZvucnik)
        .field("lampaLight", &d::lampaLight)
        .field("zvucnik", &d::zvucnik)
        .field("sijalica", &d::sijalica)
        .field("bgAndZidDark", &d::bgAndZidDark)
        .field("invLines", &d::invLines)
        .field("invBG", &d::invBG)
        .field("xButton", &d::xButton)
        .field("cashBagMini", &d::cashBagMini)
        .field("bugs", &d::bugs)
        .field("camWidth", &d::camWidth)
        .field("createWidthLine", &d::createWidthLine)
        .field("createHeightLine1", &d::createHeightLine1)
        .field("createHeightLine2", &d::createHeightLine2)
        .field("createHeightLine3", &d::createHeightLine3)
        .operation("otherButtonsOff", &d::otherButtonsOff)
        .operation("showAd", &d::showAd);
}

}  // namespace sb
