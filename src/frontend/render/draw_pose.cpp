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

}  // namespace

Affine2 DrawPoser::transform(const Object& object) const {
    const Affine2 world = object.localToWorld();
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
