// The scene controller: background at creation, figures collected at scene start, the
// nearest torso, launcher buttons, advert pacing and the advert call; the tables later
// families read, empty in the shipped sandbox, fault when read past their end.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "game_fixture.h"
#include "ads/ad_controller.h"
#include "online/ads/simulated_advert_service.h"
#include "host/store.h"
#include "scene/entry.h"

namespace sb::test {

class DisplayTest : public GameTest {
protected:
    DisplayTest() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store.emplace(dir);
    }
    ~DisplayTest() override { std::filesystem::remove_all(dir); }

    static std::vector<bool> shown(const std::vector<ObjectRef>& table) {
        std::vector<bool> out;
        for (const ObjectRef& o : table) out.push_back(o->activeSelf());
        return out;
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stickbox-display-test-" + std::to_string(::getpid()));
    std::optional<Store> store;
};

TEST_F(DisplayTest, StoredBackgroundShowsOneBackdropAndOneWallSet) {
    const Color navy{0.2431373f, 0.282353f, 0.4156863f, 1}, teal{0.3015308f, 0.8301887f, 0.7526523f, 1};
    const Color untouched{0.5f, 0.5f, 0.5f, 0.5f};
    struct Case {
        const char* what;
        bool haveStore;
        std::optional<int> stored;
        std::vector<bool> expected;
        Color tint;
    };
    const Case cases[] = {
        {"no store", false, std::nullopt, {true, false, false}, navy},
        {"nothing stored", true, std::nullopt, {true, false, false}, navy},
        {"1", true, 1, {true, false, false}, navy},
        {"2", true, 2, {false, true, false}, teal},
        {"3", true, 3, {false, false, true}, navy},
        {"0", true, 0, {true, true, true}, untouched},  // unknown choices leave the scene as made
        {"4", true, 4, {true, true, true}, untouched},
        {"-1", true, -1, {true, true, true}, untouched},
    };
    for (const Case& c : cases) {
        store.emplace(dir);  // a fresh, empty store
        if (c.stored) store->setInt("bg", *c.stored);
        world.services.store = c.haveStore ? &*store : nullptr;
        display& d = makeDisplay([&](display& s) { s.bgButton->getComponent<UiImage>()->color = untouched; });
        EXPECT_EQ(shown(d.bgs), c.expected) << c.what;
        EXPECT_EQ(d.bgButton->getComponent<UiImage>()->color, c.tint) << c.what;
        EXPECT_EQ(shown(d.zid), c.expected) << c.what;
        EXPECT_EQ(world.faults.total(), 0) << c.what;
    }
}

TEST_F(DisplayTest, ShortBackgroundTableFaultsAfterShowingWhatItCould) {
    store->setInt("bg", 2);
    world.services.store = &*store;
    display& d = makeDisplay([&](display& s) { s.bgs.pop_back(); });
    EXPECT_EQ(world.faults.total(), 1);
    EXPECT_EQ(shown(d.bgs), (std::vector<bool>{false, true}));
    EXPECT_EQ(shown(d.zid), (std::vector<bool>{true, true, true}));  // never reached
}

TEST_F(DisplayTest, CreationMeasuresTheVisibleHeight) {
    display& d = makeDisplay();
    EXPECT_EQ(d.camHeight, 12);
    d.getComponent<Camera>()->orthographicSize = 4;
    frames(1);
    EXPECT_EQ(d.camHeight, 8);
}

// Scene start collects the active "stick" objects, in the host's order, in the sandbox only.
TEST_F(DisplayTest, SandboxCollectsActiveFiguresBeforeItsFirstFrame) {
    struct Built {
        std::vector<Object*> expected;
    } built;
    auto build = [&](World&) {
        makeDisplay();
        built.expected.clear();
        auto tagged = [&](stick* s) {  // the root and its limbs carry the tag
            built.expected.push_back(&s->object());
            for (auto& c : s->childrens)
                if (c->object().compareTag("stick")) built.expected.push_back(&c->object());
        };
        tagged(makeFigure({-3, 0}));
        makeFigure({0, 0}, "Stick2(Clone)")->object().setActive(false);
        tagged(makeFigure({3, 0}, "Stick3(Clone)"));
    };
    world.addScene("menu", build);
    world.addScene("SampleScene", build);

    world.openScene(0);
    frames(1);
    EXPECT_TRUE(scene->globalList.empty());

    world.openScene(1);
    frames(1);
    std::vector<Object*> got;
    for (const ObjectRef& o : scene->globalList) got.push_back(o.get());
    EXPECT_EQ(got, built.expected);
}

TEST_F(DisplayTest, NearestTorsoKeepsTheFirstOfATieAndIsNullWithoutOne) {
    display& d = makeDisplay();
    EXPECT_EQ(d.getNearestStick({0, 0}), nullptr);
    stick* left = makeFigure({-2, 0});
    stick* right = makeFigure({2, 0});
    stick* far = makeFigure({10, 0});
    Object* leftTorso = &part(*left, 1);
    Object* rightTorso = &part(*right, 1);
    Vec2 torsoHeight{0, leftTorso->position().y};
    EXPECT_EQ(d.getNearestStick(torsoHeight), leftTorso);
    EXPECT_EQ(d.getNearestStick(torsoHeight + Vec2{0.01f, 0}), rightTorso);
    EXPECT_EQ(d.getNearestStick({9, 0}), &part(*far, 1));
    far->object().setActive(false);
    EXPECT_EQ(d.getNearestStick({9, 0}), rightTorso);
}

TEST_F(DisplayTest, OtherButtonsOffHidesTheLauncherButtonsButNotTheBus) {
    std::vector<ObjectRef*> launchers;
    display& d = makeDisplay([&](display& s) {
        launchers = {&s.chestButton, &s.ringButton,  &s.tank1Button, &s.tank2Button, &s.tank3Button,
                     &s.heliButton,  &s.tank4Button, &s.tank5Button, &s.tank8Button};
        for (ObjectRef* b : launchers) *b = world.createObject("button");
        s.busButton = world.createObject("bus");
    });
    d.otherButtonsOff();
    for (ObjectRef* b : launchers) EXPECT_FALSE((*b)->activeSelf());
    EXPECT_TRUE(d.busButton->activeSelf());
}

// An interstitial becomes due every 50 s of game time; while it is due the timer waits.
TEST_F(DisplayTest, AdvertPacingCountsGameTime) {
    struct Case {
        float scale;
        float realSecondsUntilDue;
    };
    for (Case c : {Case{1, 50}, Case{0.5f, 100}}) {
        world.time.setTimeScale(c.scale);
        display& d = makeDisplay();
        const int due = static_cast<int>(c.realSecondsUntilDue * 60);
        frames(due - 2);
        EXPECT_FALSE(d.adReady) << "scale " << c.scale;
        frames(3);
        EXPECT_TRUE(d.adReady) << "scale " << c.scale;
        EXPECT_EQ(d.adTimer, 0);
        frames(600);
        EXPECT_EQ(d.adTimer, 0) << "the timer stands still while an advert is due";
        d.adReady = false;  // shown
        frames(60);
        EXPECT_NEAR(d.adTimer, c.scale, 0.02f);
        d.object().setActive(false);
    }
}

// With the simulated phone service, a loaded interstitial is shown and loaded again; a
// camera without an advert controller takes the call and does nothing.
TEST_F(DisplayTest, ShowAdShowsThenReloadsAndDoesNothingWithoutAController) {
    double clock = 0;
    SimulatedAdvertService service({false, [&] { return clock; }});
    world.services.adverts = &service;
    world.services.platform = PlatformKind::Android;
    world.services.dataDir = dir.string();

    display& bare = makeDisplay();
    bare.showAd();
    EXPECT_EQ(world.faults.total(), 0);
    EXPECT_EQ(service.loadRequests(), 0);
    bare.object().setActive(false);

    display& d = makeDisplay();
    auto* ads = d.object().addComponent<adController>();
    frames(1);  // the controller creates and loads its adverts before its first frame
    ASSERT_TRUE(ads->interstitial);
    const int requested = service.loadRequests();
    clock += SimulatedAdvertService::kLoadDelay;
    ASSERT_TRUE(ads->interstitial->loaded());
    d.showAd();
    EXPECT_TRUE(service.interstitialShowing());
    EXPECT_EQ(service.loadRequests(), requested + 1) << "a new interstitial is asked for at once";
    EXPECT_FALSE(ads->interstitial->loaded());
    clock += SimulatedAdvertService::kLoadDelay;
    EXPECT_TRUE(ads->interstitial->loaded());
    EXPECT_EQ(world.faults.total(), 0);
}

// The tables that items of later families read and that the shipped sandbox leaves
// empty (or short): a read past their end is a counted fault of the reader, the frame
// goes on, and nothing else breaks.
namespace {

struct TableReader : Component {
    std::function<void(const display&)> read;
    int readsDone = 0;
    void update() override {
        read(*world().mainCamera()->getComponent<display>());
        ++readsDone;  // never reached when the read faults
    }
};

class DisplayTablesTest : public GameTest {
protected:
    DisplayTablesTest() {
        types().add<TableReader>("TableReader");
        loadShippedContent();
        world.openScene(world.sceneIndex("SampleScene"));
        frames(2);
    }
};

TEST_F(DisplayTablesTest, ReadingAnEmptyTableIsACountedFaultNeverACrash) {
    struct Case {
        const char* table;
        std::function<void(const display&)> read;
    };
    const Case cases[] = {
        {"magnetOn", [](const display& d) { (void)entry(d.magnetOn, 2, "magnetOn"); }},  // the third of two
        {"spritesMinobacacRaketa", [](const display& d) { (void)entry(d.spritesMinobacacRaketa, 3, "spritesMinobacacRaketa"); }},  // the fourth of three
        {"beer", [](const display& d) { (void)entry(d.beer, 2, "beer"); }},
        {"skakaonica", [](const display& d) { (void)entry(d.skakaonica, 2, "skakaonica"); }},  // the third of two
        {"plateT", [](const display& d) { (void)entry(d.plateT, 3, "plateT"); }},  // the fourth of three shards
        {"sounds", [](const display& d) { (void)entry(d.sounds, 5, "sounds"); }},  // the sixth of five
    };
    const display& d = *world.mainCamera()->getComponent<display>();
    ASSERT_EQ(d.sounds.size(), 5u);
    const std::int64_t framesBefore = world.time.frameCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Object* probe = world.createObject(std::string("reader of ") + c.table);
        auto* reader = probe->addComponent<TableReader>();
        reader->read = c.read;
        const std::int64_t before = world.faults.total();
        frames(3);
        EXPECT_EQ(world.faults.total() - before, 3);  // once a frame, counted
        EXPECT_EQ(reader->readsDone, 0);
        world.destroy(probe);
        frames(1);
    }
    EXPECT_EQ(world.time.frameCount() - framesBefore, 4 * static_cast<std::int64_t>(std::size(cases)));
    EXPECT_NE(world.findByName("Main Camera"), nullptr);
}

}  // namespace

}  // namespace sb::test
