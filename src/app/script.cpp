/*
 * Reads a play script, a JSON list of timed input events, into checked ScriptEvent values.
 * loadScript reads the file and passes the document to parseScript, which sends each entry through
 * readEvent and requires frame numbers that never go down. Two tables drive the checking: kKinds
 * says which members an event kind needs or may have, and kMembers says how a JSON key is read.
 * The same tables supply the names in the error messages. One bad event rejects the whole script,
 * and the message names its place in the list.
 */
#include "app/script.h"

#include <cmath>
#include <optional>

#include "assets/content/json_file.h"

namespace sb {

using nlohmann::json;

namespace {

// The members an event may carry besides "at" and "event".
enum Member : unsigned {
    // One bit per member, so that a kind's needs and the members found so far can be compared as
    // masks.
    Position = 1u << 0,       // "world" or "screen", exactly one
    WorldPosition = 1u << 1,  // "world" only
    Id = 1u << 2,
    KeyName = 1u << 3,
    ObjectName = 1u << 4,
    ComponentName = 1u << 5,
    Operation = 1u << 6,
    Field = 1u << 7,
    Value = 1u << 8,
    Template = 1u << 9,
    Notches = 1u << 10,
};

// The event kinds: what each is called in a script and which members it needs and takes.
struct Kind {
    const char* name;
    ScriptAction action;
    // Masks of Member bits. A "call" must have a component and an operation and may name an
    // object; members in neither mask are refused.
    unsigned required, optional;
};
constexpr Kind kKinds[] = {
    {"pointerDown", ScriptAction::PointerDown, Position, 0},
    {"pointerMove", ScriptAction::PointerMove, Position, 0},
    {"pointerUp", ScriptAction::PointerUp, Position, 0},
    {"touchBegan", ScriptAction::TouchBegan, Position | Id, 0},
    {"touchMoved", ScriptAction::TouchMoved, Position | Id, 0},
    {"touchEnded", ScriptAction::TouchEnded, Position | Id, 0},
    {"touchCancelled", ScriptAction::TouchCancelled, Position | Id, 0},
    {"key", ScriptAction::Key, KeyName, 0},
    {"wheel", ScriptAction::Wheel, Position | Notches, 0},
    {"click", ScriptAction::Click, ObjectName, 0},
    {"call", ScriptAction::Call, ComponentName | Operation, ObjectName},
    {"set", ScriptAction::Set, ComponentName | Field | Value, ObjectName},
    {"spawn", ScriptAction::Spawn, Template | WorldPosition, 0},
};

std::string kindList() {
    std::string out;
    for (const Kind& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

// Finiteness is tested after the conversion to float, because a number such as 1e300 is a valid
// double but too large for a float.
bool readPoint(const json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool readName(const json& v, std::string& out) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) return false;
    out = v.get<std::string>();
    return true;
}

// How each member key is read into the event; false when the value is not what it should be.
struct MemberReader {
    // One JSON key and its reader. A key can serve two bits: "world" answers both Position and
    // WorldPosition, while "screen" answers Position alone, which is why a "spawn" refuses
    // "screen".
    const char* key;
    unsigned bits;  // the members this key serves
    const char* expected;
    bool (*read)(const json& v, ScriptEvent& e);
};
// The row order is the order in which keys are listed in messages and missing members are
// reported. "operation" and "field" both write e.member, which works because no kind takes both.
const MemberReader kMembers[] = {
    {"world", Position | WorldPosition, "expected a world position [x, y]",
     [](const json& v, ScriptEvent& e) { return e.point.inWorld = true, readPoint(v, e.point.at); }},
    {"screen", Position, "expected a screen position [x, y] in pixels",
     [](const json& v, ScriptEvent& e) { return e.point.inWorld = false, readPoint(v, e.point.at); }},
    {"id", Id, "expected a touch id (a whole number)",
     [](const json& v, ScriptEvent& e) { return v.is_number_integer() && (e.touchId = v.get<int>(), true); }},
    {"key", KeyName, "expected a key name such as \"a\" or \"escape\"",
     [](const json& v, ScriptEvent& e) { return readName(v, e.key); }},
    {"object", ObjectName, "expected an object name",
     [](const json& v, ScriptEvent& e) { return readName(v, e.object); }},
    {"component", ComponentName, "expected a component type name",
     [](const json& v, ScriptEvent& e) { return readName(v, e.component); }},
    {"operation", Operation, "expected an operation name",
     [](const json& v, ScriptEvent& e) { return readName(v, e.member); }},
    {"field", Field, "expected a field name",
     [](const json& v, ScriptEvent& e) { return readName(v, e.member); }},
    {"value", Value, "expected a value",
     [](const json& v, ScriptEvent& e) { return e.value = v, true; }},
    {"notches", Notches, "expected a number of wheel notches",
     [](const json& v, ScriptEvent& e) {
         return v.is_number() && (e.notches = v.get<float>(), std::isfinite(e.notches));
     }},
    {"template", Template, "expected a template name",
     [](const json& v, ScriptEvent& e) { return readName(v, e.templateName); }},
};

// For "spawn" this gives "at, event, world, template".
std::string takesList(const Kind& kind) {
    std::string out = "at, event";
    for (const MemberReader& m : kMembers)
        if (m.bits & (kind.required | kind.optional)) out += std::string(", ") + m.key;
    return out;
}

// Reads one event; on failure says which member and what was expected.
bool readEvent(const json& in, int earliest, ScriptEvent& e, std::string& error) {
    // Uses e.index, so the caller must set that before the call. Messages then read like
    // "events[3].at: ...", or "events[3]: ..." when the event as a whole is wrong.
    const std::string at = eventPath(e);
    auto fail = [&](const std::string& member, const std::string& what) {
        error = at + (member.empty() ? "" : "." + member) + ": " + what;
        return false;
    };
    if (!in.is_object()) return fail("", "expected an event object {\"at\": frame, \"event\": kind, ...}");

    auto frame = in.find("at");
    // The range is tested on 64 bits, so a huge number is refused here and cannot wrap into a
    // small frame number; what passes fits the int below.
    if (frame == in.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 1 ||
        frame->get<std::int64_t>() > 100'000'000)
        return fail("at", "expected a frame number (1 or more)");
    e.frame = frame->get<int>();
    // An equal frame is allowed, so several events can share one frame.
    if (e.frame < earliest)
        return fail("at", "expected a frame number no earlier than the event before (" + std::to_string(earliest) + ")");

    // The kind has to be known before the other members are looked at, since it decides which keys
    // are allowed.
    auto name = in.find("event");
    const Kind* kind = nullptr;
    if (name != in.end() && name->is_string())
        for (const Kind& k : kKinds)
            if (*name == k.name) kind = &k;
    if (!kind) return fail("event", "expected one of " + kindList());
    e.action = kind->action;

    unsigned seen = 0;
    for (auto it = in.begin(); it != in.end(); ++it) {
        if (it.key() == "at" || it.key() == "event") continue;
        const MemberReader* reader = nullptr;
        for (const MemberReader& m : kMembers)
            if (it.key() == m.key && (m.bits & (kind->required | kind->optional))) reader = &m;
        // Misspelt keys and keys that belong to other kinds both end here, so neither is silently
        // ignored.
        if (!reader)
            return fail(it.key(), std::string("not taken by a \"") + kind->name + "\" event (it takes " + takesList(*kind) + ")");
        // JSON keys are unique within an object, so this bit can be set already only when the
        // other position key came first.
        if (seen & reader->bits & (Position | WorldPosition))
            return fail(it.key(), "give either \"world\" or \"screen\", not both");
        if (!reader->read(it.value(), e)) return fail(it.key(), reader->expected);
        // Keeps only the bits this kind uses: "world" on a "pointerDown" adds Position and not
        // WorldPosition.
        seen |= reader->bits & (kind->required | kind->optional);
    }
    // Looks for needed bits that were not seen. An event with "screen" also satisfies the "world"
    // row, because both rows carry the Position bit.
    for (const MemberReader& m : kMembers)
        if ((m.bits & kind->required) && !(seen & m.bits & kind->required))
            return fail(m.key, std::string("missing; a \"") + kind->name + "\" event needs " +
                                   (m.bits & Position ? "\"world\" or \"screen\"" : "it"));
    return true;
}

}  // namespace

std::string eventPath(const ScriptEvent& event) { return "events[" + std::to_string(event.index) + "]"; }

ScriptParse parseScript(const json& document) {
    ScriptParse out;
    if (!document.is_array()) {
        out.error = "events: expected a list of events [{\"at\": frame, \"event\": kind, ...}, ...]";
        return out;
    }
    // Frames count from 1. After each event this becomes its frame, so frames 5, 5, 9 pass and 5,
    // 4 fails at the second event.
    int earliest = 1;
    for (std::size_t i = 0; i < document.size(); ++i) {
        ScriptEvent e;
        e.index = i;
        if (!readEvent(document[i], earliest, e, out.error)) {
            // Drops the events already read, so a caller never gets the first part of a broken
            // script.
            out.events.clear();
            return out;
        }
        earliest = e.frame;
        out.events.push_back(std::move(e));
    }
    return out;
}

ScriptParse loadScript(const std::filesystem::path& file) {
    // Far beyond the longest play a person scripts, yet never a gigabyte read whole.
    constexpr std::size_t kMaxScriptBytes = 64u << 20;
    ScriptParse out;
    std::string error;
    // The size limit goes to the reader itself, and a file that cannot be read or parsed comes
    // back as nothing with the reason in `error`.
    std::optional<json> doc = readJsonFile(file, error, kMaxScriptBytes);
    if (!doc) {
        out.error = file.string() + ": " + error;
        return out;
    }
    out = parseScript(*doc);
    // parseScript knows only positions in the list, so the file name is put in front here.
    if (!out) out.error = file.string() + ": " + out.error;
    return out;
}

}  // namespace sb
