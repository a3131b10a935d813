// The cross-promotion panel end to end, against a list and pictures served on 127.0.0.1.
#include "ads/load_custom_ad.h"

#include <thread>

#include "ads/ad_fixture.h"
#include "ads/promo_text.h"
#include "support/loopback_server.h"
#include "online/http/png_fixture.h"
#include "frontend/frontend_types.h"
#include "frontend/sdl/renderer.h"
#include "frontend/ui/graphics.h"

namespace sb {
namespace {

using namespace std::chrono_literals;

// The scene controller as the panel meets it: its `globalGame`, read by the registered
// field. A stand-in, registered under the real name only where this test program has not
// registered the real scene controller.
struct StandInDisplay : Component {
    std::string globalGame;
};

// Runs for every test, while the registered types outlive a single one; the lookup keeps "display"
// from being registered twice.
void registerStandIns() {
    registerFrontendTypes(types());
    if (!types().find("display")) types().add<StandInDisplay>("display").field("globalGame", &StandInDisplay::globalGame);
}

// A test sets up settings, list and platform first, then calls addPanel() and runUntilSettled(),
// and checks the panel and the server's request log. The panel reads its surroundings once frames
// run, so later changes to them may come too late.
class PanelTest : public test::AdTest {
protected:
    PanelTest() {
        registerStandIns();
        camera->addComponent("display");
        setOwnStore("https://store.example/stickbox");
        // The widths 5, 6 and 7 tell the pictures apart, so a test can see which entry was shown.
        // Nothing is served for entries 4 and 5.
        server.answer("/1.png", {200, test::makePng(5, 4)});
        server.answer("/2.png", {200, test::makePng(6, 4)});
        server.answer("/3.png", {200, test::makePng(7, 4)});
        list.picture = {server.url("/1.png"), server.url("/2.png"), server.url("/3.png"), server.url("/4.png"),
                        server.url("/5.png")};
        // Entry 1 has all 100 points, so every draw from 0 to 99 lands on it and the tests do not
        // depend on chance.
        list.weight = {"100", "0", "0", "0", "0"};
    }

    // Takes the camera's last component to be the scene controller and writes its field through
    // the registration. The cast is valid only while "globalGame" is registered as a std::string.
    void setOwnStore(const std::string& address) {
        Component* d = camera->components().back();
        *static_cast<std::string*>(d->type().field("globalGame")->address(*d)) = address;
    }
    void useLoopbackSettings() {
        writeSettings(R"({"allowLoopbackHttp": true, "promoListAndroid": ")" + server.url("/newAndroidAds.txt") +
                      R"(", "promoListIos": ")" + server.url("/newIosAds.txt") + "\"}");
    }
    // Both paths answer with the same text, so the platform changes only which path is requested.
    void serveList(const std::string& text) {
        server.answer("/newAndroidAds.txt", {200, text});
        server.answer("/newIosAds.txt", {200, text});
    }

    // The panel as a scene holds it: caption and own image off, the frame inactive.
    LoadCustomAd* addPanel() {
        // May be called repeatedly in one test: the members then point at the newest panel, while
        // the earlier ones stay in the world.
        Object* canvas = world.createObject("Canvas");
        Object* panelObject = world.createObject("customAd", canvas);
        textObject = world.createObject("text", panelObject);
        frame = world.createObject("okvir", panelObject);
        frame->setActive(false);
        textObject->addComponent<UiText>()->setEnabled(false);
        auto* image = panelObject->addComponent<UiImage>();
        image->setEnabled(false);
        panel = panelObject->addComponent<LoadCustomAd>();
        panel->imageToDisplay = image;
        panel->text = textObject;
        panel->okvir = frame;
        // Records the address instead of opening it, and reports success. It captures the fixture,
        // which therefore has to outlive any tap.
        panel->openAddress = [this](std::string_view a) {
            opened.emplace_back(a);
            return true;
        };
        return panel;
    }
    // Frames at 60 a second of real time until the panel has no download running.
    void runUntilSettled() {
        // The panel starts its download in a frame. Without this one, downloading() could still be
        // false and the loop would end before anything had begun.
        frames(1);
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (panel->downloading() && std::chrono::steady_clock::now() < giveUp) {
            frames(1);
            // The server answers in real time, so the loop has to let some pass between frames
            // instead of spinning.
            std::this_thread::sleep_for(2ms);
        }
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_FALSE(panel->downloading()) << "downloads still running after 10 s";
    }
    // Not the opposite of expectHidden(): a panel with only some of its parts switched on fails
    // both.
    bool shown() const {
        return panel->loadedImg() && frame->activeSelf() && textObject->getComponent<UiText>()->enabled() &&
               panel->getComponent<UiImage>()->enabled();
    }
    // Usable only while no tap has opened an address in the test, since it expects `opened` to be
    // empty.
    void expectHidden() {
        EXPECT_FALSE(panel->loadedImg());
        EXPECT_FALSE(frame->activeSelf());
        EXPECT_FALSE(textObject->getComponent<UiText>()->enabled());
        EXPECT_FALSE(panel->getComponent<UiImage>()->enabled());
        EXPECT_EQ(panel->picture(), nullptr);
        EXPECT_EQ(panel->imageToDisplay.get()->picture(), nullptr);
        panel->onPictureUrlClick();
        EXPECT_TRUE(opened.empty()) << "a tap on a hidden panel opens nothing";
    }

    test::LoopbackServer server;
    test::PromoText list;
    LoadCustomAd* panel = nullptr;
    Object *textObject = nullptr, *frame = nullptr;
    std::vector<std::string> opened;
};

TEST_F(PanelTest, AGoodListShowsTheDrawnPictureAndATapOpensItsStorePage) {
    useLoopbackSettings();
    serveList(list.text());
    world.services.platform = PlatformKind::Android;
    addPanel();
    frames(1);
    panel->onPictureUrlClick();
    EXPECT_TRUE(opened.empty()) << "taps do nothing until the picture is shown";

    runUntilSettled();
    ASSERT_TRUE(shown());
    ASSERT_NE(panel->picture(), nullptr);
    EXPECT_EQ(panel->picture()->width, 5);
    EXPECT_EQ(panel->picture()->height, 4);
    // The last column of the last row: red and green are expected to equal x and y, so swapped
    // axes or a cut-off picture would fail.
    EXPECT_EQ(panel->picture()->at(4, 3), (Rgba8{4, 3, 200, 255}));
    // Compares pointers: the image has to hold the very same picture object, not an equal copy.
    EXPECT_EQ(panel->imageToDisplay.get()->picture(), panel->picture()) << "the image shows what was downloaded";
    EXPECT_EQ(panel->pressUrl(), "https://store.example/app1");
    panel->onPictureUrlClick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app1"});

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u) << "one list request, one picture request";
    EXPECT_EQ(seen[0].path, "/newAndroidAds.txt");
    // The line break is part of the search, so the header must end right after the user agent.
    EXPECT_NE(seen[0].rawHeaders.find(std::string(LoadCustomAd::kUserAgent) + "\r\n"), std::string::npos)
        << seen[0].rawHeaders;
    EXPECT_EQ(seen[1].path, "/1.png");
    EXPECT_EQ(seen[1].rawHeaders.find("Mozilla"), std::string::npos) << "the picture request has no extra header";
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(PanelTest, TheIPhoneReadsTheIosListEveryOtherPlatformTheAndroidOne) {
    useLoopbackSettings();
    serveList(list.text());
    struct Case {
        PlatformKind platform;
        const char* path;
    } cases[] = {
        {PlatformKind::IPhone, "/newIosAds.txt"},
        {PlatformKind::Android, "/newAndroidAds.txt"},
        {PlatformKind::Desktop, "/newAndroidAds.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platformName(c.platform));
        // The server's log runs on through all cases, so index `before` is the first request of
        // this one.
        std::size_t before = server.requests().size();
        world.services.platform = c.platform;
        addPanel();
        runUntilSettled();
        EXPECT_TRUE(shown());
        ASSERT_GT(server.requests().size(), before);
        EXPECT_EQ(server.requests()[before].path, c.path);
    }
}

TEST_F(PanelTest, ThisGamesOwnEntryIsSkippedForItsFallback) {
    useLoopbackSettings();
    // The same address as the constructor's setOwnStore(). The draw still lands on entry 1, and
    // its fallback, entry 2, is taken although its weight is 0.
    list.store[0] = "https://store.example/stickbox";  // entry 1 is this game
    serveList(list.text());
    addPanel();
    runUntilSettled();
    ASSERT_TRUE(shown());
    EXPECT_EQ(server.paths().back(), "/2.png");
    EXPECT_EQ(panel->pressUrl(), "https://store.example/app2");
    EXPECT_EQ(panel->picture()->width, 6);
}

TEST_F(PanelTest, AnyFailureLeavesThePanelHidden) {
    // Served with status 200, so the refusal has to come from decoding the bytes, not from the
    // answer's status.
    server.answer("/html.png", {200, "<html>a picture, honestly</html>"});
    // Only the header claims 5000 x 5000; the picture behind it is 4 x 4.
    server.answer("/huge.png", {200, test::withHeaderSize(test::makePng(4, 4), 5000, 5000)});
    // Changes a copy, so each case has exactly one flaw and the fixture's list stays good for the
    // next.
    auto listWith = [&](auto change) {
        test::PromoText l = list;
        change(l);
        return l.text();
    };
    std::string noMarker = list.text();
    noMarker.erase(noMarker.find("END4!!!"), 7);
    const std::string listPath = "/newAndroidAds.txt";
    // `requested` shows how far the panel gets: a flaw in the list stops it after one request, a
    // flaw in a served picture after two. An empty `text` stands for a 404 answer.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> requested;
    } cases[] = {
        {"a list that is not there", "", {listPath}},
        {"a list without a marker", noMarker, {listPath}},
        {"a bad weight", listWith([](test::PromoText& l) { l.weight[1] = "ten"; }), {listPath}},
        {"weights summing to 0", listWith([](test::PromoText& l) { l.weight[0] = "0"; }), {listPath}},
        {"a picture that is not there",
         listWith([&](test::PromoText& l) { l.picture[0] = server.url("/nothing.png"); }), {listPath, "/nothing.png"}},
        {"a picture that is not an image",
         listWith([&](test::PromoText& l) { l.picture[0] = server.url("/html.png"); }), {listPath, "/html.png"}},
        {"a picture claiming 5000 x 5000",
         listWith([&](test::PromoText& l) { l.picture[0] = server.url("/huge.png"); }), {listPath, "/huge.png"}},
        // Refused before anything is contacted.
        {"a picture on plain http elsewhere",
         listWith([](test::PromoText& l) { l.picture[0] = "http://192.0.2.7/1.png"; }), {listPath}},
        {"a picture from a file", listWith([](test::PromoText& l) { l.picture[0] = "file:///etc/hostname"; }),
         {listPath}},
    };
    useLoopbackSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text.empty()) server.answer(listPath, {404, "gone"});
        else serveList(c.text);
        std::size_t before = server.requests().size();
        addPanel();
        runUntilSettled();
        expectHidden();
        std::vector<std::string> paths = server.paths();
        // Comparing everything from `before` to the end catches extra requests as well as missing
        // ones.
        EXPECT_EQ(std::vector<std::string>(paths.begin() + static_cast<long>(before), paths.end()), c.requested);
    }
}

TEST_F(PanelTest, APanelRemovedWhileDownloadingTakesItsDownloadWithIt) {
    useLoopbackSettings();
    test::Answer slow{200, list.text()};
    // Long enough for the list to be still on its way after two frames, which the ASSERT below
    // confirms.
    slow.delay = 300ms;
    server.answer("/newAndroidAds.txt", slow);
    addPanel();
    frames(2);
    ASSERT_TRUE(panel->downloading());
    // Removes the whole object, so `panel` must not be used from here on; the checks go through
    // the world and the server.
    world.destroy(&panel->object());
    frames(2);
    // Longer than the 300 ms delay, so the answer has been sent by the time the last two frames
    // run. If the removed panel still took it, a picture request or a fault would follow.
    std::this_thread::sleep_for(400ms);  // the answer arrives with nobody left to take it
    frames(2);
    EXPECT_EQ(world.faults.total(), 0);
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/newAndroidAds.txt"}) << "no picture is asked for";
}

TEST_F(PanelTest, WithoutAListAddressNothingIsRequested) {
    // No settings file at all, settings without a list address, and settings that do not parse:
    // each has to leave the panel idle.
    for (const char* settings : {"", R"({"allowLoopbackHttp": true})", "{ broken"}) {
        SCOPED_TRACE(settings);
        if (*settings) writeSettings(settings);
        addPanel();
        runUntilSettled();
        expectHidden();
    }
    // Checked once after the loop, so it covers all three cases.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PanelTest, PlainHttpListsAreRefusedUnlessTheSettingsAllowLoopback) {
    // Unlike useLoopbackSettings(), this leaves out allowLoopbackHttp.
    writeSettings(R"({"promoListAndroid": ")" + server.url("/newAndroidAds.txt") + "\"}");
    // The list is served all the same, so a request would succeed. The empty log then shows that
    // the address was refused before any contact, not that a download failed.
    serveList(list.text());
    addPanel();
    runUntilSettled();
    expectHidden();
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace sb
