#pragma once
// Draws a vector sprite at its object's transform (interpolated between physics steps
// when the object rides on a rigid body). A negative x scale, or flipX, mirrors it.
#include "host/assets.h"
#include "host/math.h"
#include "frontend/render/drawable.h"
#include "frontend/render/sorting_layer.h"

namespace sb {

class SpriteRenderer final : public Drawable {
public:
    SpriteRenderer() : Drawable(Kind::Sprite) {}

    SpriteRef sprite;                                  // nothing is drawn without one
    Color color;                                       // tint, multiplies the art's colours
    SortingLayer sortingLayer = SortingLayer::Items;
    int order = 0;                                     // within the layer, higher on top
    bool flipX = false;                                // mirrors about the object's y axis
};

}  // namespace sb
