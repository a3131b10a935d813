// The start menu: the mode switch shows and flips the stored "mode"; play loads scene 1.
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "game_fixture.h"
#include "host/store.h"
#include "ui/menu_button.h"

namespace sb::test {

// Runs menu buttons against a real Store in a temporary folder, which is removed after each test.
// The button reads and writes "mode" through world.services.store, and the tests check both the
// stored number and the name of the sprite on show. That pointer has to be set before a button is
// switched on.
class MenuButtonTest : public GameTest {
protected:
    MenuButtonTest() {
        std::filesystem::create_directories(dir);
        store.emplace(dir);
        world.services.store = &*store;
    }
    ~MenuButtonTest() override { std::filesystem::remove_all(dir); }

    // A menu button as the menu scene makes it: fields first, then switched on.
    MenuButton& button(const char* name) {
        Object* o = world.createObject(name);
        o->setActive(false);
        o->addComponent<UiImage>();
        auto* b = o->addComponent<MenuButton>();
        // Index 0 is the picture for off and 1 for on.
        b->sprites = {look("mode off"), look("mode on")};
        o->setActive(true);
        return *b;
    }
    static const std::string& picture(const MenuButton& b) { return b.getComponent<UiImage>()->sprite.name; }

    // The process id and test name keep tests running at the same time out of each other's
    // folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
        ("stickbox-menu-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::optional<Store> store;
};

TEST_F(MenuButtonTest, TheModeSwitchRemembersItsPositionAcrossRuns) {
    MenuButton& first = button("ModeButton");
    EXPECT_EQ(picture(first), "mode off");
    first.OnClickMode();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store->getInt("mode", -1), 1);
    EXPECT_EQ(picture(first), "mode on");
    ASSERT_TRUE(store->save());

    // Replaces the first Store, so only what save() wrote can come back.
    store.emplace(dir);  // the next run reads the saved file
    world.services.store = &*store;
    MenuButton& again = button("ModeButton");
    EXPECT_EQ(picture(again), "mode on");
    again.OnClickMode();
    EXPECT_EQ(store->getInt("mode", -1), 0);
    EXPECT_EQ(picture(again), "mode off");
}

TEST_F(MenuButtonTest, AnyOtherStoredModeCountsAsOn) {
    store->setInt("mode", 5);
    MenuButton& b = button("ModeButton");
    EXPECT_EQ(picture(b), "mode on");
    // A click on 5 stores 0, so it switches off instead of counting down or flipping a bit.
    b.OnClickMode();
    EXPECT_EQ(store->getInt("mode", -1), 0);
    EXPECT_EQ(picture(b), "mode off");
}

TEST_F(MenuButtonTest, OnlyTheModeSwitchShowsTheModeAndPlayOpensTheSandbox) {
    store->setInt("mode", 1);
    world.addScene("Menu", [](World&) {});
    // Added second, which makes it scene 1, the one play loads; the order of these two calls
    // matters.
    world.addScene("SampleScene", [](World&) {});
    world.openScene(0);
    MenuButton& play = button("PlayButton");
    // Both kinds of button get the same sprites here and differ only in object name. With mode 1
    // stored, a button that showed the mode would read "mode on".
    EXPECT_EQ(picture(play), "") << "the play button keeps its own picture";
    play.OnClickPlay();
    EXPECT_EQ(world.sceneName(), "Menu") << "the scene changes at the end of the frame";
    frames(1);
    EXPECT_EQ(world.sceneName(), "SampleScene");
}

}  // namespace sb::test
