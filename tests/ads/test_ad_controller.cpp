// The advert controller: what it creates on each platform, showing a loaded interstitial,
// the delayed reload in game time, and failed loads.
#include "ads/ad_controller.h"

#include "ads/ad_fixture.h"
#include "online/ads/advert_service.h"

namespace sb {
namespace {

using test::AdTest;

// The two Android units differ, so a mix-up of interstitial and banner shows there. Both iOS
// entries hold the same string, so on the iPhone it would not.
constexpr const char* kUnits = R"({
    "adInterstitialAndroid": "android/interstitial", "adBannerAndroid": "android/banner",
    "adInterstitialIos": "ios/unit", "adBannerIos": "ios/unit"
})";

// Each test writes the settings, picks the platform and installs the simulated service before
// addController(), because the controller decides what to create from all three within the frame
// run there.
class AdControllerTest : public AdTest {
protected:
    adController* addController() {
        auto* c = camera->addComponent<adController>();
        frames(1);  // before the first frame: creation and the first requests
        return c;
    }
};

TEST_F(AdControllerTest, ThePhonesGetTheirOwnUnitsAndOtherPlatformsNothing) {
    struct Case {
        PlatformKind platform;
        bool adverts;
        const char* interstitial;
        const char* banner;
    } cases[] = {
        {PlatformKind::Android, true, "android/interstitial", "android/banner"},
        {PlatformKind::IPhone, true, "ios/unit", "ios/unit"},
        {PlatformKind::Desktop, false, "", ""},
        {PlatformKind::Editor, false, "", ""},
    };
    writeSettings(kUnits);
    for (const Case& c : cases) {
        SCOPED_TRACE(platformName(c.platform));
        world.services.platform = c.platform;
        // Installed anew for each case so that loadRequests() counts from zero: the second phone
        // expects 2 again, and Desktop after it expects 0.
        SimulatedAdvertService& ads = useSimulatedAdverts();
        adController* ctl = addController();
        EXPECT_EQ(ctl->canContinue, c.adverts);
        EXPECT_EQ(ctl->interstitial != nullptr, c.adverts);
        EXPECT_EQ(ctl->bannerView != nullptr, c.adverts);
        if (c.adverts) {
            EXPECT_EQ(ads.interstitialUnits(), std::vector<std::string>{c.interstitial});
            EXPECT_EQ(ads.bannerUnits(), std::vector<std::string>{c.banner});
            EXPECT_EQ(ads.loadRequests(), 2) << "one interstitial and one banner request";
        } else {
            EXPECT_EQ(ads.loadRequests(), 0);
            // With both pointers null the operations still have to be harmless. The request count
            // must stay at 0, and the fault total after the loop covers these calls too.
            ctl->showInit();
            ctl->loadNewAd();
            ctl->HideBanner();
            ctl->ShowBanner();
            EXPECT_EQ(ads.loadRequests(), 0);
        }
        // The next case adds another controller to the same camera, so this one is removed and a
        // frame run first.
        world.destroy(ctl);
        frames(1);
    }
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(AdControllerTest, WithoutABannerUnitThereIsNoBanner) {
    writeSettings(R"({"adInterstitialAndroid": "android/interstitial"})");
    world.services.platform = PlatformKind::Android;
    SimulatedAdvertService& ads = useSimulatedAdverts();
    adController* ctl = addController();
    EXPECT_NE(ctl->interstitial, nullptr);
    // A missing unit leaves out only its own half: the interstitial above is created as usual.
    EXPECT_EQ(ctl->bannerView, nullptr);
    EXPECT_TRUE(ads.bannerUnits().empty());
    ctl->HideBanner();  // nothing to hide, and no fault
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(AdControllerTest, AShownInterstitialIsReloadedTwoSecondsOfGameTimeLater) {
    writeSettings(kUnits);
    world.services.platform = PlatformKind::Android;
    SimulatedAdvertService& ads = useSimulatedAdverts();
    adController* ctl = addController();
    // Taken after the first frame, so it already includes the requests made at creation; the later
    // checks count from here.
    const int initialLoads = ads.loadRequests();

    ctl->showInit();  // not loaded yet: nothing, and no reload is armed
    EXPECT_FALSE(ads.interstitialShowing());
    // 180 frames are 3 s, longer than the 2 s delay, so a reload armed by the call above would
    // have shown up in the count.
    frames(180);
    EXPECT_EQ(ads.loadRequests(), initialLoads);

    // Loading is timed on this clock, so moving it on by kLoadDelay completes the load without
    // real waiting.
    clock += SimulatedAdvertService::kLoadDelay;
    ASSERT_TRUE(ctl->interstitialLoaded());
    // Set before showInit() so that the whole wait runs at half speed: 2 s of game time then take
    // 240 frames.
    world.time.setTimeScale(0.5f);  // the reload waits for game time, so twice as long
    ctl->showInit();
    EXPECT_TRUE(ads.interstitialShowing());
    frames(230);  // 3.83 s real, 1.92 s of game time
    EXPECT_EQ(ads.loadRequests(), initialLoads);
    // 250 frames since the show, 2.08 s of game time: ten frames past the threshold, where the
    // check above stood ten frames short of it.
    frames(20);   // past 2 s of game time
    EXPECT_EQ(ads.loadRequests(), initialLoads + 1);
    // Another 5 s of game time at half speed, enough for two more reloads if the delay repeated
    // itself.
    frames(600);
    EXPECT_EQ(ads.loadRequests(), initialLoads + 1) << "one reload per show";

    clock += SimulatedAdvertService::kLoadDelay;
    EXPECT_TRUE(ctl->interstitialLoaded()) << "the reload loads the same interstitial again";
}

TEST_F(AdControllerTest, FailedLoadsAreNotRetriedAndNothingIsShown) {
    writeSettings(kUnits);
    world.services.platform = PlatformKind::IPhone;
    SimulatedAdvertService& ads = useSimulatedAdverts(/*failLoads=*/true);
    adController* ctl = addController();
    // A minute on the clock and 2 s of frames give a retry ample time to happen. The count at the
    // end must still be the two requests made at creation, and showInit() on a failed load must
    // not add a reload.
    clock += 60;
    frames(120);
    EXPECT_FALSE(ctl->interstitialLoaded());
    ctl->showInit();
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(ads.bannerShowing());
    EXPECT_EQ(ads.loadRequests(), 2);
}

TEST_F(AdControllerTest, BannerOperationsHideAndShowTheBanner) {
    writeSettings(kUnits);
    world.services.platform = PlatformKind::Android;
    SimulatedAdvertService& ads = useSimulatedAdverts();
    adController* ctl = addController();
    clock += SimulatedAdvertService::kLoadDelay;
    // The banner appears by itself once loaded; ShowBanner() is only needed after HideBanner().
    EXPECT_TRUE(ads.bannerShowing());
    ctl->HideBanner();
    EXPECT_FALSE(ads.bannerShowing());
    ctl->ShowBanner();
    EXPECT_TRUE(ads.bannerShowing());
}

TEST_F(AdControllerTest, APhoneWithoutAnAdvertServiceRunsWithoutAdverts) {
    writeSettings(kUnits);
    world.services.platform = PlatformKind::Android;  // and services.adverts left empty
    adController* ctl = addController();
    // The platform alone is not enough: canContinue also needs a service to be present.
    EXPECT_FALSE(ctl->canContinue);
    EXPECT_EQ(ctl->interstitial, nullptr);
    ctl->showInit();
    ctl->ShowBanner();
    EXPECT_FALSE(ctl->interstitialLoaded());
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(AdControllerTest, TheSceneControllersShowAdReachesItByItsOperations) {
    // display::showAd() calls "showInit" then "loadNewAd" through the registration.
    const TypeInfo* type = types().find("adController");
    ASSERT_NE(type, nullptr);
    // The operations are looked up by string, so a renamed registration would still compile and
    // only this check would notice it.
    for (const char* op : {"showInit", "loadNewAd", "HideBanner", "ShowBanner"})
        EXPECT_NE(type->operation(op), nullptr) << op;
    writeSettings(kUnits);
    world.services.platform = PlatformKind::Android;
    SimulatedAdvertService& ads = useSimulatedAdverts();
    adController* ctl = addController();
    clock += SimulatedAdvertService::kLoadDelay;
    type->operation("showInit")->call(*ctl);
    type->operation("loadNewAd")->call(*ctl);
    EXPECT_TRUE(ads.interstitialShowing());
    // Two requests at creation plus one from loadNewAd(). No frame runs after the show, so its
    // delayed reload adds nothing yet.
    EXPECT_EQ(ads.loadRequests(), 3);
    EXPECT_EQ(findAdController(world), ctl);
}

}  // namespace
}  // namespace sb
