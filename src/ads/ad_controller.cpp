/*
 * Sets up phone adverts once and then runs a small reload cycle. start() fills the members that
 * the other methods test, so on a platform without adverts their null and canContinue checks turn
 * each call into nothing. showInit() raises loadGo, update() adds up time while it is raised, and
 * loadNewAd() sends the next request through the same interstitial object.
 */
#include "ads/ad_controller.h"

#include "online/ads/advert_service.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void adController::start() {
    canContinue = false;
    const PlatformKind platform = world().services.platform;
    if (platform != PlatformKind::Android && platform != PlatformKind::IPhone) return;
    AdvertService* service = world().services.adverts;
    if (!service) {
        log::warn("adController: no advert service on {}; no adverts", platformName(platform));
        return;
    }
    units_ = loadSettings(world().services.dataDir).adUnits(platform);
    interstitial = service->createInterstitial(units_.interstitial);
    // Reached only once the interstitial has been created; the early returns above leave it false,
    // which keeps HideBanner() and ShowBanner() inert.
    canContinue = true;
    interstitial->load(AdRequest{});
    RequestBanner();
}

void adController::RequestBanner() {
    // An empty unit leaves bannerView null, and the interstitial works without it.
    if (units_.banner.empty()) return;
    AdvertService* service = world().services.adverts;
    if (!service) return;
    bannerView = service->createBanner(units_.banner, BannerSize::Standard, BannerPosition::Bottom);
    bannerView->load(AdRequest{});
}

void adController::update() {
    if (!loadGo) return;
    loadTimer += time().deltaTime();
    // The comparison is strict: with 0.5 s frames the sum is 2.0 on the fourth update and the load
    // goes out on the fifth.
    if (loadTimer > kReloadDelay) {
        loadNewAd();
        loadTimer = 0;
        loadGo = false;
    }
}

void adController::loadNewAd() {
    if (interstitial) interstitial->load(AdRequest{});
}

void adController::HideBanner() {
    if (canContinue && bannerView) bannerView->hide();
}

void adController::ShowBanner() {
    if (canContinue && bannerView) bannerView->show();
}

void adController::showInit() {
    // With nothing loaded, loadGo stays as it was, so a failed attempt arms no reload.
    if (!interstitial || !interstitial->loaded()) return;
    interstitial->show();
    loadGo = true;
}

bool adController::interstitialLoaded() const { return interstitial && interstitial->loaded(); }

adController* findAdController(World& world) {
    Camera* cam = world.mainCamera();
    return cam ? cam->object().getComponent<adController>() : nullptr;
}

void registerAdController(TypeRegistry& r) {
    using a = adController;
    r.add<adController>("adController")
        .field("canContinue", &a::canContinue)
        .operation("loadNewAd", &a::loadNewAd)
        .operation("HideBanner", &a::HideBanner)
        .operation("ShowBanner", &a::ShowBanner)
        .operation("showInit", &a::showInit);
}

}  // namespace sb
