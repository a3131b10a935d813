// SDL events as the world's input: pixels from the bottom-left, HiDPI scaling, touches
// with phases, lower-case key names.
#include <gtest/gtest.h>

#include <SDL.h>

#include "frontend/sdl/input_events.h"

namespace sb {
namespace {

// A window of 640 x 360 points on a screen with two pixels per point.
const PixelMapping kHiDpi{640, 360, 1280, 720};

// SDL puts window points measured from the top-left into these fields, so callers pass raw points
// and leave scaling and flipping to the mapping. Setting which to SDL_TOUCH_MOUSEID marks an event
// as synthesised from a touch; the default 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, still measured from
// the top, so 0.25 down a 720 pixel drawable becomes 720 - 180 = 540.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends further key-down events while a key is held and sets repeat on them; that flag is all
// that tells them from a fresh press.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Scaling comes with the flip: at two pixels per point, (10, 20) gives x = 20 and y = 720 - 40 =
// 680. The plain mapping shows that the flip remains when the scale is 1.
TEST(PixelMapping, FlipsYAndScalesToTheDrawable) {
    EXPECT_EQ(kHiDpi.fromWindow(0, 0), Vec2(0, 720));
    EXPECT_EQ(kHiDpi.fromWindow(10, 20), Vec2(20, 680));
    EXPECT_EQ(kHiDpi.fromWindow(640, 360), Vec2(1280, 0));
    EXPECT_EQ(kHiDpi.fromNormalized(0.25f, 0.25f), Vec2(320, 540));
    const PixelMapping plain{800, 600, 800, 600};
    EXPECT_EQ(plain.fromWindow(100, 100), Vec2(100, 500));
}

TEST(InputEvents, TheLeftMouseButtonDrivesThePrimaryPointer) {
    InputEvents events;
    Input input;
    events.apply(mouseMotion(100, 50), kHiDpi, input);
    EXPECT_EQ(input.pointerPosition(), Vec2(200, 620));
    EXPECT_FALSE(input.pointerDown());
    events.apply(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 100, SDL_BUTTON_RIGHT), kHiDpi, input);
    EXPECT_FALSE(input.pointerDown());  // only the left button presses
    events.apply(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 100), kHiDpi, input);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(600, 520));
    // Starting a new frame separates the release from the press, so pointerUp is checked in a
    // frame that had no press of its own.
    input.beginFrame();
    events.apply(mouseButton(SDL_MOUSEBUTTONUP, 310, 100), kHiDpi, input);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(620, 520));
}

// The pointer belongs to the finger that went down first, 77. Finger 91 gets its own entry in
// touches, but neither its press nor its motion may reach the pointer.
TEST(InputEvents, TouchesHavePhasesAndTheFirstDrivesThePointer) {
    InputEvents events;
    Input input;
    events.apply(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), kHiDpi, input);
    events.apply(finger(SDL_FINGERDOWN, 91, 0.75f, 0.25f), kHiDpi, input);
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[1].position, Vec2(960, 540));
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(640, 360));  // the first finger's

    // SDL's mouse events made up from the touches change nothing.
    events.apply(mouseMotion(0, 0, SDL_TOUCH_MOUSEID), kHiDpi, input);
    // Were this release taken as a real one, the pointer would jump to (0, 720) and stop being
    // held while finger 77 is still down.
    events.apply(mouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kHiDpi, input);
    EXPECT_EQ(input.pointerPosition(), Vec2(640, 360));
    EXPECT_TRUE(input.pointerHeld());

    // A new frame turns Began into Stationary for a finger that sends nothing, and Moved needs a
    // motion event in the same frame.
    input.beginFrame();
    events.apply(finger(SDL_FINGERMOTION, 91, 0.5f, 0.0f), kHiDpi, input);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(input.pointerPosition(), Vec2(640, 360));  // the second finger does not move it
    // Lifting the first finger releases the pointer even though finger 91 is still down.
    events.apply(finger(SDL_FINGERUP, 77, 0.5f, 0.5f), kHiDpi, input);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.pointerUp());

    // An up or move for a finger never seen going down is ignored.
    input.beginFrame();
    events.apply(finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f), kHiDpi, input);
    // The one touch left is finger 91: the new frame dropped 77, which had ended, and the motion
    // of the unknown finger 5 added nothing.
    EXPECT_EQ(input.touches().size(), 1u);
}

// Mouse and finger are both down when focus goes, since SDL may never deliver their releases. The
// touch is Cancelled, not Ended, so a game can tell an interrupted touch from a lifted finger.
TEST(InputEvents, LosingTheFocusLetsGoOfEverything) {
    InputEvents events;
    Input input;
    events.apply(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), kHiDpi, input);
    events.apply(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), kHiDpi, input);
    input.beginFrame();
    events.focusLost(input);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
    // The finger's later events belong to no touch.
    input.beginFrame();
    // The new frame has already removed the cancelled touch, so this late release must neither
    // revive it nor add an entry.
    events.apply(finger(SDL_FINGERUP, 1, 0.5f, 0.5f), kHiDpi, input);
    EXPECT_TRUE(input.touches().empty());
}

TEST(InputEvents, KeysArePressedByLowerCaseNameAndRepeatsAreNotPresses) {
    InputEvents events;
    Input input;
    // SDL's own names for these keys are capitalised, such as "Escape" and "F12", so the lookup by
    // lower-case name depends on the conversion. The first pair fixes the element type for the
    // bare braces after it.
    for (auto [sym, name] : {std::pair{SDLK_a, "a"}, {SDLK_ESCAPE, "escape"}, {SDLK_F12, "f12"}, {SDLK_SPACE, "space"}}) {
        events.apply(key(sym), kHiDpi, input);
        EXPECT_TRUE(input.keyDown(name)) << name;
    }
    // Without the new frame, keyDown("a") would still be true from the first press and the check
    // on the repeat would prove nothing.
    input.beginFrame();
    events.apply(key(SDLK_a, true), kHiDpi, input);
    EXPECT_FALSE(input.keyDown("a"));
}

}  // namespace
}  // namespace sb
