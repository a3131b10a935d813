// The sandbox room as a player on a phone sees it, through the whole program: the
// cross-promotion panel showing a picture served from 127.0.0.1, and the simulated
// interstitial once it has loaded. With STICKBOX_WRITE_DOCS=1 the frames are also saved
// as the documentation's screenshots; otherwise they go to the test's temp folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "ads/ad_controller.h"
#include "ads/load_custom_ad.h"
#include "ads/promo_text.h"
#include "app/run.h"
#include "app/session.h"
#include "support/loopback_server.h"
#include "frontend/sdl/renderer.h"
#include "online/settings/settings.h"
#include "frontend/ui/graphics.h"
#include "frontend/ui/rect_transform.h"

namespace sb {
namespace {

using namespace std::chrono_literals;
constexpr int kWidth = 1280, kHeight = 720;

// The advertised app's picture: sky over a green hill, each half one flat colour so the
// screenshot can be checked where the picture lands.
constexpr std::uint8_t kSky[3] = {90, 170, 235}, kHill[3] = {70, 170, 80};

std::string promoPng() {
    constexpr int w = 97, h = 70;  // the shape of the panel's picture area
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const bool sun = (x - 72) * (x - 72) + (y - 16) * (y - 16) < 81;
            const std::uint8_t* c = y < h / 2 ? kSky : kHill;
            p[0] = sun ? 250 : c[0], p[1] = sun ? 215 : c[1], p[2] = sun ? 60 : c[2], p[3] = 255;
        }
    const auto path = std::filesystem::temp_directory_path() / ("stickbox_promo_" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

class Screenshots : public ::testing::Test {
protected:
    ~Screenshots() override {
        session.reset();
        std::filesystem::remove_all(dataDir);
    }

    void open(const std::string& settingsJson) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / Settings::kFileName, std::ios::binary) << settingsJson;
        Options o;
        o.headless = true;
        o.scene = "SampleScene";
        o.platform = PlatformKind::Android;
        o.dataDir = dataDir.string();
        o.width = kWidth, o.height = kHeight;
        std::vector<std::string> errors;
        session = Session::open(o, errors);
        ASSERT_TRUE(session) << (errors.empty() ? "" : errors.front());
    }
    // Frames at 60 a second, with real time passing (downloads, advert loads), until `done`.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < giveUp) {
            session->world.input.beginFrame();
            if (session->frame(1.0f / 60.0f) != FrameEnd::Continue) return false;
            if (done()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    template <class T> T* find() {
        for (Object* o : session->world.objects())
            if (T* c = o->getComponent<T>()) return c;
        return nullptr;
    }
    // The frame as the program's --screenshot draws it, read back. Only a documentation
    // shot goes into docs/, and only when asked for.
    Image shoot(const char* name, bool forDocs = true) {
        const char* write = std::getenv("STICKBOX_WRITE_DOCS");
        const bool docs = forDocs && write && std::string(write) == "1";
        const std::filesystem::path path = docs ? std::filesystem::path(STICKBOX_DOCS_DIR) / "screenshots" / name
                                                : std::filesystem::path(::testing::TempDir()) / name;
        EXPECT_TRUE(renderScreenshot(session->world, session->drawer, kWidth, kHeight, path.string()));
        std::printf("  screenshot: %s\n", path.c_str());
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        Image img;
        if (!rgba) return img;
        img.width = rgba->w, img.height = rgba->h;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                auto* p = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                img.pixels.push_back({p[0], p[1], p[2], p[3]});
            }
        SDL_FreeSurface(rgba);
        return img;
    }

    std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
        ("stickbox_shots_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Session> session;
};

bool near(Rgba8 p, const std::uint8_t (&c)[3]) {
    return std::abs(p.r - c[0]) < 10 && std::abs(p.g - c[1]) < 10 && std::abs(p.b - c[2]) < 10;
}

TEST_F(Screenshots, ThePanelShowsThePictureServedFromLoopback) {
    test::LoopbackServer server;
    server.answer("/promo.png", {200, promoPng()});
    test::PromoText list;
    list.weight = {"100", "0", "0", "0", "0"};
    list.picture.fill(server.url("/promo.png"));
    server.answer("/newAndroidAds.txt", {200, list.text()});
    open(R"({"allowLoopbackHttp": true, "promoListAndroid": ")" + server.url("/newAndroidAds.txt") + "\"}");
    ASSERT_TRUE(session);
    LoadCustomAd* panel = find<LoadCustomAd>();
    ASSERT_NE(panel, nullptr) << "the sandbox room has its panel";
    EXPECT_FALSE(panel->getComponent<UiImage>()->enabled()) << "hidden until the picture arrives";
    ASSERT_TRUE(runUntil([&] { return panel->loadedImg(); })) << "the picture never arrived";
    ASSERT_EQ(server.paths(), (std::vector<std::string>{"/newAndroidAds.txt", "/promo.png"}));

    ScreenRect r;  // bottom-left screen pixels, y up
    const Screen screen = session->world.screen;
    session->world.screen = {kWidth, kHeight};
    ASSERT_TRUE(screenRectOf(panel->object(), r));
    session->world.screen = screen;
    const Image img = shoot("promo_panel.png");
    ASSERT_EQ(img.width, kWidth);
    auto at = [&](float fx, float fy) {  // a point of the picture, fractions from its top left
        const int x = static_cast<int>(r.x + fx * r.w), y = static_cast<int>(r.y + (1 - fy) * r.h);
        return img.at(x, kHeight - 1 - y);
    };
    EXPECT_TRUE(near(at(0.2f, 0.25f), kSky)) << "sky in the top half";
    EXPECT_TRUE(near(at(0.5f, 0.75f), kHill)) << "hill in the bottom half";
    EXPECT_FALSE(near(at(0.5f, 1.2f), kHill)) << "nothing of it below the panel";
}

TEST_F(Screenshots, TheSimulatedInterstitialCoversTheRoomOnceLoaded) {
    open("{}");
    ASSERT_TRUE(session);
    adController* ads = find<adController>();
    ASSERT_NE(ads, nullptr);
    const Image before = shoot("ad_interstitial_before.png", false);
    ASSERT_EQ(before.width, kWidth);
    // The simulated service loads after a delay of the session's clock; then the call shows it.
    ASSERT_TRUE(runUntil([&] { return session->world.time.unscaledTime() > 2; }));
    ads->showInit();
    const Image img = shoot("ad_interstitial.png");
    ASSERT_EQ(img.width, kWidth);
    constexpr std::uint8_t kBackdrop[3] = {20, 26, 41};  // the placeholder's full-screen backdrop
    EXPECT_FALSE(near(before.at(640, 360), kBackdrop));
    EXPECT_TRUE(near(img.at(4, 4), kBackdrop));
    EXPECT_TRUE(near(img.at(kWidth - 5, kHeight / 2), kBackdrop));
}

}  // namespace
}  // namespace sb
