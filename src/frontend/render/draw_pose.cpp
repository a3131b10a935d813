#include "frontend/render/draw_pose.h"

#include <cmath>
#include <typeindex>

#include "host/component.h"
#include "host/physics/rigidbody.h"
#include "host/reflect.h"
#include "host/world.h"

namespace sb {

DrawPoser::DrawPoser(const World& world) : DrawPoser(world, world.time.interpolationAlpha()) {}

DrawPoser::DrawPoser(const World&, float alpha)
    : alpha_(alpha), bodyType_(types().find(std::type_index(typeid(RigidBody)))) {}

namespace {

const RigidBody* bodyOn(const Object& o, const TypeInfo* bodyType) {
    for (Component* c : o.components())
        if (&c->type() == bodyType && c->enabled()) return static_cast<const RigidBody*>(c);
    return nullptr;
}

// An object turned about its vertical axis (`rotationY`) shows its face squeezed across
// by the cosine of the angle, and mirrored past 90 degrees; `rotationX`, about the
// horizontal axis, squeezes it up and down. Children turn with it. Drawing only: bodies
// and colliders keep their flat shapes.
Affine2 turnedLocalToWorld(const Object& o) {
    const Vec2 s = o.localScale();
    const Vec3 p = o.localPosition();
    const Vec2 squeezed{s.x * std::cos(o.rotationY * kDegToRad), s.y * std::cos(o.rotationX * kDegToRad)};
    const Affine2 local = Affine2::trs({p.x, p.y}, o.localRotation(), squeezed);
    return o.parent() ? turnedLocalToWorld(*o.parent()) * local : local;
}

bool turned(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (o->rotationX != 0 || o->rotationY != 0) return true;
    return false;
}

}  // namespace

Affine2 DrawPoser::transform(const Object& object) const {
    const Affine2 world = turned(object) ? turnedLocalToWorld(object) : object.localToWorld();
    if (!bodyType_) return world;
    const Object* carrier = &object;
    const RigidBody* body = nullptr;
    for (; carrier; carrier = carrier->parent())
        if ((body = bodyOn(*carrier, bodyType_))) break;
    Vec2 position;
    float degrees = 0;
    if (!body || !body->interpolatedPose(alpha_, position, degrees)) return world;

    // The rigid move that takes the carrier from where it is (the last step) to where it
    // is drawn, applied to the whole transform: scale and mirroring stay as they are.
    const Vec2 now = carrier == &object ? world.t : carrier->position();
    const float turn = std::remainder(degrees - carrier->rotation(), 360.0f);
    if (turn == 0 && position == now) return world;
    const float c = std::cos(turn * kDegToRad), s = std::sin(turn * kDegToRad);
    const Affine2 move{{c, s}, {-s, c}, position - Vec2{c * now.x - s * now.y, s * now.x + c * now.y}};
    return move * world;
}

}  // namespace sb
