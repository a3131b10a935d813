/*
 * Models adverts as small states compared with a clock, so nothing runs in the background. The
 * create methods give the caller the owning pointer and keep a weak one; draw and takePointer walk
 * these weak pointers, so an advert its owner has dropped no longer appears or takes presses. Each
 * advert refers back to the service for the time and the options, so the service must outlive any
 * use of its adverts. Drawing and hit testing share bannerRect, which keeps the touch area on the
 * picture.
 */
#include "online/ads/simulated_advert_service.h"

#include <algorithm>
#include <cassert>

#include "frontend/render/draw_list.h"
#include "host/input.h"

namespace sb {

namespace {

// One load of an advert: requested at some time, ready kLoadDelay later unless loads fail.
struct LoadState {
    // A load requested at 10.0 has readyAt 11.5 and counts as ready from that moment on; a failed
    // one never does. The default state, with nothing requested, is not ready either.
    bool requested = false, failed = false;
    double readyAt = 0;
    bool ready(double now) const { return requested && !failed && now >= readyAt; }
};

// The standard banner is 320 x 50 points; on a screen narrower than that it shrinks.
PixelRect bannerRect(int width, int height) {
    // A width of 240 gives scale 0.75 and a 240 x 37.5 banner from edge to edge; a width of 1080
    // keeps 320 x 50 and starts at x = 380.
    const float scale = std::min(1.0f, static_cast<float>(width) / 320.0f);
    const float w = 320 * scale, h = 50 * scale;
    return {(static_cast<float>(width) - w) * 0.5f, static_cast<float>(height) - h, w, h};
}

}  // namespace

class SimulatedAdvertService::SimInterstitial : public Interstitial {
public:
    explicit SimInterstitial(SimulatedAdvertService& service) : service_(service) {}

    void load(const AdRequest&) override {
        ++service_.loadRequests_;
        // Replaces the earlier load, so an interstitial that was ready has to wait out the delay
        // again.
        state_ = {true, service_.options_.failLoads, service_.now() + kLoadDelay};
    }
    bool loaded() const override { return state_.ready(service_.now()); }
    void show() override {
        if (!loaded()) return;
        state_ = {};  // used up: the next show needs a new load
        // Separate from the load state: the advert stays up until takePointer clears this, even if
        // a new load starts meanwhile.
        showing = true;
    }

    bool showing = false;

private:
    SimulatedAdvertService& service_;
    LoadState state_;
};

class SimulatedAdvertService::SimBanner : public Banner {
public:
    explicit SimBanner(SimulatedAdvertService& service) : service_(service) {}

    void load(const AdRequest&) override {
        ++service_.loadRequests_;
        state_ = {true, service_.options_.failLoads, service_.now() + kLoadDelay};
    }
    // Hiding leaves the load alone, so a loaded banner is back at once after show().
    void hide() override { hidden_ = true; }
    void show() override { hidden_ = false; }
    // Like a phone's banner: it appears by itself once loaded, unless it is hidden.
    bool visible() const { return !hidden_ && state_.ready(service_.now()); }

private:
    SimulatedAdvertService& service_;
    LoadState state_;
    bool hidden_ = false;
};

SimulatedAdvertService::SimulatedAdvertService(Options options) : options_(std::move(options)) {
    // Tests the member, because the parameter has already been moved from.
    assert(options_.clock && "the simulated adverts count the session's clock");
}

double SimulatedAdvertService::now() const { return options_.clock(); }

std::shared_ptr<Interstitial> SimulatedAdvertService::createInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<SimInterstitial>(*this);
    interstitials_.push_back(ad);
    interstitialUnits_.push_back(unitId);
    return ad;
}

std::shared_ptr<Banner> SimulatedAdvertService::createBanner(const std::string& unitId, BannerSize,
                                                             BannerPosition) {
    auto ad = std::make_shared<SimBanner>(*this);
    banners_.push_back(ad);
    bannerUnits_.push_back(unitId);
    return ad;
}

bool SimulatedAdvertService::interstitialShowing() const {
    return std::any_of(interstitials_.begin(), interstitials_.end(), [](const auto& w) {
        auto ad = w.lock();
        return ad && ad->showing;
    });
}

bool SimulatedAdvertService::bannerShowing() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const auto& w) {
        auto ad = w.lock();
        return ad && ad->visible();
    });
}

void SimulatedAdvertService::draw(DrawList& list) const {
    const int width = list.camera.width, height = list.camera.height;
    // A frame without an area has nowhere to lay the adverts out.
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    const bool covered = interstitialShowing();
    if (bannerShowing() && !covered) {
        PixelRect r = bannerRect(width, height);
        list.add(ScreenImage{r, nullptr, Color{0.96f, 0.96f, 0.93f, 1}});
        list.add(ScreenImage{{r.x, r.y, r.w, 2}, nullptr, Color{0.55f, 0.55f, 0.5f, 1}});
        list.add(ScreenText{r, "Test advert banner", r.h * 0.36f, Color{0.2f, 0.2f, 0.22f, 1},
                            TextAlign::Center, TextVAlign::Middle});
    }
    if (covered) {
        list.add(ScreenImage{{0, 0, w, h}, nullptr, Color{0.08f, 0.1f, 0.16f, 1}});
        const float card = std::min(w, h) * 0.8f;
        // On an 800 x 600 screen the card is 480 on a side, with its corner at (160, 60).
        PixelRect c{(w - card) * 0.5f, (h - card) * 0.5f, card, card};
        list.add(ScreenImage{c, nullptr, Color{0.93f, 0.62f, 0.2f, 1}});
        list.add(ScreenText{{c.x, c.y, c.w, c.h * 0.6f}, "Test advert", card * 0.12f,
                            Color{0.1f, 0.1f, 0.12f, 1}, TextAlign::Center, TextVAlign::Middle});
        list.add(ScreenText{{c.x, c.y + c.h * 0.6f, c.w, c.h * 0.3f}, "Tap anywhere to close",
                            card * 0.06f, Color{0.1f, 0.1f, 0.12f, 1}, TextAlign::Center, TextVAlign::Middle});
    }
}

// Claims the pointer for as long as an interstitial covers the game, pressed or not. `covering` is
// set before the press clears `showing`, so the closing press is still withheld from the game. One
// press closes all the interstitials that are showing. A banner claims only a press that lands on
// it.
bool SimulatedAdvertService::takePointer(const Input& input, const Screen& screen) {
    bool covering = false;
    for (auto& w : interstitials_)
        if (auto ad = w.lock(); ad && ad->showing) {
            covering = true;
            if (input.pointerDown()) ad->showing = false;  // the tap that closes it is its own
        }
    if (covering) return true;
    if (!bannerShowing() || !input.pointerDown()) return false;
    // Input is y up from the bottom; the banner rectangle is y down from the top.
    PixelRect r = bannerRect(screen.width, screen.height);
    Vec2 p = input.pointerPosition();
    // With a height of 600, a pointer at y = 20 becomes 580, which lies inside a 50-high banner
    // starting at 550.
    float yDown = static_cast<float>(screen.height) - p.y;
    return p.x >= r.x && p.x <= r.x + r.w && yDown >= r.y && yDown <= r.y + r.h;
}

std::unique_ptr<AdvertService> makeAdvertService(PlatformKind platform, bool failLoads,
                                                 SimulatedAdvertService::Clock clock) {
    if (platform != PlatformKind::Android && platform != PlatformKind::IPhone) return nullptr;
    return std::make_unique<SimulatedAdvertService>(SimulatedAdvertService::Options{failLoads, std::move(clock)});
}

}  // namespace sb
