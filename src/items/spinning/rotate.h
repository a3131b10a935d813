#pragma once
// Turns its object steadily about the vertical axis, 100 degrees per second of game
// time (slower in slow motion), from the angles it had before its first frame. The angle
// grows without bound; drawing shows it as a horizontal squeeze.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Rotate final : public Component {
public:
    static constexpr float kSpeed = 100;  // degrees per second

    void start() override;
    void update() override;

private:
    Vec3 angle;  // x, y and z rotation angles, degrees
};

void registerRotate(TypeRegistry& registry);

}  // namespace sb
