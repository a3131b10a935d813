#pragma once
// The base of world drawing components. An enabled drawable sits in the world's list of
// drawables (World::drawableEnabled), which the frame drawer walks every frame; the kind
// tells it which one it holds without a dynamic_cast per item.
#include <cstdint>

#include "host/component.h"

namespace sb {

class Drawable : public Component {
public:
    enum class Kind : std::uint8_t { Sprite, Line };
    Kind drawKind() const { return kind_; }

    // Subclasses that override these call them first.
    void onEnable() override;
    void onDisable() override;

protected:
    explicit Drawable(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

}  // namespace sb
