/*
 * Keeps its own copy of the three angles and writes all of them back each frame, so a rotation set
 * elsewhere after `start` is overwritten.
 */
#include "items/spinning/rotate.h"

#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void Rotate::start() { angle = {object().rotationX, object().rotationY, object().localRotation()}; }

void Rotate::update() {
    angle.y += world().time.deltaTime() * kSpeed;
    Object& o = object();
    o.rotationX = angle.x;
    o.rotationY = angle.y;
    o.setLocalRotation(angle.z);
}

void registerRotate(TypeRegistry& r) { r.add<Rotate>("Rotate"); }

}  // namespace sb
