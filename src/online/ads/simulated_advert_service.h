#pragma once
// A stand-in advert service for the simulated phone platforms, so the advert rule can be
// seen and tested on the desktop. Loads finish after a fixed delay on the clock it is
// given, or fail when the settings say so. The program gives it the session's own unscaled
// clock (a phone's service does not slow down with the game; a headless run counts its
// frames at 60 Hz), never the wall clock, so a run with the same seed and script shows the
// same adverts on any machine. A shown interstitial covers the screen until the next
// press; a loaded banner is drawn at the bottom while it is not hidden.
#include <functional>
#include <memory>
#include <vector>

#include "online/ads/advert_service.h"
#include "host/services.h"

namespace sb {

class SimulatedAdvertService : public AdvertService {
public:
    using Clock = std::function<double()>;  // seconds, never going back
    static constexpr double kLoadDelay = 1.5;

    struct Options {
        bool failLoads = false;
        Clock clock;  // required
    };
    explicit SimulatedAdvertService(Options options);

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

// The advert service of a platform: the simulated one on the simulated phones, counting
// `clock`; none on the desktop and in the editor.
std::unique_ptr<AdvertService> makeAdvertService(PlatformKind platform, bool failLoads,
                                                 SimulatedAdvertService::Clock clock);

}  // namespace sb
