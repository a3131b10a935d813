#include "host/physics/collider.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "host/physics/physics.h"
#include "host/world.h"

namespace sb {

void Collider::onEnable() { physics().attach(*this); }
void Collider::onDisable() { physics().detach(*this); }
void Collider::onDestroy() { physics().forgetIgnoreRules(*this); }

void Collider::rebuild() {
    physics().reshape(*this);
}

void Collider::setOffset(Vec2 o) {
    if (!finite(o)) return world().reportFault(&object(), typeName() + ".setOffset", "non-finite offset refused");
    offset_ = o;
    rebuild();
}

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

bool Collider::overlapsPoint(Vec2 p) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](b2Fixture* f) { return f->TestPoint({p.x, p.y}); });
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

// A capsule is a box between two circles; Box2D has no capsule of its own.
void CapsuleCollider::pieces(std::vector<ShapePiece>& out) const {
    bool vertical = direction_ == 0;
    float width = vertical ? size_.x : size_.y, length = vertical ? size_.y : size_.x;
    float r = width * 0.5f, half = std::max(0.0f, length * 0.5f - r);
    if (half <= 0.001f) {
        out.push_back({ShapePiece::Circle, {}, {0, 0}, std::max(r, length * 0.5f)});
        return;
    }
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0}, side = vertical ? Vec2{1, 0} : Vec2{0, 1};
    out.push_back({ShapePiece::Polygon,
                   {axis * -half - side * r, axis * -half + side * r, axis * half + side * r, axis * half - side * r},
                   {}, 0});
    out.push_back({ShapePiece::Circle, {}, axis * half, r});
    out.push_back({ShapePiece::Circle, {}, axis * -half, r});
}

void EdgeCollider::pieces(std::vector<ShapePiece>& out) const {
    for (std::size_t i = 0; i + 1 < points_.size(); ++i)
        out.push_back({ShapePiece::Edge, {points_[i], points_[i + 1]}, {}, 0});
}

}  // namespace sb
