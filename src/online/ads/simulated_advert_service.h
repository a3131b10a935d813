#pragma once
// A stand-in advert service for the simulated phone platforms, so the advert rule can be
// seen and tested on the desktop. Loads finish after a fixed delay of real time (not game
// time: a phone's service does not slow down with the game), or fail when the settings say
// so. A shown interstitial covers the screen until the next press; a loaded banner is
// drawn at the bottom while it is not hidden.
#include <functional>
#include <memory>
#include <vector>

#include "online/ads/advert_service.h"
#include "host/services.h"

namespace sb {

class SimulatedAdvertService : public AdvertService {
public:
    using Clock = std::function<double()>;  // seconds, monotonic
    static constexpr double kLoadDelay = 1.5;

    struct Options {
        bool failLoads = false;
        Clock clock;  // steady real time when empty
    };
    explicit SimulatedAdvertService(Options options);
    SimulatedAdvertService() : SimulatedAdvertService(Options{}) {}

    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<Banner> createBanner(const std::string& unitId, BannerSize size,
                                         BannerPosition position) override;
    void draw(DrawList& list) const override;
    bool takePointer(const Input& input, const Screen& screen) override;

    // What a test or a screenshot wants to know.
    bool interstitialShowing() const;
    bool bannerShowing() const;
    int loadRequests() const { return loadRequests_; }
    const std::vector<std::string>& interstitialUnits() const { return interstitialUnits_; }
    const std::vector<std::string>& bannerUnits() const { return bannerUnits_; }

    class SimInterstitial;
    class SimBanner;

private:
    double now() const;
    Options options_;
    int loadRequests_ = 0;
    std::vector<std::string> interstitialUnits_, bannerUnits_;
    std::vector<std::weak_ptr<SimInterstitial>> interstitials_;
    std::vector<std::weak_ptr<SimBanner>> banners_;
};

// The advert service of a platform: the simulated one on the simulated phones, none on
// the desktop and in the editor.
std::unique_ptr<AdvertService> makeAdvertService(PlatformKind platform, bool failLoads);

}  // namespace sb
