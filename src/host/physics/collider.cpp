#include "host/physics/collider.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/world.h"

namespace sb {

// Box2D's own point test leaves out a rounded polygon's rounding; a press on the edge of a
// limb must still find it.
bool fixtureContains(const b2Fixture& f, Vec2 p) {
    const b2Shape* shape = f.GetShape();
    if (shape->GetType() != b2Shape::e_polygon || shape->m_radius <= b2_polygonRadius) return f.TestPoint({p.x, p.y});
    b2DistanceInput in;
    in.proxyA.Set(shape, 0);
    const b2Vec2 point(p.x, p.y);
    in.proxyB.Set(&point, 1, 0);
    in.transformA = f.GetBody()->GetTransform();
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput result;
    b2Distance(&result, &cache, &in);
    return result.distance <= shape->m_radius;
}

void Collider::onEnable() { physics().attach(*this); }
void Collider::onDisable() { physics().detach(*this); }
void Collider::onDestroy() { physics().forgetIgnoreRules(*this); }

void Collider::rideOn(b2Body* body, RigidBody* rb) {
    b2body_ = body;
    attachedBody_ = rb;
    bodyObject_ = rb && &rb->object() != &object() ? &rb->object() : nullptr;
}

void Collider::rebuild() {
    physics().reshape(*this);
}

void Collider::setOffset(Vec2 o) {
    if (!finite(o)) return world().reportFault(&object(), typeName() + ".setOffset", "non-finite offset refused");
    offset_ = o;
    rebuild();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
    if (!fixtures_.empty()) physics().triggerChanged(*this);
}

bool Collider::overlapsPoint(Vec2 p) const {
    if (pointerOnly_) {
        if (!b2body_) return false;
        const b2Vec2 local = b2MulT(b2body_->GetTransform(), b2Vec2(p.x, p.y));
        const Vec2 q{local.x, local.y};
        // The pointer query asks every pointer-only collider each frame: most are far away.
        if (q.lengthSquared() > pointerReach_ * pointerReach_) return false;
        return std::any_of(pointerPieces_.begin(), pointerPieces_.end(), [&](const ShapePiece& s) {
            if (s.kind == ShapePiece::Circle) return (q - s.center).lengthSquared() <= s.radius * s.radius;
            if (s.kind != ShapePiece::Polygon || s.points.size() < 3) return false;
            // Inside a convex polygon of either winding: on one side of every edge.
            int sign = 0;
            for (std::size_t i = 0; i < s.points.size(); ++i) {
                const float c = cross(s.points[(i + 1) % s.points.size()] - s.points[i], q - s.points[i]);
                const int side = c > 0 ? 1 : c < 0 ? -1 : 0;
                if (side != 0 && sign != 0 && side != sign) return false;
                if (side != 0) sign = side;
            }
            return true;
        });
    }
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](b2Fixture* f) { return fixtureContains(*f, p); });
}

void BoxCollider::pieces(std::vector<ShapePiece>& out) const {
    float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    out.push_back({ShapePiece::Polygon, {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, {}, 0});
}

void CircleCollider::pieces(std::vector<ShapePiece>& out) const {
    out.push_back({ShapePiece::Circle, {}, {0, 0}, radius_});
}

void PolygonCollider::pieces(std::vector<ShapePiece>& out) const {
    out.push_back({ShapePiece::Polygon, points_, {}, 0});
}

// A capsule is one fixture: a hexagon, a box with pointed ends, rounded by Box2D's polygon
// radius to the capsule's width and length. Its outline strays from the drawn round ends
// by a hair, and it costs one shape where a box and two circles made a pile of figures
// nearly three times the work for the same silhouette.
void CapsuleCollider::pieces(std::vector<ShapePiece>& out) const {
    bool vertical = direction_ == 0;
    float width = vertical ? size_.x : size_.y, length = vertical ? size_.y : size_.x;
    float r = width * 0.5f, half = std::max(0.0f, length * 0.5f - r);
    if (half <= 0.001f) {
        out.push_back({ShapePiece::Circle, {}, {0, 0}, std::max(r, length * 0.5f)});
        return;
    }
    float rounding = kRounding * r, core = r - rounding;
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0}, side = vertical ? Vec2{1, 0} : Vec2{0, -1};
    out.push_back({ShapePiece::Polygon,
                   {axis * half + side * core, axis * (half + core), axis * half - side * core,
                    axis * -half - side * core, axis * -(half + core), axis * -half + side * core},
                   {}, rounding});
}

void EdgeCollider::pieces(std::vector<ShapePiece>& out) const {
    for (std::size_t i = 0; i + 1 < points_.size(); ++i)
        out.push_back({ShapePiece::Edge, {points_[i], points_[i + 1]}, {}, 0});
}

}  // namespace sb
