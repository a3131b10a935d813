// Scripts: reading the file, checking its names before the run, and playing its events
// into a world built in code.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/ui/ui_fixture.h"
#include "app/script.h"
#include "app/script_player.h"
#include "app/game_types.h"
#include "scene/display.h"

namespace sb {
namespace {

using nlohmann::json;
using test::Counter;

// Malformed JSON throws inside json::parse before parseScript is reached, so each text handed in
// here has to be valid JSON. Mistakes in the shape of a valid document come back in
// ScriptParse::error instead.
ScriptParse parse(const char* text) { return parseScript(json::parse(text)); }

TEST(ScriptParse, ReadsEveryKindOfEvent) {
    // The raw string needs its own js delimiter: the text contains "Stick(Clone)", whose closing
    // parenthesis and quote would end a plain raw string early. Frame numbers may repeat but not
    // fall, hence 1, 1, 2, 3, 3 and so on.
    ScriptParse s = parse(R"js([
        {"at": 1, "event": "pointerDown", "world": [1.5, -2]},
        {"at": 1, "event": "pointerMove", "screen": [640, 360]},
        {"at": 2, "event": "pointerUp", "screen": [10, 20]},
        {"at": 3, "event": "touchBegan", "id": 4, "screen": [5, 6]},
        {"at": 3, "event": "touchMoved", "id": 4, "world": [0, 1]},
        {"at": 4, "event": "touchEnded", "id": 4, "screen": [7, 8]},
        {"at": 4, "event": "touchCancelled", "id": 5, "screen": [7, 8]},
        {"at": 5, "event": "key", "key": "escape"},
        {"at": 6, "event": "click", "object": "Inventory/Toggle"},
        {"at": 7, "event": "call", "component": "display", "operation": "showAd"},
        {"at": 7, "event": "call", "component": "stick", "operation": "stayOff", "object": "Stick(Clone)"},
        {"at": 8, "event": "set", "component": "display", "field": "mirror", "value": true},
        {"at": 9, "event": "spawn", "template": "box", "world": [0, 3]},
        {"at": 9, "event": "wheel", "screen": [300, 400], "notches": -2}
    ])js");
    ASSERT_TRUE(s) << s.error;
    // A fatal check, because the lines below index up to e[13] and would read past the end of a
    // shorter list.
    ASSERT_EQ(s.events.size(), 14u);
    const auto& e = s.events;
    EXPECT_EQ(e[0].action, ScriptAction::PointerDown);
    // A point keeps the numbers as written, and inWorld tells world units from screen pixels.
    // Nothing is converted at parse time, since the camera may move before the event is due.
    EXPECT_TRUE(e[0].point.inWorld);
    EXPECT_EQ(e[0].point.at, Vec2(1.5f, -2));
    EXPECT_EQ(e[1].action, ScriptAction::PointerMove);
    EXPECT_FALSE(e[1].point.inWorld);
    EXPECT_EQ(e[2].frame, 2);
    EXPECT_EQ(e[2].action, ScriptAction::PointerUp);
    EXPECT_EQ(e[3].action, ScriptAction::TouchBegan);
    EXPECT_EQ(e[3].touchId, 4);
    EXPECT_EQ(e[4].action, ScriptAction::TouchMoved);
    EXPECT_TRUE(e[4].point.inWorld);
    EXPECT_EQ(e[5].action, ScriptAction::TouchEnded);
    EXPECT_EQ(e[6].action, ScriptAction::TouchCancelled);
    EXPECT_EQ(e[7].key, "escape");
    EXPECT_EQ(e[8].object, "Inventory/Toggle");
    EXPECT_EQ(e[9].component, "display");
    // The "operation" of a call and the "field" of a set both land in member; the action tells
    // them apart.
    EXPECT_EQ(e[9].member, "showAd");
    // Leaving out "object" is allowed for call and set, and shows up as an empty string rather
    // than an error.
    EXPECT_TRUE(e[9].object.empty());
    EXPECT_EQ(e[10].object, "Stick(Clone)");
    EXPECT_EQ(e[11].member, "mirror");
    EXPECT_EQ(e[11].value, true);
    EXPECT_EQ(e[12].templateName, "box");
    EXPECT_EQ(e[12].point.at, Vec2(0, 3));
    EXPECT_EQ(e[13].action, ScriptAction::Wheel);
    EXPECT_EQ(e[13].notches, -2);
    // The index is the event's zero-based place in the list, the same count that messages such as
    // events[1].at use.
    for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].index, i);
}

TEST(ScriptParse, BadEventsSayWhereAndWhatWasExpected) {
    // Each pair holds a script and the beginning of the message it must give. Some expectations
    // stop early, as after "expected one of pointerDown,", so the rest of that message can change
    // without breaking the test.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"at": 1})", "events: expected a list of events"},
        {R"([3])", "events[0]: expected an event object"},
        {R"([{"event": "key", "key": "a"}])", "events[0].at: expected a frame number (1 or more)"},
        {R"([{"at": 0, "event": "key", "key": "a"}])", "events[0].at: expected a frame number (1 or more)"},
        {R"([{"at": 2.5, "event": "key", "key": "a"}])", "events[0].at: expected a frame number (1 or more)"},
        {R"([{"at": 5, "event": "key", "key": "a"}, {"at": 4, "event": "key", "key": "b"}])",
         "events[1].at: expected a frame number no earlier than the event before (5)"},
        {R"([{"at": 1, "event": "jump"}])", "events[0].event: expected one of pointerDown,"},
        {R"([{"at": 1}])", "events[0].event: expected one of"},
        {R"([{"at": 1, "event": "pointerDown"}])",
         "events[0].world: missing; a \"pointerDown\" event needs \"world\" or \"screen\""},
        {R"([{"at": 1, "event": "pointerDown", "world": [0, 0], "screen": [0, 0]}])",
         "events[0].world: give either \"world\" or \"screen\", not both"},
        {R"([{"at": 1, "event": "pointerUp", "world": [0]}])", "events[0].world: expected a world position [x, y]"},
        {R"([{"at": 1, "event": "pointerUp", "screen": ["a", 1]}])", "events[0].screen: expected a screen position"},
        {R"([{"at": 1, "event": "touchBegan", "screen": [1, 1]}])", "events[0].id: missing"},
        {R"([{"at": 1, "event": "touchBegan", "id": "one", "screen": [1, 1]}])", "events[0].id: expected a touch id"},
        {R"([{"at": 1, "event": "key", "key": ""}])", "events[0].key: expected a key name"},
        {R"([{"at": 1, "event": "key", "key": "a", "object": "b"}])",
         "events[0].object: not taken by a \"key\" event (it takes at, event, key)"},
        {R"([{"at": 1, "event": "click"}])", "events[0].object: missing"},
        {R"([{"at": 1, "event": "call", "component": "display"}])", "events[0].operation: missing"},
        {R"([{"at": 1, "event": "set", "component": "display", "field": "mirror"}])", "events[0].value: missing"},
        {R"([{"at": 1, "event": "spawn", "template": "box", "screen": [1, 1]}])",
         "events[0].screen: not taken by a \"spawn\" event"},
        {R"([{"at": 1, "event": "spawn", "template": "box"}])", "events[0].world: missing"},
        {R"([{"at": 1, "event": "wheel", "screen": [1, 1], "notches": "up"}])",
         "events[0].notches: expected a number of wheel notches"},
        {R"([{"at": 1, "event": "wheel", "notches": 1}])", "events[0].world: missing"},
    };
    for (const auto& [text, expected] : cases) {
        ScriptParse s = parse(text);
        EXPECT_FALSE(s) << text;
        // One bad event rejects the whole script. In the case with frames 5 and then 4 the first
        // event is good, yet it is not returned either.
        EXPECT_TRUE(s.events.empty()) << text;
        // A starts-with test: searching backwards from position 0 can match only at the very
        // start, so the result is 0 for a match and npos for anything else.
        EXPECT_EQ(s.error.rfind(expected, 0), 0u) << text << "\n  gave: " << s.error;
    }
}

TEST(ScriptParse, FilesNameThemselvesInErrors) {
    const std::string path = ::testing::TempDir() + "stickbox_script_broken.json";
    std::ofstream(path) << "[{\"at\": 1,\n \"event\": }]";
    ScriptParse s = loadScript(path);
    EXPECT_EQ(s.error.rfind(path + ": line 2", 0), 0u) << s.error;
    EXPECT_EQ(loadScript(path + ".missing").error, path + ".missing: cannot read the file");
}

// Fixture that plays scripts into the world of UiTest, one frame at a time. The world, the player
// and the frame count carry over between play() calls within a test, so a later call continues
// where the earlier one stopped.
class ScriptPlay : public test::UiTest {
protected:
    ScriptPlay() {
        camera = world.mainCamera();
        // Half the view's height in world units: on a screen 1080 pixels high that makes 1080 / (2
        // * 5) = 108 pixels per unit.
        camera->orthographicSize = 5;
        // Away from the origin on purpose of the arithmetic: a conversion that ignored the
        // camera's position would give different pixels in the pointer test.
        camera->object().setPosition({2, 1});
        Object* templ = world.createObject("crate");
        world.makeTemplate(*templ);
    }
    // Plays `text` for `frames` frames; the first error, if any.
    std::string play(const char* text, int frames) {
        ScriptParse s = parse(text);
        EXPECT_TRUE(s) << s.error;
        // Names are checked before the events reach the player, so a script that fails here leaves
        // nothing queued and runs no frame.
        if (std::string e = checkScript(s.events, types(), world, nullptr); !e.empty()) return e;
        player.add(s.events);
        std::string error;
        for (int i = 0; i < frames; ++i) {
            // The order matters: the input frame is opened, the due events are written into it,
            // and only then does the world step, so components see an event in the very frame it
            // names.
            world.input.beginFrame();
            // An error returns before world.frame, so the frame count does not advance for the
            // failed frame.
            if (!player.applyDue(world, error)) return error;
            world.frame(kFrame);
        }
        return error;
    }
    // Plays one event (an object without "at") at the next frame.
    std::string next(const std::string& event) {
        // The argument brings its own closing brace but no opening one, which is added here with
        // "at". After three frames have run, the event gets "at": 4, the frame that play() runs
        // next.
        const std::string text = "[{\"at\": " + std::to_string(world.time.frameCount() + 1) + ", " + event + "]";
        return play(text.c_str(), 1);
    }
    // Shared by all play() calls of a test, which lets a click pressed in one call be released in
    // the next.
    ScriptPlayer player;
    Camera* camera = nullptr;
};

// Positions are placed at the frame they are due, through the camera as it is then.
TEST_F(ScriptPlay, PointerEventsLandOnTheirFrameThroughTheCamera) {
    // The frames are stepped by hand instead of through play(), because the test changes the
    // camera between frames and samples the input before the world steps.
    player.add(parse(R"([
        {"at": 3, "event": "pointerDown", "world": [2, 1]},
        {"at": 4, "event": "pointerMove", "world": [4.5, -1.5]},
        {"at": 5, "event": "pointerUp", "screen": [10, 20]},
        {"at": 6, "event": "touchBegan", "id": 7, "world": [2, 6]},
        {"at": 7, "event": "wheel", "screen": [30, 40], "notches": -1}
    ])").events);
    struct Seen { bool down, up, held; Vec2 at; };
    std::vector<Seen> seen;
    std::string error;
    float wheel = 0;
    // Pass i plays frame i + 1, so seen[2] is what the input held in frame 3.
    for (int i = 0; i < 7; ++i) {
        world.input.beginFrame();
        if (i == 3) camera->orthographicSize = 2.5f;  // zoomed in just before frame 4
        ASSERT_TRUE(player.applyDue(world, error)) << error;
        const Input& in = world.input;
        seen.push_back({in.pointerDown(), in.pointerUp(), in.pointerHeld(), in.pointerPosition()});
        // Overwritten on each pass; the value left after the loop is the one from frame 7, where
        // the wheel event is due.
        wheel = in.wheel();
        world.frame(kFrame);
    }
    // 1920x1080 screen: the camera's position is the centre, 108 px per unit (216 zoomed).
    EXPECT_FALSE(seen[1].down);
    EXPECT_TRUE(seen[2].down && seen[2].held);
    EXPECT_EQ(seen[2].at, Vec2(960, 540));
    EXPECT_TRUE(!seen[3].down && seen[3].held);
    // The target lies 2.5 units right of and below the camera: 960 + 540 = 1500 and 540 - 540 = 0.
    // Screen y therefore grows upward. At the old zoom it would have been (1230, 270).
    EXPECT_EQ(seen[3].at, Vec2(960 + 2.5f * 216, 540 - 2.5f * 216));
    EXPECT_TRUE(seen[4].up && !seen[4].held);
    // A screen position is taken as it stands, whatever the zoom.
    EXPECT_EQ(seen[4].at, Vec2(10, 20));
    ASSERT_EQ(world.input.touches().size(), 1u);
    EXPECT_EQ(world.input.touches()[0].id, 7);
    // Five units above the centre is 540 + 1080 = 1620, beyond the 1080-pixel screen: positions
    // are not clamped to it. The touch is still listed in frame 7 because no event ended it.
    EXPECT_EQ(world.input.touches()[0].position, Vec2(960, 540 + 5 * 216));
    EXPECT_TRUE(seen[5].down);  // the first touch drives the primary pointer
    EXPECT_EQ(wheel, -1);
    EXPECT_EQ(seen[6].at, Vec2(30, 40));  // turned over that point
    EXPECT_TRUE(player.idle());
}

TEST_F(ScriptPlay, ClickPressesAndReleasesOverTheElementsCentre) {
    Counter* ok = nullptr;
    Counter* other = nullptr;
    // Made first and given the same name, so a lookup by "OK" alone would be ambiguous.
    button("OK", {.position = {-300, 0}}, other);
    Object* panel = rect("Panel", {.position = {300, 0}, .size = {400, 400}});
    button("OK", {}, ok, panel);
    // The path picks the panel's OK; the other OK is not pressed.
    EXPECT_EQ(play(R"([{"at": 2, "event": "click", "object": "Panel/OK"}])", 2), "");
    EXPECT_EQ(ok->bumps, 0);  // pressed at frame 2, released at frame 3
    EXPECT_TRUE(world.input.pointerHeld());
    // An empty script adds no events and just runs frame 3, in which the player itself lets go of
    // the click begun in frame 2.
    EXPECT_EQ(play("[]", 1), "");
    EXPECT_EQ(ok->bumps, 1);
    EXPECT_EQ(other->bumps, 0);
    EXPECT_FALSE(world.input.pointerHeld());
}

TEST_F(ScriptPlay, ClickOnAHiddenOrCoveredElementStopsWithAnError) {
    Counter* target = nullptr;
    Button* under = button("Under", {}, target);
    EXPECT_EQ(next(R"("event": "click", "object": "Missing"})"), "events[0].object: no UI element \"Missing\" is shown");
    // Made after the button and centred on the same spot, so it is what a pointer at the button's
    // centre would hit.
    rect("Cover", {.size = {300, 300}})->addComponent<UiImage>();
    EXPECT_EQ(next(R"("event": "click", "object": "Under"})"),
              "events[0].object: \"Under\" is covered at its centre by \"Cover\"");
    under->object().setActive(false);
    // An inactive element gives the same message as one that does not exist.
    EXPECT_EQ(next(R"("event": "click", "object": "Under"})"), "events[0].object: no UI element \"Under\" is shown");
    // A refused click must leave no trace: the pointer was not pressed and the button's operation
    // did not run.
    EXPECT_FALSE(world.input.pointerDown());
    EXPECT_EQ(target->bumps, 0);
}

TEST_F(ScriptPlay, CallsAndWritesFindTheirObjectByComponentAndName) {
    Object* first = world.createObject("first");
    Counter* a = first->addComponent<Counter>();
    Object* second = world.createObject("second");
    Counter* b = second->addComponent<Counter>();
    Button* button = rect("Button", {})->addComponent<Button>();
    // The three writes in frame 2 wire the button up by name, so the click in frame 3 has a
    // complete target, component and operation to call.
    EXPECT_EQ(play(R"([
        {"at": 1, "event": "call", "component": "Counter", "operation": "bump"},
        {"at": 1, "event": "call", "component": "Counter", "operation": "bump", "object": "second"},
        {"at": 2, "event": "call", "component": "Counter", "operation": "bump", "object": "second"},
        {"at": 2, "event": "set", "component": "Button", "field": "target", "value": "second"},
        {"at": 2, "event": "set", "component": "Button", "field": "component", "value": "Counter"},
        {"at": 2, "event": "set", "component": "Button", "field": "operation", "value": "bump"},
        {"at": 3, "event": "call", "component": "Button", "operation": "click"}
    ])", 3), "");
    // The call without an object went to the first Counter made; the calls naming "second" did not
    // touch this one.
    EXPECT_EQ(a->bumps, 1);
    EXPECT_EQ(b->bumps, 3);  // two calls and the button's click
    EXPECT_EQ(button->target.get(), second);
    // A reference may also name a template.
    EXPECT_EQ(next(R"("event": "set", "component": "Button", "field": "target", "value": "crate"})"), "");
    EXPECT_EQ(button->target.get(), world.findTemplate("crate"));
    EXPECT_EQ(next(R"("event": "set", "component": "Button", "field": "target", "value": "nobody"})"),
              "events[0].value: no object \"nobody\"");
    EXPECT_EQ(next(R"("event": "call", "component": "Counter", "operation": "bump", "object": "third"})"),
              "events[0].object: no object \"third\" carries a \"Counter\"");
    EXPECT_EQ(next(R"("event": "call", "component": "Canvas", "operation": "x"})"),
              "events[0].operation: \"Canvas\" has no operation \"x\" (it has none)");
    // Unchanged since the button's click: the rejected events called nothing.
    EXPECT_EQ(b->bumps, 3);
}

TEST_F(ScriptPlay, NamesAreCheckedBeforeTheFirstFrame) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"at": 1, "event": "call", "component": "Nope", "operation": "x"}])",
         "events[0].component: no component type \"Nope\""},
        {R"([{"at": 1, "event": "call", "component": "Counter", "operation": "jump"}])",
         "events[0].operation: \"Counter\" has no operation \"jump\" (it has bump)"},
        {R"([{"at": 1, "event": "set", "component": "Camera", "field": "size", "value": 1}])",
         "events[0].field: \"Camera\" has no field \"size\" (it has"},
        {R"([{"at": 1, "event": "set", "component": "Camera", "field": "orthographicSize", "value": "big"}])",
         "events[0].value: expected a finite number"},
        {R"([{"at": 1, "event": "spawn", "template": "barrel", "world": [0, 0]}])",
         "events[0].template: no template \"barrel\""},
    };
    for (const auto& [text, expected] : cases) {
        ScriptParse s = parse(text);
        // These scripts are well formed, so parsing accepts them. Only checkScript, which is given
        // the registered types and the world, can tell that a name is unknown or a value has the
        // wrong type for its field.
        ASSERT_TRUE(s) << s.error;
        std::string error = checkScript(s.events, types(), world, nullptr);
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << "\n  gave: " << error;
    }
    EXPECT_EQ(world.time.frameCount(), 0);
}

TEST_F(ScriptPlay, SpawnMakesAnActiveCopyAtTheWorldPosition) {
    EXPECT_EQ(play(R"([{"at": 2, "event": "spawn", "template": "crate", "world": [3, 4]}])", 2), "");
    Object* copy = world.findByName("crate(Clone)");
    // Stops the test here if no copy was made, as the next lines dereference it.
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->position(), Vec2(3, 4));
}

// With the scene controller the copy is made as a cell makes it: on the live-object list
// and mirrored while the mirror switch is on.
TEST_F(ScriptPlay, SpawnInTheSandboxGoesThroughTheCellsWay) {
    registerAllTypes();
    auto* controller = camera->object().addComponent<display>();
    controller->mirror = true;
    EXPECT_EQ(next(R"("event": "spawn", "template": "crate", "world": [-1, 2]})"), "");
    Object* copy = world.findByName("crate(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position(), Vec2(-1, 2));
    // Mirroring shows as a negative x scale; the position stays the one the script asked for.
    EXPECT_LT(copy->localScale().x, 0);
    ASSERT_EQ(controller->globalList.size(), 1u);
    EXPECT_EQ(controller->globalList[0].get(), copy);
}

TEST(ScriptNames, MatchAPathOfNearestAncestors) {
    // This test has no fixture, so it registers the host types itself before building a world.
    registerHostTypes(types());
    World world;
    Object* a = world.createObject("A");
    Object* b = world.createObject("B", a);
    Object* c = world.createObject("C", b);
    // The last segment must be the object's own name and each one before it the direct parent of
    // the next. "A/C" fails for skipping B, "X/A/B/C" for asking for more ancestors than there
    // are, and an empty segment matches nothing. Spelling out the first pair fixes the element
    // type for the braced ones after it.
    for (auto [path, expected] : {std::pair{"C", true}, {"B/C", true}, {"A/B/C", true}, {"A/C", false},
                                  {"X/A/B/C", false}, {"B", false}, {"", false}, {"/C", false}})
        EXPECT_EQ(scriptNames(*c, path), expected) << path;
}

}  // namespace
}  // namespace sb
