#pragma once
// The lift. Its platform (child 0) rides between two stops in the lift's own frame: `Go`
// raises it 0.05 units a rendered frame until it is 2.7 up, `GoBack` lowers it the same
// way to 0.2 below the middle. The platform goes down only from the top: `GoBack` while
// it rises halts it where it is, and `Go` lets it rise on.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Lifter : public Component {
public:
    static constexpr float kStep = 0.05f;   // a rendered frame, whatever the time scale
    static constexpr float kTop = 2.7f;
    static constexpr float kBottom = -0.2f;

    bool on = false;  // where the platform is sent: up (true) or down

    void Go();
    void GoBack();
    void update() override;

    bool atTop() const { return downUp; }
    bool moving() const { return go; }

private:
    void move(Object& platform, float by);

    bool downUp = false;  // the platform has reached the top
    bool go = false;      // a move was asked for and has not finished
};

void registerLifter(TypeRegistry& registry);

}  // namespace sb
