#pragma once
// Scripted play: a JSON list of timed input events (docs/SCRIPT.md). Reading a script is
// a pure function of the text, so a broken file is refused before the first frame with
// the place inside it and what was expected there, e.g. "events[3].at: expected a frame
// number". Names that only the running program knows (component types, operations,
// fields, templates) are checked against it before the run starts (script_player.h).
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/math.h"

namespace sb {

enum class ScriptAction {
    PointerDown, PointerMove, PointerUp,
    TouchBegan, TouchMoved, TouchEnded, TouchCancelled,
    Key, Wheel, Click, Call, Set, Spawn,
};

// A position given in world units (converted through the main camera at that frame) or
// in screen pixels (bottom-left origin, y up).
struct ScriptPoint {
    bool inWorld = true;
    Vec2 at;
};

struct ScriptEvent {
    int frame = 1;         // applied at the start of this frame; frames count from 1
    ScriptAction action = ScriptAction::Key;
    ScriptPoint point;     // pointer, touch and spawn events
    int touchId = 0;       // touch events
    float notches = 0;     // wheel: positive away from the player (scroll up)
    std::string key;       // key: the name as the window gives it ("a", "escape")
    std::string object;    // click: the UI element; call and set: the object (optional)
    std::string component; // call and set: the component's registered type name
    std::string member;    // call: the operation; set: the field
    nlohmann::json value;  // set: the field's new value, written as content writes it
    std::string templateName;  // spawn
    std::size_t index = 0; // its place in the file, for messages: "events[index]"
};

struct ScriptParse {
    std::vector<ScriptEvent> events;  // in file order; frames never go backwards
    std::string error;                // empty when the script is good
    explicit operator bool() const { return error.empty(); }
};

// Reads a parsed document. Every problem is reported as "events[i].member: what was
// expected"; the first one found ends the reading.
ScriptParse parseScript(const nlohmann::json& document);
// Reads a file; errors start with the file's path.
ScriptParse loadScript(const std::filesystem::path& file);

// "events[3]": how messages name an event.
std::string eventPath(const ScriptEvent& event);

}  // namespace sb
