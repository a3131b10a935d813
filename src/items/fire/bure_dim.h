#pragma once
// A smoke puff of the burning barrel. It takes a random size before its first frame,
// rises a hundredth of a unit every rendered frame (so it rises faster at a higher frame
// rate; headless runs count 60 frames a second) and is removed on the first frame its age
// passes 2 s of game time. Its look (growing from a wisp, fading) is an EffectAnimation
// on the child that draws it.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class bureDim final : public Component {
public:
    static constexpr float kLifetime = 2.0f;
    static constexpr float kRisePerFrame = 0.01f;
    static constexpr float kSmallest = 0.25f, kLargest = 0.6f;

    float timerCount = 0;  // age

    float size() const { return scale; }

    void start() override;
    void update() override;

private:
    float scale = 1;
};

void registerBureDim(TypeRegistry& registry);

}  // namespace sb
