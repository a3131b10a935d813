#pragma once
// Advert service stand-ins that count what the game asks of them.
#include "online/ads/advert_service.h"

namespace sb::test {

struct CountingBanner : Banner {
    int hides = 0, shows = 0;
    void load(const AdRequest&) override {}
    void hide() override { ++hides; }
    void show() override { ++shows; }
};

// Loaded when the test says so; showing uses the loaded advert up.
struct FakeInterstitial : Interstitial {
    bool isLoaded = false;
    int shows = 0, loads = 0;
    void load(const AdRequest&) override { ++loads; }
    bool loaded() const override { return isLoaded; }
    void show() override {
        ++shows;
        isLoaded = false;
    }
};

}  // namespace sb::test
