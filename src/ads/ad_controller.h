#pragma once
// The advert controller on the main camera, beside the scene controller. On the phones it
// creates the interstitial and the bottom banner before the first frame, reloads the
// interstitial 2 s of game time after each show, and hides and shows the banner when
// asked. Everywhere else it creates nothing and every operation does nothing, so the
// sandbox runs the same without adverts. When an interstitial may be shown is the
// advert rule's business (the scene controller's timer and the toolbar), not this one's.
#include <memory>

#include "host/component.h"
#include "online/settings/settings.h"

namespace sb {

class Interstitial;
class Banner;
class TypeRegistry;

class adController final : public Component {
public:
    std::shared_ptr<Interstitial> interstitial;  // set before the first frame on the phones
    std::shared_ptr<Banner> bannerView;
    bool canContinue = false;  // adverts exist on this platform

    void start() override;
    void update() override;  // the delayed reload

    void loadNewAd();   // requests a new interstitial
    void HideBanner();
    void ShowBanner();
    void showInit();    // shows the interstitial if it has loaded and arms the delayed reload

    // For the show decision: an interstitial exists and reports that it has loaded.
    bool interstitialLoaded() const;

    static constexpr float kReloadDelay = 2.0f;  // game seconds after a show

private:
    friend void registerAdController(TypeRegistry&);
    void RequestBanner();

    bool loadGo = false;  // a reload is pending
    float loadTimer = 0;  // game time since the interstitial was shown
    AdUnits units_;       // this platform's unit identifiers, from the settings
};

// The advert controller on the main camera, or null when there is none.
adController* findAdController(World& world);

void registerAdController(TypeRegistry& registry);

}  // namespace sb
