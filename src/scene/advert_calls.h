#pragma once
// What the sandbox's controls ask of the advert controller on the main camera. With no
// controller there (the desktop, the tests, a scene without adverts) the banner calls do
// nothing and no interstitial is ever loaded, so the sandbox plays the same without one.
namespace sb {

class World;

void hideBanner(World& world);
void showBanner(World& world);
// The controller has an interstitial and it reports that it has loaded.
bool interstitialLoaded(World& world);

}  // namespace sb
