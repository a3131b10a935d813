/*
 * Runs the cross-promotion panel as a chain of two downloads. start() finds the list address and
 * creates the HTTP client, GetTextFromWWW() fetches and parses the list and draws an entry, and
 * loadSpriteImageFromUrl() fetches that entry's picture and reveals the panel. Both routines share
 * http_ and yield once per frame while they wait. A failed download or a refused list or picture
 * is logged and ends the chain with the panel untouched.
 */
#include "ads/load_custom_ad.h"

#include "ads/promo_list.h"
#include "host/camera.h"
#include "online/http/open_url.h"
#include "online/http/png_picture.h"
#include "host/log.h"
#include "host/reflect_builder.h"
#include "online/settings/settings.h"
#include "frontend/ui/graphics.h"
#include "host/world.h"

namespace sb {

namespace {

// The game's own store page: `globalGame` of the scene controller on the main camera.
// Read through the registered field, so the panel needs nothing else of the sandbox.
std::string ownStoreAddress(World& world) {
    Camera* cam = require(world.mainCamera(), "main camera");
    for (Component* c : cam->object().components()) {
        // The component is matched by its registered type name, so this file needs no header of
        // the scene controller.
        if (c->typeName() != "display") continue;
        const FieldInfo* f = c->type().field("globalGame");
        // The cast from the field's raw address is valid only for a single string, hence the test
        // of both kind and isArray.
        if (f && f->kind == FieldKind::String && !f->isArray) return *static_cast<const std::string*>(f->address(*c));
    }
    throw Fault("missing display.globalGame on the main camera");
}

}  // namespace

void LoadCustomAd::start() {
    // Settings already held by the world win; the data folder is read only when there are none.
    const Settings settings = world().services.settings ? *world().services.settings
                                                        : loadSettings(world().services.dataDir);
    url2 = settings.promoListAddress(world().services.platform);
    if (url2.empty()) {
        log::info("cross-promotion: no list address in the settings; the panel stays hidden");
        return;
    }
    HttpOptions options;
    options.allowLoopbackHttp = settings.allowLoopbackHttp;
    http_ = std::make_unique<HttpClient>(options);
    // http_ must exist by now, because the routine uses it for its first request.
    GetTextFromWWW();
}

Routine LoadCustomAd::GetTextFromWWW() {
    auto request = http_->get({url2, {kUserAgent}, kTextCap});
    // Polling comes before each done() test, since the request is driven from here; the wait hands
    // the frame back so the game keeps running.
    for (http_->poll(); !request->done(); http_->poll()) co_await waitForFrame();
    const HttpResult& r = request->result();
    if (!r.ok()) {
        log::info("cross-promotion: list {} not loaded ({}: {})", url2, httpErrorName(r.error), r.message);
        co_return;
    }
    textFromWWW = r.body;
    loadedText = true;

    std::string error;
    std::optional<PromoList> list = parsePromoList(textFromWWW, &error);
    if (!list) {
        log::warn("cross-promotion: list {} is malformed ({}); the panel stays hidden", url2, error);
        co_return;
    }
    for (int i = 0; i < 5; ++i) {
        urlPic[i] = list->entries[i].urlPic;
        imgPic[i] = list->entries[i].imgPic;
        imgNum[i] = list->entries[i].imgNum;
    }

    const int draw = world().random.range(0, 100);
    // The own address is looked up only after the list has parsed, so a missing main camera or
    // display raises its Fault here and not in start().
    std::optional<int> chosen = pickPromoEntry(*list, draw, ownStoreAddress(world()));
    if (!chosen) co_return;  // the draw fell above the weights: nothing this time
    loadSpriteImageFromUrl(imgPic[*chosen], urlPic[*chosen]);
}

// Both strings are taken by value: the routine outlives the call that starts it, and its own
// copies stay valid across each co_await.
Routine LoadCustomAd::loadSpriteImageFromUrl(std::string URL, std::string urlGame) {
    auto request = http_->get({URL, {}, kPictureCap});
    for (http_->poll(); !request->done(); http_->poll()) co_await waitForFrame();
    const HttpResult& r = request->result();
    if (!r.ok()) {
        log::info("cross-promotion: picture {} not loaded ({}: {})", URL, httpErrorName(r.error), r.message);
        co_return;
    }
    std::string error;
    std::optional<Image> image = decodePng(r.body, error);
    if (!image) {
        log::warn("cross-promotion: picture {} refused: {}", URL, error);
        co_return;
    }
    UiImage* shown = require(imageToDisplay.get(), "imageToDisplay");
    picture_ = std::make_shared<const Image>(std::move(*image));
    shown->setPicture(picture_);
    pressUrl_ = std::move(urlGame);
    showPanel();
    // Set last, so a tap is ignored until the picture, the address and the visible panel are all
    // in place; a require() that throws earlier leaves it false.
    loadedImg_ = true;
}

void LoadCustomAd::showPanel() {
    // The caption's text, the panel's own image and the frame start switched off in the scene.
    require(require(text.get(), "text")->getComponent<UiText>(), "text component on text")->setEnabled(true);
    require(getComponent<UiImage>(), "screen image on the panel")->setEnabled(true);
    require(okvir.get(), "okvir")->setActive(true);
}

void LoadCustomAd::onPictureUrlClick() {
    if (!loadedImg_) return;
    // A function put in openAddress replaces the system call entirely; its result is not used.
    if (openAddress) openAddress(pressUrl_);
    else openUrl(pressUrl_);
}

void registerLoadCustomAd(TypeRegistry& r) {
    using l = LoadCustomAd;
    r.add<LoadCustomAd>("LoadCustomAd")
        .field("imageToDisplay", &l::imageToDisplay)
        .field("text", &l::text)
        .field("okvir", &l::okvir)
        .operation("onPictureUrlClick", &l::onPictureUrlClick);
}

}  // namespace sb
