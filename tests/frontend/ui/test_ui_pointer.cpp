// The pointer on screen UI: clicks call the bound operation, UI takes presses from the
// world under it, hidden UI takes nothing, pointer events reach the element's handler.
#include "frontend/audio/null_audio_device.h"
#include "host/physics/collider.h"
#include "ui_fixture.h"

namespace sb::test {
namespace {

using UiPointerTest = UiTest;

// Screen centre at 1920x1080, where the camera looks.
constexpr Vec2 kCentre{960, 540};
constexpr Vec2 kAway{960, 900};

TEST_F(UiPointerTest, AClickCallsTheBoundOperationOnlyWhenPressAndReleaseAreOverTheButton) {
    Counter* target = nullptr;
    button("ok", {.size = {300, 120}}, target);
    const Vec2 off{960 + 400, 540};
    struct Case {
        const char* what;
        Vec2 from;
        std::initializer_list<Vec2> path;
        int bumps;
    };
    for (const Case& c : {
             Case{"press and release on it", kCentre, {}, 1},
             Case{"moving within it", kCentre, {{1000, 560}, {1050, 580}}, 1},
             Case{"dragged off and released there", kCentre, {off}, 0},
             Case{"dragged off and back", kCentre, {off, kCentre}, 1},
             Case{"pressed elsewhere, released on it", off, {kCentre}, 0},
         }) {
        target->bumps = 0;
        drag(c.from, c.path);
        EXPECT_EQ(target->bumps, c.bumps) << c.what;
    }
    // Press and release reported in one frame click too.
    target->bumps = 0;
    frameAt(kCentre, Press::Click);
    EXPECT_EQ(target->bumps, 1);
}

TEST_F(UiPointerTest, AClickPlaysTheButtonsClickSoundAtPitchOneEvenInSlowMotion) {
    NullAudioDevice device;
    world.services.audio = &device;
    SoundClip tick;
    tick.name = "tick";
    tick.samples.assign(kSampleRate / 10, 0.2f);
    Counter* target = nullptr;
    Counter* quietTarget = nullptr;
    Button* loud = button("loud", {.size = {300, 120}}, target);
    loud->clickSound = {"tick", &tick};
    button("quiet", {.position = {0, -300}, .size = {300, 120}}, quietTarget);
    world.time.setTimeScale(0.25f);

    frameAt(kCentre, Press::Click);
    ASSERT_EQ(device.plays().size(), 1u);
    EXPECT_EQ(device.plays()[0].clip, "tick");
    EXPECT_FLOAT_EQ(device.plays()[0].pitch, 1);
    EXPECT_EQ(target->bumps, 1);
    // No clip, no sound; a press dragged off is no click, so no sound either.
    frameAt({960, 240}, Press::Click);
    EXPECT_EQ(quietTarget->bumps, 1);
    drag(kCentre, {kAway});
    EXPECT_EQ(device.plays().size(), 1u);
    // A click whose button goes away at once (a scene change) is still heard.
    frameAt(kCentre, Press::Click);
    world.destroy(&loud->object());
    frameAt(kAway);
    EXPECT_EQ(device.plays().size(), 2u);
    EXPECT_EQ(device.playingCount(), 1);

    // Without a device a click is silent and still calls.
    world.services.audio = nullptr;  // before `device` goes, ahead of the world
    Button* again = button("again", {.size = {300, 120}}, target);
    again->clickSound = {"tick", &tick};
    frameAt(kCentre, Press::Click);
    EXPECT_EQ(target->bumps, 1);
}

TEST_F(UiPointerTest, ANonInteractableOrHiddenButtonDoesNotClick) {
    Counter* target = nullptr;
    Button* b = button("ok", {.size = {300, 120}}, target);
    b->interactable = false;
    drag(kCentre);
    EXPECT_EQ(target->bumps, 0);
    b->interactable = true;
    b->object().setActive(false);
    drag(kCentre);
    EXPECT_EQ(target->bumps, 0);
    b->object().setActive(true);
    drag(kCentre);
    EXPECT_EQ(target->bumps, 1);
}

TEST_F(UiPointerTest, ABrokenBindingIsACountedFaultOfTheButton) {
    Counter* target = nullptr;
    Button* b = button("ok", {.size = {300, 120}}, target);
    b->operation = "noSuchOperation";
    drag(kCentre);
    drag(kCentre);
    EXPECT_EQ(world.faults.countAt("ok Button.click"), 2);
    world.destroy(&target->object());
    frameAt(kAway);
    drag(kCentre);
    EXPECT_EQ(world.faults.countAt("ok Button.click"), 3);
}

TEST_F(UiPointerTest, AnOperationThatFaultsIsCaughtAtTheTargetComponent) {
    struct Faulty : Component {
        void boom() { throw Fault("missing rigid body"); }
    };
    types().add<Faulty>("Faulty").operation("boom", &Faulty::boom);
    Counter* unused = nullptr;
    Button* b = button("boom button", {.size = {300, 120}}, unused);
    Object* t = world.createObject("bomb");
    t->addComponent<Faulty>();
    b->target = t;
    b->component = "";  // the first component that has the operation
    b->operation = "boom";
    drag(kCentre);
    EXPECT_EQ(world.faults.countAt("bomb Faulty.boom"), 1);
}

// A world object under the camera centre that counts pointer presses on its collider.
struct WorldTarget {
    Counter* counter;
    static WorldTarget make(World& world) {
        Object* o = world.createObject("crate");
        o->addComponent<BoxCollider>()->setSize({4, 4});
        return {o->addComponent<Counter>()};
    }
};

TEST_F(UiPointerTest, APressOnUiDoesNotReachTheWorldColliderUnderIt) {
    WorldTarget crate = WorldTarget::make(world);
    Counter* target = nullptr;
    Button* b = button("ok", {.size = {120, 120}}, target);
    frameAt(kCentre);
    drag(kCentre, {{kCentre.x + 20, kCentre.y}});
    EXPECT_EQ(target->bumps, 1);
    EXPECT_EQ(crate.counter->downs, 0);
    EXPECT_EQ(crate.counter->enters, 0);
    // Beside the button but still over the crate (4 units across, 108 pixels a unit), the
    // world gets the press; so it does once the button is hidden.
    drag({kCentre.x + 150, kCentre.y});
    EXPECT_EQ(crate.counter->downs, 1);
    b->object().setActive(false);
    drag(kCentre);
    EXPECT_EQ(crate.counter->downs, 2);
    EXPECT_EQ(target->bumps, 1);
}

TEST_F(UiPointerTest, AButtonWhosePictureIsSwitchedOffIsNotThereToBePressed) {
    // The promotion panel's picture button waits, picture off, until its picture arrives:
    // the world under it must stay pressable meanwhile.
    WorldTarget crate = WorldTarget::make(world);
    Counter* target = nullptr;
    Button* b = button("picture", {.size = {120, 120}}, target);
    b->object().getComponent<UiImage>()->setEnabled(false);
    drag(kCentre);
    EXPECT_EQ(crate.counter->downs, 1);
    EXPECT_EQ(target->bumps, 0);
    b->object().getComponent<UiImage>()->setEnabled(true);
    drag(kCentre);
    EXPECT_EQ(crate.counter->downs, 1);
    EXPECT_EQ(target->bumps, 1);
    // A button with no picture or text of its own is pressed on its rectangle.
    Counter* bare = nullptr;
    Button* plain = button("plain", {.position = {400, 0}, .size = {120, 120}}, bare);
    world.destroy(plain->object().getComponent<UiImage>());
    drag({kCentre.x + 400, kCentre.y});
    EXPECT_EQ(bare->bumps, 1);
}

TEST_F(UiPointerTest, APressThatBeganOnUiKeepsTheWorldOutUntilReleased) {
    WorldTarget crate = WorldTarget::make(world);
    Counter* target = nullptr;
    button("ok", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {200, 200}}, target);
    frameAt({50, 50}, Press::Down);
    frameAt(kCentre);  // dragged over the crate with the press held
    frameAt(kCentre);
    EXPECT_EQ(crate.counter->enters, 0);
    frameAt(kCentre, Press::Up);
    EXPECT_EQ(crate.counter->ups, 0);
    frameAt(kCentre);  // released: the world sees the pointer again
    EXPECT_EQ(crate.counter->enters, 1);
    EXPECT_EQ(target->bumps, 0);
}

TEST_F(UiPointerTest, PointerEventsGoToTheElementsHandlerAndBubbleFromItsChildren) {
    Counter* unused = nullptr;
    Button* b = button("cell", {.size = {300, 300}}, unused);
    auto* events = b->object().addComponent<Counter>();
    // An icon filling the cell: it is hit first, but the cell is what the pointer is on.
    Object* icon = rect("icon", {.size = {200, 200}}, &b->object());
    icon->addComponent<UiImage>();
    frameAt(kAway);
    frameAt(kCentre);
    frameAt({kCentre.x + 120, kCentre.y});  // off the icon, still on the cell
    frameAt(kCentre, Press::Down);
    frameAt(kCentre, Press::Up);
    frameAt(kAway);
    EXPECT_EQ(events->enters, 1);
    EXPECT_EQ(events->overs, 4);
    EXPECT_EQ(events->downs, 1);
    EXPECT_EQ(events->ups, 1);
    EXPECT_EQ(events->exits, 1);
    EXPECT_EQ(unused->bumps, 1);
}

TEST_F(UiPointerTest, LaterSiblingsAreOnTopAndOnlyRaycastTargetsTakeThePointer) {
    Counter *below = nullptr, *above = nullptr;
    button("below", {.size = {400, 400}}, below);
    button("above", {.position = {100, 0}, .size = {400, 400}}, above);
    Object* label = rect("label", {.size = {1920, 1080}});
    label->addComponent<UiText>()->text = "covers everything but takes no pointer";
    drag({kCentre.x + 40, kCentre.y});   // where both overlap
    drag({kCentre.x - 180, kCentre.y});  // only under "below"
    EXPECT_EQ(above->bumps, 1);
    EXPECT_EQ(below->bumps, 1);
    EXPECT_EQ(uiObjectAt(world, {kCentre.x + 40, kCentre.y})->name(), "above");
    EXPECT_EQ(uiObjectAt(world, kAway), nullptr);
    world.input.movePointer({kCentre.x - 180, kCentre.y});
    EXPECT_TRUE(pointerOverUi(world));
    world.input.movePointer(kAway);
    EXPECT_FALSE(pointerOverUi(world));
}

TEST_F(UiPointerTest, ButtonsShowHoveredAndPressedLooks) {
    Counter* unused = nullptr;
    Button* b = button("ok", {.size = {300, 120}}, unused);
    auto settle = [&](Vec2 p, Press press = Press::None) {
        frameAt(p, press);
        for (int i = 0; i < 10; ++i) frameAt(p);
    };
    settle(kAway);
    EXPECT_EQ(b->state(), Button::State::Normal);
    EXPECT_EQ(b->displayColor(), b->normalColor);
    settle(kCentre);
    EXPECT_EQ(b->state(), Button::State::Highlighted);
    EXPECT_EQ(b->displayColor(), b->highlightedColor);
    frameAt(kCentre, Press::Down);
    EXPECT_EQ(b->state(), Button::State::Pressed);
    EXPECT_NE(b->displayColor(), b->pressedColor);  // fading, not switched
    for (int i = 0; i < 10; ++i) frameAt(kCentre);
    EXPECT_EQ(b->displayColor(), b->pressedColor);
    settle(kAway);  // still held, but off the button
    EXPECT_EQ(b->state(), Button::State::Normal);
    settle(kAway, Press::Up);
    b->interactable = false;
    settle(kCentre);
    EXPECT_EQ(b->displayColor(), b->disabledColor);
}

}  // namespace
}  // namespace sb::test
