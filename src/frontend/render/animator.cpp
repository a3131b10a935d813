/*
 * Reads and writes animation states and transitions as JSON, and plays them as sprite frames.
 * Loading rejects unknown keys, empty frame lists, durations not above zero and events on frames
 * outside the state, and playing relies on those checks. update() moves time through the current
 * state's frames, with show() putting each sprite on a renderer and callEvents() calling the
 * operations tied to the frame. Changes of state go through enter(), whether they come from a
 * trigger, the end of a state or a name written from outside.
 */
#include "frontend/render/animator.h"

#include <algorithm>
#include <set>

#include "frontend/render/sprite_renderer.h"
#include "host/world.h"

namespace sb {

// ---------------------------------------------------------------- content

namespace reflect_detail {

namespace {

// Errors name where they are: "key: what", or ": what" for the value itself, and each
// list or object they are inside adds its step in front ("frames[1].duration: ...").
std::string under(const std::string& step, const std::string& e) {
    // "duration: must be above 0" becomes "[1].duration: must be above 0" and then
    // "frames[1].duration: must be above 0". A message starting with ": " or "[" is joined without
    // the dot.
    return step + (e.rfind(": ", 0) == 0 || e.rfind('[', 0) == 0 ? e : "." + e);
}

// What a record reader says at the top: the loader puts the field's path in front.
bool topLevel(bool ok, std::string& e) {
    if (!ok && e.rfind(": ", 0) == 0) e.erase(0, 2);
    return ok;
}

// Reads an object's members by name; anything not read is an error, as everywhere in
// content, so a misspelt key never silently does nothing.
class Members {
public:
    Members(const json& in, std::string& error) : in_(in), error_(error) {}
    // Call this first: noOthers() asks the iterator for keys, which only an object has.
    bool isObject(const char* what) {
        if (in_.is_object()) return true;
        error_ = std::string(": expected ") + what;
        return false;
    }
    // A missing optional key succeeds and leaves out as it was, so the default is whatever the
    // caller put there.
    template <class T> bool read(const char* key, T& out, FieldResolver& r, bool required = false) {
        known_.insert(key);
        auto it = in_.find(key);
        if (it == in_.end()) {
            if (required) error_ = std::string(key) + ": missing";
            return !required;
        }
        if (Elem<T>::from(out, *it, r, error_)) return true;
        error_ = std::string(key) + ": " + error_;
        return false;
    }
    void known(const char* key) { known_.insert(key); }  // read by the caller
    bool noOthers() {
        for (auto it = in_.begin(); it != in_.end(); ++it)
            if (!known_.count(it.key())) return error_ = it.key() + ": unknown key", false;
        return true;
    }

private:
    const json& in_;
    std::string& error_;
    std::set<std::string> known_;
};

template <class T, class Read> bool readList(const json& in, std::vector<T>& out, std::string& e, Read read) {
    if (!in.is_array()) return e = "expected a list", false;
    out.assign(in.size(), T{});
    for (std::size_t i = 0; i < in.size(); ++i)
        if (!read(out[i], in[i])) return e = under("[" + std::to_string(i) + "]", e), false;
    return true;
}

}  // namespace

json Elem<AnimationState>::to(const AnimationState& s) {
    json frames = json::array(), events = json::array();
    for (const AnimationFrame& f : s.frames) frames.push_back({{"sprite", Elem<SpriteRef>::to(f.sprite)}, {"duration", f.duration}});
    for (const AnimationEvent& ev : s.events)
        events.push_back({{"frame", ev.frame}, {"component", ev.component}, {"operation", ev.operation}});
    return {{"name", s.name}, {"frames", frames}, {"loop", s.loop}, {"next", s.next}, {"events", events}};
}

static bool readState(AnimationState& s, const json& in, FieldResolver& r, std::string& e) {
    Members m(in, e);
    if (!m.isObject("a state: {\"name\", \"frames\", \"loop\", \"next\", \"events\"}")) return false;
    if (!m.read("name", s.name, r, true) || !m.read("loop", s.loop, r) || !m.read("next", s.next, r)) return false;
    m.known("frames");
    m.known("events");
    if (!in.contains("frames")) return e = "frames: missing", false;
    auto frame = [&](AnimationFrame& f, const json& j) {
        Members fm(j, e);
        if (!fm.isObject("a frame: {\"sprite\", \"duration\"}") || !fm.read("sprite", f.sprite, r, true) ||
            !fm.read("duration", f.duration, r) || !fm.noOthers())
            return false;
        // update() takes this off the elapsed time frame by frame; a looping state made of
        // zero-length frames would keep it there forever.
        if (!(f.duration > 0)) return e = "duration: must be above 0", false;
        return true;
    };
    if (!readList(in["frames"], s.frames, e, frame)) return e = under("frames", e), false;
    if (s.frames.empty()) return e = "frames: a state needs at least one frame", false;
    auto event = [&](AnimationEvent& ev, const json& j) {
        Members em(j, e);
        if (!em.isObject("an event: {\"frame\", \"component\", \"operation\"}") || !em.read("frame", ev.frame, r, true) ||
            !em.read("component", ev.component, r, true) || !em.read("operation", ev.operation, r, true) ||
            !em.noOthers())
            return false;
        // Possible because the frames were read first: with 3 frames, 0 to 2 are accepted.
        if (ev.frame < 0 || ev.frame >= static_cast<int>(s.frames.size()))
            return e = "frame: no frame " + std::to_string(ev.frame) + " in this state", false;
        return true;
    };
    // events is optional, so a state read over an older one must not keep the old events.
    s.events.clear();
    if (in.contains("events") && !readList(in["events"], s.events, e, event)) return e = under("events", e), false;
    return m.noOthers();
}

bool Elem<AnimationState>::from(AnimationState& s, const json& in, FieldResolver& r, std::string& e) {
    return topLevel(readState(s, in, r, e), e);
}

json Elem<AnimationTransition>::to(const AnimationTransition& t) {
    return {{"from", t.from}, {"trigger", t.trigger}, {"to", t.to}};
}

bool Elem<AnimationTransition>::from(AnimationTransition& t, const json& in, FieldResolver& r, std::string& e) {
    Members m(in, e);
    return topLevel(m.isObject("a transition: {\"from\", \"trigger\", \"to\"}") && m.read("from", t.from, r) &&
                        m.read("trigger", t.trigger, r, true) && m.read("to", t.to, r, true) && m.noOthers(),
                    e);
}

}  // namespace reflect_detail

// ---------------------------------------------------------------- playing

const AnimationState* Animator::current() const {
    // Checked at each call because states can be replaced from outside while one is shown.
    return shown_ >= 0 && shown_ < static_cast<int>(states.size()) ? &states[shown_] : nullptr;
}

void Animator::enter(const std::string& name) {
    int found = -1;
    for (std::size_t i = 0; i < states.size() && found < 0; ++i)
        if (states[i].name == name) found = static_cast<int>(i);
    if (found < 0) {
        world().reportFault(&object(), "Animator.state", "no state \"" + name + "\"");
        const AnimationState* s = current();
        if (s && frame_ < static_cast<int>(s->frames.size())) {
            // Putting the shown name back also keeps update() from seeing a difference and
            // reporting the same bad name every frame.
            state = s->name;  // stays where it is
            return;
        }
        if (states.empty()) return state.clear();
        found = s ? shown_ : 0;  // its own state again from the start, or the first
    }
    shown_ = found;
    state = states[found].name;
    frame_ = 0;
    elapsed_ = 0;
    // Leaves the first frame's events to update(), so enter() itself runs no operation.
    announced_ = false;
    // Lets update() notice a state entered during an event call, even when it is the same state
    // again.
    ++entries_;
    show();
}

void Animator::show() {
    const AnimationState* s = current();
    if (!s || s->frames.empty()) return;
    SpriteRenderer* r = renderer ? renderer.get() : own_.of(*this);
    if (!r) return world().reportFault(&object(), "Animator.show", "no SpriteRenderer to show the frame on");
    r->sprite = s->frames[frame_].sprite;
}

void Animator::callEvents() {
    // Set before the calls: an event that enters a state sets it back to false, and that must last
    // or the new state's first events would be skipped.
    announced_ = true;
    const AnimationState* s = current();
    if (!s) return;
    // Most frames have no event: nothing is copied for them.
    if (std::none_of(s->events.begin(), s->events.end(), [&](const AnimationEvent& ev) { return ev.frame == frame_; }))
        return;
    const std::string stateName = s->name;
    const std::vector<AnimationEvent> events = s->events;  // a call may change the states
    for (const AnimationEvent& ev : events) {
        if (ev.frame != frame_) continue;
        Component* target = nullptr;
        // Keeps the first match in component order; one pending removal does not count.
        for (Component* c : object().components())
            if (c->typeName() == ev.component && !c->pendingRemoval()) target = target ? target : c;
        const OperationInfo* op = target ? target->type().operation(ev.operation) : nullptr;
        if (!op) {
            world().reportFault(&object(), "Animator.event",
                                "\"" + stateName + "\" frame " + std::to_string(ev.frame) + ": no operation \"" +
                                    ev.component + "." + ev.operation + "\"");
            continue;
        }
        world().invoke(*target, op->name.c_str(), [&] { op->call(*target); });
    }
}

void Animator::setTrigger(const std::string& trigger) {
    ++triggerCount;
    // A trigger can come before the first update(); the starting state is entered now so that from
    // is compared with a state really shown.
    if (shown_ < 0) enter(state.empty() && !states.empty() ? states.front().name : state);
    // The first match in list order wins, and an empty from fits any state.
    for (const AnimationTransition& t : transitions)
        if (t.trigger == trigger && (t.from.empty() || t.from == state)) return enter(t.to);
}

void Animator::update() {
    if (states.empty()) return;
    // First frame, or a state (or the states) written from outside: content, a script's set.
    const AnimationState* now = current();
    // enter() leaves state equal to the shown name, so a difference means it was written from
    // outside. The frame check catches states replaced by ones with fewer frames.
    if (!now || state != now->name || frame_ >= static_cast<int>(now->frames.size()))
        enter(state.empty() ? states.front().name : state);
    const int entries = entries_;
    if (!announced_) callEvents();
    elapsed_ += time().deltaTime();
    // With frames of 0.25 s and 0.625 s elapsed, two frames pass and 0.125 s is kept. Each frame
    // passed is still shown and has its events called; the loop ends once an event has entered a
    // state.
    while (entries == entries_) {
        const AnimationState* s = current();
        if (!s) return;
        const float duration = s->frames[frame_].duration;
        const bool last = frame_ + 1 >= static_cast<int>(s->frames.size());
        // A last frame with neither loop nor next is held until a trigger or an outside write
        // moves on.
        if (elapsed_ < duration || (last && !s->loop && s->next.empty())) return;
        elapsed_ -= duration;
        // loop goes before next, so a looping state ignores its next. enter() zeroes elapsed_, so
        // leftover time is not carried into the new state.
        if (last && !s->loop) return enter(s->next);
        frame_ = last ? 0 : frame_ + 1;
        show();
        callEvents();
    }
}

// The frame and elapsed time are not registered, so setting state from outside starts that state
// at frame 0.
void registerAnimator(TypeRegistry& r) {
    r.add<Animator>("Animator")
        .field("renderer", &Animator::renderer)
        .field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("state", &Animator::state)
        .field("triggerCount", &Animator::triggerCount);
}

}  // namespace sb
