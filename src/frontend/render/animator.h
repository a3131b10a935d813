#pragma once
// A sprite animation controller: named states, each a run of sprite frames with their
// durations in game time, switched by named triggers ("walk", "stay", "attack1"). It
// shows the current frame on a SpriteRenderer (its own object's, or `renderer`). A state
// that does not loop holds its last frame, or goes on to `next` when it names one. A
// frame can carry events: argument-free operations of a component on the animator's
// object, called through the reflection table as a button calls them, when the frame
// begins to show. Content format in docs/CONTENT.md ("Animation").
#include <string>
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/reflect_builder.h"

namespace sb {

class SpriteRenderer;
class TypeRegistry;

struct AnimationFrame {
    SpriteRef sprite;
    float duration = 0.1f;  // seconds of game time, above 0
};

struct AnimationEvent {
    int frame = 0;          // the frame (from 0) whose start calls it
    std::string component;  // a component type on the animator's object, as content writes it
    std::string operation;  // one of its registered operations
};

struct AnimationState {
    std::string name;
    std::vector<AnimationFrame> frames;  // at least one
    bool loop = true;
    std::string next;  // a state that does not loop goes on to this one (none: holds)
    std::vector<AnimationEvent> events;
};

// A trigger moves the animator from `from` (empty: any state) to `to`.
struct AnimationTransition {
    std::string from, trigger, to;
};

class Animator final : public Component {
public:
    Ref<SpriteRenderer> renderer;  // none: the SpriteRenderer on this object
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;
    std::string state;     // the current state (content: the first one; empty: states[0])
    int triggerCount = 0;  // triggers received, taken or not

    // A named trigger: the first transition from the current state (or from any state)
    // that it fires is taken at once; a trigger no transition takes is counted and dropped.
    void setTrigger(const std::string& trigger);
    int frame() const { return frame_; }  // the frame shown, from 0

    void update() override;

private:
    const AnimationState* current() const;
    void enter(const std::string& name);
    void show();
    void callEvents();

    int shown_ = -1;        // index of the state shown; -1 before the first update
    int frame_ = 0;
    float elapsed_ = 0;     // game time into the frame
    bool announced_ = false;  // the frame's events were called
    int entries_ = 0;       // counts state entries, so an event that switches state is seen
    KeptComponent<SpriteRenderer> own_;  // this object's renderer, when `renderer` is none
};

namespace reflect_detail {
template <> struct Elem<AnimationState> {
    static constexpr FieldKind kind = FieldKind::Record;
    static json to(const AnimationState& s);
    static bool from(AnimationState& s, const json& in, FieldResolver& r, std::string& e);
};
template <> struct Elem<AnimationTransition> {
    static constexpr FieldKind kind = FieldKind::Record;
    static json to(const AnimationTransition& t);
    static bool from(AnimationTransition& t, const json& in, FieldResolver& r, std::string& e);
};
}  // namespace reflect_detail

void registerAnimator(TypeRegistry& registry);

}  // namespace sb
