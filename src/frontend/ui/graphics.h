#pragma once
// What UI objects show: images (a sprite stretched or fitted over the rectangle, tinted;
// without a sprite a plain rectangle of the colour) and text.
#include <memory>
#include <string>

#include "host/assets.h"
#include "host/component.h"
#include "host/math.h"

namespace sb {

struct Image;

class UiImage final : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    bool preserveAspect = false;
    // Takes the pointer (and keeps it from the world under it); a transparent image
    // still does, which makes invisible hit areas.
    bool raycastTarget = true;

    // A picture made at run time (a download) shown in place of the sprite; null for none.
    void setPicture(std::shared_ptr<const Image> picture) { picture_ = std::move(picture); }
    const std::shared_ptr<const Image>& picture() const { return picture_; }

private:
    std::shared_ptr<const Image> picture_;
};

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
const char* textAnchorName(TextAnchor a);
bool parseTextAnchor(const std::string& name, TextAnchor& out);

class UiText final : public Component {
public:
    std::string text;
    float fontSize = 28;  // reference units, scaled with the canvas
    Color color{0.1f, 0.1f, 0.12f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool raycastTarget = false;
};

}  // namespace sb
