// The simulated advert service: loads that take time on their clock or fail, a full-screen
// interstitial that closes on a tap, and a banner at the bottom.
#include <gtest/gtest.h>

#include "online/ads/simulated_advert_service.h"
#include "frontend/render/draw_list.h"
#include "host/input.h"

namespace sb {
namespace {

// Drives the simulated service with a clock that moves only when a test adds to it, so load delays
// pass without waiting. Each advert test asks for a load, steps the clock past the delay, and then
// looks at what the service draws and whether it claims the pointer. The clock function keeps a
// pointer to its FakeClock, so the clock must outlive the service; the tests declare it first for
// that reason.
struct FakeClock {
    double now = 100;
    SimulatedAdvertService::Clock fn() {
        return [this] { return now; };
    }
};

TEST(SimulatedAdverts, LoadsTakeTheirDelayOrFail) {
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "working");
        FakeClock clock;
        SimulatedAdvertService service({fail, clock.fn()});
        auto ad = service.createInterstitial("unit");
        EXPECT_FALSE(ad->loaded()) << "nothing is loaded before a load is asked for";
        ad->load(AdRequest{});
        // Brackets the delay: 0.01 short of it nothing is loaded, and 0.02 more puts the clock
        // 0.01 past it. The margins keep rounding from deciding the result.
        clock.now += SimulatedAdvertService::kLoadDelay - 0.01;
        EXPECT_FALSE(ad->loaded());
        clock.now += 0.02;
        EXPECT_EQ(ad->loaded(), !fail);
        // A long wait must change neither outcome: a loaded advert does not expire and a failed
        // load does not come good.
        clock.now += 1000;
        EXPECT_EQ(ad->loaded(), !fail);
        // On the failing pass this shows an advert that never loaded, which must leave the screen
        // free.
        ad->show();
        EXPECT_EQ(service.interstitialShowing(), !fail);
        EXPECT_FALSE(ad->loaded()) << "a shown advert is used up";
    }
}

TEST(SimulatedAdverts, TheInterstitialCoversTheScreenUntilATap) {
    FakeClock clock;
    SimulatedAdvertService service({false, clock.fn()});
    auto ad = service.createInterstitial("unit");
    ad->load(AdRequest{});
    clock.now += 2;
    ad->show();
    ad->load(AdRequest{});  // the next one loads while this one shows

    DrawList list;
    list.camera.width = 800, list.camera.height = 600;
    service.draw(list);
    ASSERT_FALSE(list.images().empty());
    const PixelRect& r = list.images().front().rect;
    EXPECT_EQ(r.w, 800);
    EXPECT_EQ(r.h, 600);
    EXPECT_EQ(list.images().front().tint.a, 1) << "the placeholder hides the game";

    Screen screen{800, 600};
    Input input;
    EXPECT_TRUE(service.takePointer(input, screen)) << "the game gets no pointer under it";
    EXPECT_TRUE(service.interstitialShowing());
    input.pressPointer({400, 300});
    EXPECT_TRUE(service.takePointer(input, screen)) << "the closing tap is the advert's too";
    EXPECT_FALSE(service.interstitialShowing());
    // The closing press belongs to the earlier frame. The load asked for while the advert was up
    // must not put a second one on screen by itself.
    input.beginFrame();
    EXPECT_FALSE(service.takePointer(input, screen));
    // The list still holds the images of the first draw, so it has to be emptied before the check
    // below means anything.
    list.reset();
    service.draw(list);
    EXPECT_TRUE(list.images().empty());
}

TEST(SimulatedAdverts, TheBannerSitsAtTheBottomOnceLoadedAndNotHidden) {
    FakeClock clock;
    SimulatedAdvertService service({false, clock.fn()});
    auto banner = service.createBanner("unit", BannerSize::Standard, BannerPosition::Bottom);
    banner->load(AdRequest{});
    EXPECT_FALSE(service.bannerShowing());
    clock.now += 2;
    EXPECT_TRUE(service.bannerShowing());

    DrawList list;
    list.camera.width = 1280, list.camera.height = 720;
    service.draw(list);
    ASSERT_FALSE(list.images().empty());
    const PixelRect& r = list.images().front().rect;
    // Draw rectangles count y down from the top, so the bottom edge is y + h = 720; the pointer
    // positions below count y up. At 320 wide and centred on 640, the banner runs from x = 480 to
    // 800.
    EXPECT_FLOAT_EQ(r.y + r.h, 720) << "docked at the bottom edge";
    EXPECT_FLOAT_EQ(r.x + r.w / 2, 640) << "centred";
    EXPECT_FLOAT_EQ(r.w, 320);

    Input input;
    input.pressPointer({640, 20});  // y up: just above the bottom edge, on the banner
    EXPECT_TRUE(service.takePointer(input, Screen{1280, 720}));
    input.beginFrame();
    input.pressPointer({640, 400});
    EXPECT_FALSE(service.takePointer(input, Screen{1280, 720})) << "presses elsewhere are the game's";

    banner->hide();
    EXPECT_FALSE(service.bannerShowing());
    list.reset();
    service.draw(list);
    EXPECT_TRUE(list.images().empty());
    // No second load is asked for: hiding keeps the loaded banner, and showing brings it back.
    banner->show();
    EXPECT_TRUE(service.bannerShowing());
}

TEST(SimulatedAdverts, OnlyTheSimulatedPhonesHaveAService) {
    FakeClock clock;
    EXPECT_EQ(makeAdvertService(PlatformKind::Desktop, false, clock.fn()), nullptr);
    EXPECT_EQ(makeAdvertService(PlatformKind::Editor, false, clock.fn()), nullptr);
    EXPECT_NE(makeAdvertService(PlatformKind::Android, false, clock.fn()), nullptr);
    EXPECT_NE(makeAdvertService(PlatformKind::IPhone, true, clock.fn()), nullptr);
}

}  // namespace
}  // namespace sb
