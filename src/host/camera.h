#pragma once
// The orthographic camera. The main camera is the active one on an object tagged
// "MainCamera"; `size` is half the visible height in world units.
#include "host/component.h"
#include "host/math.h"

namespace sb {

class Camera final : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.12f, 0.13f, 0.17f, 1};

    float aspect() const;
    Vec2 screenToWorld(Vec2 screenPixels) const;
    Vec2 worldToScreen(Vec2 world) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace sb
