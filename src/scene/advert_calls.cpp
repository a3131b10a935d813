/*
 * Each call looks the advert controller up afresh and keeps no pointer, so enabling or disabling
 * it takes effect at the next call.
 */
#include "scene/advert_calls.h"

#include "ads/ad_controller.h"

namespace sb {

namespace {
// A controller that is present but inactive counts as none.
adController* activeController(World& world) {
    adController* ads = findAdController(world);
    return ads && ads->isActiveAndEnabled() ? ads : nullptr;
}
}  // namespace

void hideBanner(World& world) {
    if (adController* ads = activeController(world)) ads->HideBanner();
}

void showBanner(World& world) {
    if (adController* ads = activeController(world)) ads->ShowBanner();
}

bool interstitialLoaded(World& world) {
    adController* ads = activeController(world);
    return ads && ads->interstitialLoaded();
}

}  // namespace sb
