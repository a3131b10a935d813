#pragma once
// The built-in scene's art, made in code until the content loader brings the real
// sprites: a crate, a ball, a floor plank and a back wall, in one palette (dark slate
// room, warm wood floor, bright items, dark outlines).
#include "platform/assets.h"
#include "platform/math.h"

namespace sb {

struct BuiltinSprites {
    SpriteRef box;       // 1 x 1, centred
    SpriteRef ball;      // radius 0.5, centred
    SpriteRef floor;     // a 24 x 1 plank, centred, over a wooden face reaching 7.5 below
    SpriteRef backdrop;  // the room's back wall, 30 x 14, bottom edge at y = 0
};

const BuiltinSprites& builtinSprites();  // parsed once, lives as long as the program

constexpr Color kRoomBackground{0.106f, 0.125f, 0.157f, 1};  // #1b2028, beyond the back wall

}  // namespace sb
