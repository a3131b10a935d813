#pragma once
// What the passes after each physics step read and write of every body, kept by the
// physics in one array: a body keeps its place in it while it has a Box2D body, and its
// rigid body component knows the place. The write-back goes through hundreds of bodies a
// step, and their components lie all over the heap; this array is small and is read in
// about the order it was filled.
#include "host/math.h"

namespace sb {

struct BodyState {
    // The last two steps' poses (degrees), which drawing goes between.
    Vec2 prevPosition, curPosition;
    float prevAngle = 0, curAngle = 0;
    // The rest rule's (host/physics/rest.h): where the body's stillness began (Box2D's
    // radians) and how long it has lasted.
    Vec2 restFrom;
    float restFromAngle = 0, restTime = 0;
    bool pushed = false;  // given a force, a torque or a move by a behaviour for this step
    bool moved = false;   // moved by position in this step: it gets its own speed back after

    // Put there outright (made, or moved by code): drawing does not slide it from before.
    void placeAt(Vec2 position, float degrees) {
        prevPosition = curPosition = position;
        prevAngle = curAngle = degrees;
    }
};

}  // namespace sb
