#pragma once
// Colliders: box, circle, polygon, capsule and edge shapes on an object. A collider joins
// the rigid body on its own object or the nearest ancestor's; without one it is static.
// Shapes follow the object's scale (a negative scale mirrors them); a scale or size
// change reshapes the fixtures in place, so the contacts they are in carry on.
#include <cstdint>
#include <vector>

#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

class b2Fixture;
class b2Body;

namespace sb {

class RigidBody;

// One convex piece of a collider, in the collider object's local space (before offset).
struct ShapePiece {
    enum Kind { Polygon, Circle, Edge } kind = Polygon;
    std::vector<Vec2> points;  // polygon vertices, or the two edge ends
    Vec2 center;
    float radius = 0;  // a circle's radius, or how far a polygon's corners are rounded
};

// Whether the world point is inside the fixture, a polygon's rounding included.
bool fixtureContains(const b2Fixture& f, Vec2 worldPoint);

class Collider : public Component {
public:
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // A collider only the pointer finds (overlapPoint): it is kept out of the physics
    // engine, so it has no contacts and no mass and no other query sees it. It lets a press
    // grab the art that sticks out past a body's real colliders. Set in content only.
    bool pointerOnly() const { return pointerOnly_; }
    void setPointerOnly(bool only) {
        pointerOnly_ = only;
        rebuild();
    }
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }

    // The body this collider moves with (none for static colliders).
    RigidBody* attachedRigidBody() const { return attachedBody_; }
    // The object of that body when it is not this collider's own, else null.
    Object* bodyObject() const { return bodyObject_; }
    bool overlapsPoint(Vec2 world) const;
    std::uint32_t colliderId() const { return colliderId_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // How many colliders this one has ignore rules with (Physics::ignoreCollision).
    std::size_t ignoreRuleCount() const { return ignoredWith_.size(); }

    // Reshapes the fixtures (after a shape or scale change).
    void rebuild();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The shape, in the object's local space, offset not yet applied.
    virtual void pieces(std::vector<ShapePiece>& out) const = 0;

protected:
    friend class Physics;
    friend void registerHostTypes(class TypeRegistry&);
    Vec2 offset_;
    bool isTrigger_ = false;
    bool pointerOnly_ = false;
    float friction_ = 0.4f, bounciness_ = 0;
    float density_ = 1;

private:
    void rideOn(b2Body* body, RigidBody* rb);  // the Box2D body its fixtures are on, and its component

    std::vector<b2Fixture*> fixtures_;
    std::vector<ShapePiece> pointerPieces_;  // a pointer-only collider's shape, in its body's space
    float pointerReach_ = 0;                 // no point of those pieces lies farther from the body's origin
    // Its ignore rules, each the other collider's id and a handle to it; both sides of a
    // rule list it, and a collider removed takes its rules out of the other side's list.
    struct IgnoreRule {
        std::uint32_t id;
        Ref<Collider> other;
    };
    std::vector<IgnoreRule> ignoredWith_;
    b2Body* b2body_ = nullptr;
    RigidBody* attachedBody_ = nullptr;
    Object* bodyObject_ = nullptr;  // kept beside it: contact events ask it of both sides of every pair
    std::uint32_t colliderId_ = 0;
    bool piecesBuilt_ = false;     // one fixture per piece, none refused
    bool pointerListed_ = false;   // in the physics' list of pointer-only colliders
};

class BoxCollider final : public Collider {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; rebuild(); }
    void pieces(std::vector<ShapePiece>& out) const override;

private:
    friend void registerHostTypes(class TypeRegistry&);
    Vec2 size_{1, 1};
};

class CircleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; rebuild(); }
    void pieces(std::vector<ShapePiece>& out) const override;

private:
    friend void registerHostTypes(class TypeRegistry&);
    float radius_ = 0.5f;
};

class PolygonCollider final : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> p) { points_ = std::move(p); rebuild(); }
    void pieces(std::vector<ShapePiece>& out) const override;

private:
    friend void registerHostTypes(class TypeRegistry&);
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// A capsule of the given size: vertical (direction 0) or horizontal (1).
class CapsuleCollider final : public Collider {
public:
    Vec2 size() const { return size_; }
    void pieces(std::vector<ShapePiece>& out) const override;
    // How much of the radius is rounding (the rest is the hexagon's own width).
    static constexpr float kRounding = 0.6f;

private:
    friend void registerHostTypes(class TypeRegistry&);
    Vec2 size_{0.5f, 1};
    int direction_ = 0;
};

// A chain of line segments (floors, ramps).
class EdgeCollider final : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void pieces(std::vector<ShapePiece>& out) const override;

private:
    friend void registerHostTypes(class TypeRegistry&);
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace sb
