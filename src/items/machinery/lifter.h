#pragma once
// The lift. Its platform (child 0) rides between two stops in the lift's own frame: `Go`
// raises it 0.05 units a rendered frame until it is 2.7 up, `GoBack` lowers it the same
// way to 0.2 below the middle. The platform goes down only from the top: `GoBack` while
// it rises halts it where it is, and `Go` lets it rise on.
//
// A platform with a kinematic rigid body of its own is driven to its place in the lift's
// frame every frame (reached at the next physics step), so it lifts what stands on it with
// a real velocity and stays with the lift when the lift is dragged or falls. One without a
// body is set there directly.
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

class Lifter final : public Component {
public:
    static constexpr float kStep = 0.05f;   // a rendered frame, whatever the time scale
    static constexpr float kTop = 2.7f;
    static constexpr float kBottom = -0.2f;

    bool on = false;  // where the platform is sent: up (true) or down

    void Go();
    void GoBack();
    void start() override;
    void update() override;

    bool atTop() const { return downUp; }
    bool moving() const { return go; }
    Vec2 level() const { return level_; }  // the platform's place in the lift's frame

private:
    void place(Object& platform);

    bool downUp = false;  // the platform has reached the top
    bool go = false;      // a move was asked for and has not finished
    Vec2 level_;          // the platform's local position, as last set
};

void registerLifter(TypeRegistry& registry);

}  // namespace sb
