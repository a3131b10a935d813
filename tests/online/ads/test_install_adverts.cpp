// The advert service in the front end: drawn above the screen UI, and ahead of the UI for
// the pointer while a full-screen advert is up.
#include <gtest/gtest.h>

#include "online/ads/advert_service.h"
#include "online/ads/install_adverts.h"
#include "online/ads/simulated_advert_service.h"
#include "frontend/render/draw_list.h"
#include "host/host_types.h"
#include "frontend/render/frame_drawer.h"
#include "host/world.h"

namespace sb {
namespace {

// Follows one interstitial from load to closing tap, to show where installing the adverts places
// them in a world's drawing and pointer handling. The stub UI layer and pointer hook are in place
// before the install, and the advert must then draw after that layer and be asked before that
// hook. With no service set, the install must leave the hook unset and the draw list empty.
TEST(InstallAdverts, TheAdvertDrawsOverTheUiAndTakesThePointerFirst) {
    registerHostTypes(types());
    World world;
    world.screen = {640, 480};
    FrameDrawer drawer;
    world.services.drawing = &drawer;
    int uiAsked = 0;
    // Counts its calls and answers false, so a true from the installed hook can come only from the
    // advert.
    world.hooks.uiPointer = [&](World&) { return ++uiAsked, false; };
    const Color uiTint{0.1f, 0.9f, 0.1f, 1};
    drawer.addScreenLayer([&](World&, DrawList& l) { l.add(ScreenImage{{0, 0, 50, 50}, nullptr, uiTint, false, false, false, {}}); });

    double now = 0;
    SimulatedAdvertService ads({false, [&] { return now; }});
    world.services.adverts = &ads;
    installAdverts(world);
    auto ad = ads.createInterstitial("unit");
    ad->load(AdRequest{});
    // The service reads this variable through its clock, so the load finishes without any real
    // waiting.
    now = 5;
    ad->show();

    DrawList list;
    drawer.fill(world, list);
    ASSERT_GE(list.images().size(), 2u);
    EXPECT_EQ(list.images().front().tint, uiTint) << "the UI first";
    EXPECT_EQ(list.images()[1].rect.w, 640) << "then the full-screen advert over it";

    world.input.pressPointer({10, 10});
    EXPECT_TRUE(world.hooks.uiPointer(world));
    EXPECT_EQ(uiAsked, 0) << "the tap that closes the advert is not the UI's";
    EXPECT_FALSE(ads.interstitialShowing());
    // Starts a new frame so the second press is a separate one; with the advert closed it reaches
    // the stub, which makes the count 1.
    world.input.beginFrame();
    world.input.pressPointer({10, 10});
    EXPECT_FALSE(world.hooks.uiPointer(world));
    EXPECT_EQ(uiAsked, 1);
}

TEST(InstallAdverts, WithoutAServiceNothingChanges) {
    World world;
    FrameDrawer drawer;
    world.services.drawing = &drawer;
    installAdverts(world);
    EXPECT_FALSE(world.hooks.uiPointer);
    DrawList list;
    drawer.fill(world, list);
    EXPECT_TRUE(list.images().empty());
}

}  // namespace
}  // namespace sb
