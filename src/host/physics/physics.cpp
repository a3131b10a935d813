#include "host/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "host/log.h"
#include "host/physics/collider.h"
#include "host/physics/joint.h"
#include "host/physics/rest_count.h"
#include "host/physics/rigidbody.h"
#include "host/world.h"

namespace sb {

namespace {

Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}
enum EventKind { Enter, Stay, Exit };

// A convex polygon Box2D accepts without complaint: 3..8 distinct finite vertices,
// counter-clockwise, convex, with area.
bool validPolygon(std::span<b2Vec2> pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    for (auto& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    float area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) area += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    if (std::fabs(area) < 1e-6f) return false;
    if (area < 0) std::reverse(pts.begin(), pts.end());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        b2Vec2 e1 = pts[(i + 1) % pts.size()] - pts[i], e2 = pts[(i + 2) % pts.size()] - pts[(i + 1) % pts.size()];
        if (e1.LengthSquared() < 0.25f * b2_linearSlop * b2_linearSlop) return false;
        if (b2Cross(e1, e2) < -1e-7f) return false;
    }
    return true;
}

// Why Box2D could not take this shape, or null. Box2D asserts (ending the program) when a
// dynamic body's inertia overflows or cancels out to nothing: a shape far larger than any
// room, or one tiny beside its distance from the body's origin (the inertia about the
// origin, less mass times distance squared, leaves only rounding in 32-bit floats).
// Content ranges keep ordinary templates well clear; this catches nested scales and
// scales set at run time.
const char* unfitShape(const b2Shape& shape, float density, bool dynamicBody) {
    constexpr float kReach = 10000;  // body space, in world units
    b2AABB box;
    shape.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
    if (!box.IsValid() || std::fabs(box.lowerBound.x) > kReach || std::fabs(box.lowerBound.y) > kReach ||
        std::fabs(box.upperBound.x) > kReach || std::fabs(box.upperBound.y) > kReach)
        return "shape refused (beyond 10000 units of its body)";
    if (!dynamicBody || density == 0 || shape.GetType() == b2Shape::e_edge) return nullptr;  // edges have no mass
    b2MassData md;
    shape.ComputeMass(&md, density);
    const float aboutCentre = md.I - md.mass * b2Dot(md.center, md.center);
    if (!(md.mass > 0) || !std::isfinite(md.I) || !(aboutCentre > 1e-4f * md.I))
        return "shape refused (too small for its distance from its body, or too heavy, to be given a mass)";
    return nullptr;
}

}  // namespace

struct Physics::Pair {
    Ref<Collider> a, b;  // a has the smaller collider id
    int touching = 0;
    bool trigger = false;
    std::int64_t beganStep = 0;
    Vec2 velA, velB;
    float spinA = 0, spinB = 0;  // angular velocities, degrees per second
    int pointCount = 0;
    Vec2 points[2];
    Vec2 normal;  // from a towards b
    b2Contact* contact = nullptr;
    int restTouch = -1;                    // its place among the rest rule's touches
    std::uint64_t key = 0;                 // in pairs_
    bool staysToA = false, staysToB = false;  // someone on a's, on b's side hears its stays...
    std::uint64_t listenEpoch = ~0ull;     // ...as of this count of listener changes
    bool listened() const { return staysToA || staysToB; }
};

struct Physics::PendingEvent {
    int kind;
    Pair pair;
};

class Physics::Listener : public b2ContactListener {
public:
    explicit Listener(Physics& p) : p_(p) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture *fa = contact->GetFixtureA(), *fb = contact->GetFixtureB();
        Collider *ca = colliderOf(fa), *cb = colliderOf(fb);
        if (!ca || !cb || ca == cb) return;
        bool swapped = ca->colliderId() > cb->colliderId();
        if (swapped) {
            std::swap(ca, cb);
            std::swap(fa, fb);
        }
        const std::uint64_t key = pairKey(ca->colliderId(), cb->colliderId());
        Pair& pair = p_.pairs_[key];
        pair.contact = contact;
        if (pair.touching++ > 0) return;
        pair.key = key;
        pair.a = ca;
        pair.b = cb;
        pair.trigger = fa->IsSensor() || fb->IsSensor();
        p_.listNewPair(pair);
        if (!pair.trigger) p_.rest_.beginTouch(stateOf(ca->attachedBody_), stateOf(cb->attachedBody_), pair.restTouch);
        pair.beganStep = p_.stepCount_;
        // The velocities before the solver resolves the contact: what impact tests need.
        pair.velA = toVec(fa->GetBody()->GetLinearVelocity());
        pair.velB = toVec(fb->GetBody()->GetLinearVelocity());
        pair.spinA = fa->GetBody()->GetAngularVelocity() * kRadToDeg;
        pair.spinB = fb->GetBody()->GetAngularVelocity() * kRadToDeg;
        pair.pointCount = 0;
        if (!pair.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            pair.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < pair.pointCount; ++i) pair.points[i] = toVec(wm.points[i]);
            pair.normal = swapped ? -toVec(wm.normal) : toVec(wm.normal);
        }
        if (!p_.destroying_) p_.events_.push_back({Enter, pair});
    }

    void EndContact(b2Contact* contact) override {
        Collider *ca = colliderOf(contact->GetFixtureA()), *cb = colliderOf(contact->GetFixtureB());
        if (!ca || !cb || ca == cb) return;
        auto it = p_.pairs_.find(pairKey(ca->colliderId(), cb->colliderId()));
        if (it == p_.pairs_.end()) return;
        Pair& pair = it->second;
        if (pair.contact == contact) pair.contact = nullptr;
        if (--pair.touching > 0) return;
        // Contacts that end because a collider went away end silently.
        if (!p_.destroying_) p_.events_.push_back({Exit, pair});
        p_.unlistPair(pair);
        p_.rest_.endTouch(pair.restTouch);
        p_.pairs_.erase(it);
    }

private:
    Physics& p_;
};

class Physics::Filter : public b2ContactFilter {
public:
    explicit Filter(Physics& p) : p_(p) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider *ca = colliderOf(fa), *cb = colliderOf(fb);
        if (!ca || !cb) return true;
        if (!p_.layersCollide(ca->object().layer(), cb->object().layer())) return false;
        // Most colliders have no ignore rule: their pairs need no look-up.
        if (ca->ignoredWith_.empty() || cb->ignoredWith_.empty()) return true;
        return !p_.collisionIgnored(*ca, *cb);
    }

private:
    Physics& p_;
};

Physics::Physics(World& host)
    : host_(host),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    // Only projectiles get continuous collision (host/physics/projectile_sweep.h).
    world_->SetContinuousPhysics(false);
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xffffffffu);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

Physics::~Physics() {
    destroying_ = true;
    world_.reset();
}

Vec2 Physics::gravity() const { return toVec(world_->GetGravity()); }
void Physics::setGravity(Vec2 g) {
    if (!finite(g)) return host_.reportFault(nullptr, "Physics.setGravity", "non-finite gravity refused");
    world_->SetGravity(toB2(g));
}

std::size_t Physics::bodyCount() const { return bodies_.size(); }

int Physics::stateOf(const RigidBody* rb) { return rb ? rb->state_ : -1; }

// A fresh state in the place given up last, or a new one.
int Physics::claimState() {
    if (freeStates_.empty()) {
        states_.emplace_back();
        return static_cast<int>(states_.size()) - 1;
    }
    const int place = freeStates_.back();
    freeStates_.pop_back();
    states_[static_cast<std::size_t>(place)] = {};
    return place;
}

void Physics::queueInput(RigidBody& rb) {
    if (rb.queued_ || !rb.body_) return;  // a body made later is queued then
    rb.queued_ = true;
    inputs_.push_back(&rb);
}

// The projectiles keep the order of the bodies: the sweep moves them back one by one.
void Physics::bulletChanged() {
    bullets_.clear();
    for (const BodyEntry& e : bodies_)
        if (e.rb->bullet_) bullets_.push_back(e.rb);
}

std::size_t Physics::touchingContactCount() const {
    std::size_t n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
}

// ---------------------------------------------------------------- ignore rules

static void refilterAll(b2World& w) {
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void Physics::dropRule(Collider& from, std::uint32_t id) {
    std::erase_if(from.ignoredWith_, [id](const Collider::IgnoreRule& r) { return r.id == id; });
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;  // a collider's own pieces never meet
    if (!a.colliderId_) a.colliderId_ = nextColliderId_++;
    if (!b.colliderId_) b.colliderId_ = nextColliderId_++;
    if (ignore && !collisionIgnored(a, b)) {
        a.ignoredWith_.push_back({b.colliderId_, &b});
        b.ignoredWith_.push_back({a.colliderId_, &a});
    } else if (!ignore) {
        dropRule(a, b.colliderId_);
        dropRule(b, a.colliderId_);
    }
    for (b2Fixture* f : a.fixtures_) f->Refilter();
}

// A gun ignores each round it fires: the round's removal takes the rule off the gun's
// colliders too, so their lists hold the rounds in flight, not every round fired.
void Physics::forgetIgnoreRules(Collider& c) {
    for (const Collider::IgnoreRule& rule : c.ignoredWith_)
        if (Collider* other = rule.other.get()) dropRule(*other, c.colliderId_);
    c.ignoredWith_.clear();
}

// The lists are short (a figure's parts, a gun's rounds in flight): the shorter is read.
bool Physics::collisionIgnored(const Collider& a, const Collider& b) const {
    const bool fromA = a.ignoredWith_.size() <= b.ignoredWith_.size();
    const std::vector<Collider::IgnoreRule>& rules = fromA ? a.ignoredWith_ : b.ignoredWith_;
    const std::uint32_t other = fromA ? b.colliderId_ : a.colliderId_;
    return other && std::any_of(rules.begin(), rules.end(), [other](const Collider::IgnoreRule& r) { return r.id == other; });
}

void Physics::ignoreLayerCollision(int la, int lb, bool ignore) {
    if (la < 0 || la > 31 || lb < 0 || lb > 31) return;
    if (ignore) {
        layerMatrix_[la] &= ~(1u << lb);
        layerMatrix_[lb] &= ~(1u << la);
    } else {
        layerMatrix_[la] |= 1u << lb;
        layerMatrix_[lb] |= 1u << la;
    }
    refilterAll(*world_);
}

bool Physics::layersCollide(int la, int lb) const {
    if (la < 0 || la > 31 || lb < 0 || lb > 31) return true;
    return (layerMatrix_[la] >> lb) & 1u;
}

// ---------------------------------------------------------------- queries

namespace {
struct QueryCollect : b2QueryCallback {
    std::function<bool(b2Fixture*)> test;
    std::vector<Collider*> found;
    bool firstOnly = false;
    bool ReportFixture(b2Fixture* f) override {
        Collider* c = colliderOf(f);
        if (!c || std::find(found.begin(), found.end(), c) != found.end()) return true;
        if (!test(f)) return true;
        found.push_back(c);
        return !firstOnly;
    }
};
bool inLayers(const Collider* c, std::uint32_t layers) { return (layers >> c->object().layer()) & 1u; }
}  // namespace

std::vector<Collider*> Physics::overlapPointAll(Vec2 point, std::uint32_t layers) const {
    if (!finite(point)) return {};
    QueryCollect q;
    b2Vec2 p = toB2(point);
    q.test = [&](b2Fixture* f) { return inLayers(colliderOf(f), layers) && fixtureContains(*f, point); };
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&q, box);
    for (Collider* c : pointerOnly_)
        if (inLayers(c, layers) && c->overlapsPoint(point)) q.found.push_back(c);
    return q.found;
}

// The first of overlapPointAll, found without collecting the rest: the pointer asks this
// every frame.
Collider* Physics::overlapPoint(Vec2 point, std::uint32_t layers) const {
    if (!finite(point)) return nullptr;
    struct First : b2QueryCallback {
        Vec2 point;
        std::uint32_t layers;
        Collider* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = colliderOf(f);
            if (!c || !inLayers(c, layers) || !fixtureContains(*f, point)) return true;
            found = c;
            return false;
        }
    } q;
    q.point = point;
    q.layers = layers;
    const b2Vec2 p = toB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&q, box);
    if (q.found) return q.found;
    for (Collider* c : pointerOnly_)
        if (inLayers(c, layers) && c->overlapsPoint(point)) return c;
    return nullptr;
}

std::vector<Collider*> Physics::overlapCircleAll(Vec2 center, float radius, std::uint32_t layers) const {
    if (!finite(center) || !(radius >= 0) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = toB2(center);
    b2Transform identity;
    identity.SetIdentity();
    QueryCollect q;
    q.test = [&](b2Fixture* f) {
        if (!inLayers(colliderOf(f), layers)) return false;
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform())) return true;
        return false;
    };
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);
    world_->QueryAABB(&q, box);
    return q.found;
}

// ---------------------------------------------------------------- bodies

RigidBody* Physics::nearestBody(Object& o) const {
    for (Object* p = &o; p; p = p->parent())
        for (Component* c : p->components())
            if (auto* rb = componentAs<RigidBody>(c); rb && rb->body_) return rb;
    return nullptr;
}

static int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

void Physics::createBody(RigidBody& rb) {
    if (rb.body_) return;
    Object& o = rb.object();
    b2BodyDef def;
    def.type = rb.bodyType_ == 1 ? b2_kinematicBody : rb.bodyType_ == 2 ? b2_staticBody : b2_dynamicBody;
    Vec2 pos = o.position();
    float angle = o.rotation();
    def.position = toB2(pos);
    def.angle = angle * kDegToRad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.bullet = rb.bullet_;
    def.linearVelocity = toB2(rb.initialVelocity_);
    def.angularVelocity = rb.initialAngularVelocity_ * kDegToRad;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    ++o.bodiesOn_;
    rb.depth_ = depthOf(o);
    rb.state_ = claimState();
    states_[static_cast<std::size_t>(rb.state_)].placeAt(pos, angle);
    // Bodies go by depth, then by creation: a new one goes after every body as deep or
    // less (so parents are written back before their children).
    auto byDepth = [](int depth, const RigidBody* b) { return depth < b->depth_; };
    auto entryByDepth = [](int depth, const BodyEntry& e) { return depth < e.rb->depth_; };
    bodies_.insert(std::upper_bound(bodies_.begin(), bodies_.end(), rb.depth_, entryByDepth),
                   {&rb, rb.body_, &o, rb.state_});
    if (rb.bullet_) bullets_.insert(std::upper_bound(bullets_.begin(), bullets_.end(), rb.depth_, byDepth), &rb);
    if (rb.hasInput()) queueInput(rb);
    // Colliders already attached elsewhere whose nearest body is now this one move over
    // (which changes no object's components or children).
    o.forEachInChildren<Collider>([&](Collider& c) {
        if (c.b2body_ && nearestBody(c.object()) == &rb) {
            detach(c);
            attach(c);
        }
    });
    rb.applyMass();
}

void Physics::destroyBody(RigidBody& rb) {
    if (!rb.body_) return;
    // The body's own joints, from its joint list rather than a scan of every joint: each
    // Box2D joint is one of ours (buildJoints), and which goes first changes nothing.
    for (b2JointEdge* e = rb.body_->GetJointList(); e;) {
        b2Joint* joint = e->joint;
        e = e->next;
        dropJoint(*reinterpret_cast<Joint*>(joint->GetUserData().pointer));
    }
    std::vector<Collider*> moved;
    for (Collider* c : rb.object().getComponentsInChildren<Collider>(true))
        if (c->attachedBody_ == &rb) {
            detach(*c);
            moved.push_back(c);
        }
    destroying_ = true;
    world_->DestroyBody(rb.body_);
    destroying_ = false;
    rb.body_ = nullptr;
    --rb.object().bodiesOn_;
    freeStates_.push_back(rb.state_);
    rb.state_ = -1;
    std::erase_if(bodies_, [&](const BodyEntry& e) { return e.rb == &rb; });
    std::erase(bullets_, &rb);
    if (rb.queued_) std::erase(inputs_, &rb);
    rb.queued_ = false;
    for (Collider* c : moved)
        if (c->isActiveAndEnabled()) attach(*c);
}

b2Body* Physics::staticHolder(Object& o) {
    auto it = holders_.find(&o);
    if (it != holders_.end()) return it->second;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(o.position());
    def.angle = o.rotation() * kDegToRad;
    b2Body* b = world_->CreateBody(&def);
    holders_[&o] = b;
    o.holdsColliders_ = true;
    return b;
}

void Physics::releaseHolder(Object& o) {
    auto it = holders_.find(&o);
    if (it == holders_.end() || it->second->GetFixtureList()) return;
    destroying_ = true;
    world_->DestroyBody(it->second);
    destroying_ = false;
    holders_.erase(it);
    o.holdsColliders_ = false;
}

// ---------------------------------------------------------------- colliders

// One piece of a collider as a Box2D shape, in its body's space.
struct Physics::PieceShape {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    b2Shape* shape = nullptr;  // one of the three; null when the piece was refused
    const char* refusal = nullptr;
};

// The collider's pieces as shapes on `body`, following the object's full transform (a
// negative scale mirrors them); one entry per piece, refused pieces included.
std::vector<Physics::PieceShape> Physics::pieceShapes(const Collider& c, b2Body* body) const {
    const Object& o = c.object();
    Affine2 w = o.localToWorld();
    b2Transform bt = body->GetTransform();
    auto toBody = [&](Vec2 p) { return b2MulT(bt, toB2(w.apply(p + c.offset_))); };
    Vec2 s = o.lossyScale();
    float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));

    std::vector<ShapePiece> pieces;
    c.pieces(pieces);
    std::vector<PieceShape> out(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ShapePiece& piece = pieces[i];
        PieceShape& ps = out[i];
        if (piece.kind == ShapePiece::Polygon) {
            // Box2D takes so many corners at most; a piece with more is refused.
            std::array<b2Vec2, b2_maxPolygonVertices> corners;
            const std::size_t count = std::min(piece.points.size(), corners.size());
            for (std::size_t k = 0; k < count; ++k) corners[k] = toBody(piece.points[k]);
            const std::span<b2Vec2> pts(corners.data(), count);
            if (piece.points.size() > corners.size() || !validPolygon(pts)) {
                ps.refusal = "polygon refused (needs 3..8 convex vertices with area)";
                continue;
            }
            ps.polygon.Set(pts.data(), static_cast<int>(pts.size()));
            // A capsule is one polygon rounded by the engine's polygon radius.
            if (piece.radius > 0) ps.polygon.m_radius = piece.radius * radiusScale;
            ps.shape = &ps.polygon;
        } else if (piece.kind == ShapePiece::Circle) {
            ps.circle.m_p = toBody(piece.center);
            ps.circle.m_radius = piece.radius * radiusScale;
            if (!(ps.circle.m_radius > 0) || !std::isfinite(ps.circle.m_radius) || !ps.circle.m_p.IsValid()) {
                ps.refusal = "circle refused (radius must be positive)";
                continue;
            }
            ps.shape = &ps.circle;
        } else {
            b2Vec2 a = toBody(piece.points[0]), b = toBody(piece.points[1]);
            if (!a.IsValid() || !b.IsValid() || (a - b).LengthSquared() < b2_linearSlop * b2_linearSlop) continue;
            ps.edge.SetTwoSided(a, b);
            ps.shape = &ps.edge;
        }
        if (const char* why = unfitShape(*ps.shape, c.density_, body->GetType() == b2_dynamicBody)) {
            ps.refusal = why;
            ps.shape = nullptr;
        }
    }
    return out;
}

void Physics::attach(Collider& c) {
    if (!c.isActiveAndEnabled() || c.pendingRemoval()) return;
    if (c.b2body_) detach(c);
    if (!c.colliderId_) c.colliderId_ = nextColliderId_++;
    Object& o = c.object();
    RigidBody* rb = nearestBody(o);
    b2Body* body = rb ? rb->body_ : staticHolder(o);
    if (c.pointerOnly_) return attachPointerOnly(c, body, rb);
    std::vector<PieceShape> shapes = pieceShapes(c, body);
    c.piecesBuilt_ = true;
    for (PieceShape& ps : shapes) {
        if (!ps.shape) {
            if (ps.refusal) host_.reportFault(&o, c.typeName() + ".shape", ps.refusal);
            c.piecesBuilt_ = false;
            continue;
        }
        b2FixtureDef fd;
        fd.density = c.density_;
        fd.friction = c.friction_;
        fd.restitution = c.bounciness_;
        fd.isSensor = c.isTrigger_;
        fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        fd.shape = ps.shape;
        c.fixtures_.push_back(body->CreateFixture(&fd));
    }
    c.rideOn(body, rb);
    if (rb) rb->applyMass();
    wakeAround(c);
}

// A pointer-only collider is kept out of Box2D altogether, so the simulation is exactly
// what it was without it: its pieces are kept in its body's space for the point query.
void Physics::attachPointerOnly(Collider& c, b2Body* body, RigidBody* rb) {
    const Affine2 w = c.object().localToWorld();
    const b2Transform bt = body->GetTransform();
    auto toBody = [&](Vec2 p) { return toVec(b2MulT(bt, toB2(w.apply(p + c.offset_)))); };
    const Vec2 s = c.object().lossyScale();
    const float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    std::vector<ShapePiece> pieces;
    c.pieces(pieces);
    float reach = 0;
    for (ShapePiece& piece : pieces) {
        for (Vec2& p : piece.points) {
            p = toBody(p);
            reach = std::max(reach, p.length());
        }
        piece.center = toBody(piece.center);
        piece.radius *= radiusScale;
        if (piece.kind == ShapePiece::Circle) reach = std::max(reach, piece.center.length() + piece.radius);
    }
    // A little over, so that rounding never leaves out a point the full test finds inside.
    c.pointerReach_ = reach * 1.001f + 1e-4f;
    c.pointerPieces_ = std::move(pieces);
    c.rideOn(body, rb);
    pointerOnly_.push_back(&c);
    c.pointerListed_ = true;
}

// The collider's shapes change in place, so the contacts its fixtures are in go on
// (a spinning blade swinging its scale keeps touching what it touches: one enter, then
// stays). A piece squeezed flat by its scale for a moment keeps its last shape. When the
// pieces no longer match the fixtures (another kind of shape, a piece refused before, a
// shape refused for any other reason), the fixtures are built again, and a refused piece
// is reported and left out as when the collider was switched on.
void Physics::reshape(Collider& c) {
    if (!c.b2body_) return;
    if (c.pointerOnly_ || !c.pointerPieces_.empty()) return attach(c);
    std::vector<PieceShape> shapes = pieceShapes(c, c.b2body_);
    const Vec2 scale = c.object().lossyScale();
    const bool flat = std::min(std::fabs(scale.x), std::fabs(scale.y)) < kFlatScale;
    bool same = c.piecesBuilt_ && shapes.size() == c.fixtures_.size();
    for (std::size_t i = 0; same && i < shapes.size(); ++i)
        same = shapes[i].shape ? shapes[i].shape->GetType() == c.fixtures_[i]->GetType() : flat;
    if (!same) return attach(c);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Shape* to = c.fixtures_[i]->GetShape();
        const PieceShape& from = shapes[i];
        if (!from.shape) continue;
        switch (to->GetType()) {
            case b2Shape::e_polygon: *static_cast<b2PolygonShape*>(to) = from.polygon; break;
            case b2Shape::e_circle: *static_cast<b2CircleShape*>(to) = from.circle; break;
            case b2Shape::e_edge: *static_cast<b2EdgeShape*>(to) = from.edge; break;
            default: break;
        }
    }
    if (c.attachedBody_) c.attachedBody_->applyMass();
    // Moving the body onto itself refreshes its fixtures' bounds in the broad phase.
    c.b2body_->SetTransform(c.b2body_->GetPosition(), c.b2body_->GetAngle());
    wakeAround(c);
}

// A collider switched on meets what already rests against it: its own body wakes, and a
// collider on a static holder wakes the bodies it overlaps (Box2D pairs nothing for two
// bodies that are both asleep or static).
void Physics::wakeAround(Collider& c) {
    if (c.b2body_->GetType() != b2_staticBody) {
        c.b2body_->SetAwake(true);
        return;
    }
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f : c.fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world_->QueryAABB(&waker, f->GetAABB(i));
}

void Physics::detach(Collider& c) {
    if (!c.b2body_) return;
    if (c.pointerListed_) std::erase(pointerOnly_, &c);  // it may since have been made ordinary
    c.pointerListed_ = false;
    c.pointerPieces_.clear();
    destroying_ = true;
    for (b2Fixture* f : c.fixtures_) c.b2body_->DestroyFixture(f);
    destroying_ = false;
    // Destroying the fixtures ended their touching contacts, which removed their pairs.
    c.fixtures_.clear();
    RigidBody* rb = c.attachedBody_;
    c.rideOn(nullptr, nullptr);
    if (rb) rb->applyMass();
    else releaseHolder(c.object());
}

void Physics::syncTransform(Object& moved) {
    auto visit = [&](auto& self, Object& o) -> void {
        if (o.bodiesOn_)
            for (Component* comp : o.components())
                if (auto* rb = componentAs<RigidBody>(comp); rb && rb->body_) {
                    Vec2 p = o.position();
                    float a = o.rotation();
                    rb->body_->SetTransform(toB2(p), a * kDegToRad);
                    rb->body_->SetAwake(true);
                    states_[static_cast<std::size_t>(rb->state_)].placeAt(p, a);
                }
        if (o.holdsColliders_)
            if (auto it = holders_.find(&o); it != holders_.end())
                it->second->SetTransform(toB2(o.position()), o.rotation() * kDegToRad);
        for (Object* child : o.children()) self(self, *child);
    };
    visit(visit, moved);
}

void Physics::rebuildColliders(Object& scaled) {
    // Reshaping changes no object's components or children.
    scaled.forEachInChildren<Collider>([&](Collider& c) { reshape(c); });
}

// ---------------------------------------------------------------- joints

// Takes a joint out of Box2D, keeping where its own anchor was: built again once its
// connected body has gone, it holds on there.
void Physics::dropJoint(Joint& j) {
    if (!j.joint_) return;
    jointsPending_ = true;
    jointListsStale_ = true;
    j.lastConnectedWorld_ = toVec(j.joint_->GetAnchorA());
    destroying_ = true;
    world_->DestroyJoint(j.joint_);
    destroying_ = false;
    j.joint_ = nullptr;
}

void Physics::jointChanged(Joint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
    dropJoint(j);
    jointsPending_ = true;
}

void Physics::destroyJoint(Joint& j) {
    dropJoint(j);
    std::erase(joints_, &j);
}

// Goes through the joints only while one is waiting: one changed or lost its Box2D joint
// since the last step, or could not be built then (its body not made yet, say). They are
// built in the order they were listed, as every step would.
void Physics::buildJoints() {
    if (!jointsPending_) return;
    jointsPending_ = false;
    for (Joint* j : joints_)
        if (!j->joint_ && !j->broken_ && !buildJoint(*j)) jointsPending_ = true;  // tried again next step
}

bool Physics::buildJoint(Joint& j) {
    if (!j.isActiveAndEnabled()) return false;
    RigidBody* own = j.getComponent<RigidBody>();
    if (!own || !own->body_) return false;
    RigidBody* other = j.connectedBody_.get();
    bool connected = other && other->body_ && other->isActiveAndEnabled() && other != own;
    Vec2 worldAnchor = j.object().transformPoint(j.anchor_);
    if (j.autoConfigureConnectedAnchor_ && j.anchorPending_) {
        j.connectedAnchor_ = connected ? other->object().inverseTransformPoint(worldAnchor) : worldAnchor;
        j.anchorPending_ = false;
    }
    Vec2 worldConnected;
    if (connected) {
        worldConnected = other->object().transformPoint(j.connectedAnchor_);
        j.connectedWasSet_ = true;
    } else {
        // The connected body went away: hold on where its anchor last was.
        worldConnected = j.connectedWasSet_ ? j.lastConnectedWorld_ : j.connectedAnchor_;
    }
    j.joint_ = j.build(own->body_, connected ? other->body_ : ground_, worldAnchor, worldConnected);
    if (!j.joint_) return false;
    j.joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&j);
    jointListsStale_ = true;
    j.lastConnectedWorld_ = worldConnected;
    j.afterBuild();
    return true;
}

// ---------------------------------------------------------------- the step

// Box2D moves no body more than b2_maxTranslation in a step, but clamps only after the
// joints are solved: a blast that would fling a forearm at 800 units/s and the torso at
// 170 has the joints fight a difference the clamp then throws away, and they gape. So a
// force is held to what brings the body to the travel limit in this step.
namespace {
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
// A force that changes a jointed body's speed by more than kJolt (units/s) in a step gives
// the joints kStiffPositionIterations in that step and the kStiffSteps after it.
constexpr float kJolt = 5;
constexpr int kStiffVelocityIterations = 20, kStiffPositionIterations = 10, kStiffSteps = 25;
// In a heap of kDeepHeap bodies or more (one island: a pile of ragdolls and what lies on
// it) kVelocityIterations do not carry the floor's push up through the layers within a
// step, and three position passes leave contacts deeper than Box2D lets an island sleep
// with: the heap trembles and creeps for ever. While the largest awake island is that
// big (the rest rule counts it every few steps) the step gets the deep iterations, until
// the heap sleeps.
constexpr int kDeepHeap = 500, kDeepVelocityIterations = 20, kDeepPositionIterations = 8;
// The passes over every body and every joint after the step ask for the blocks of the
// entry this many places on while they work on one (see writeBack).
constexpr std::size_t kAhead = 4;
}  // namespace

static Vec2 travelLimited(const b2Body& b, Vec2 force, float dt) {
    const float mass = b.GetMass();
    if (!(mass > 0)) return force;
    const float most = b2_maxTranslation / dt;
    const Vec2 v = toVec(b.GetLinearVelocity());
    const Vec2 after = v + force * (dt / mass);
    const float speed = after.length();
    if (speed <= most || speed <= v.length()) return force;
    return (after * (std::max(most, v.length()) / speed) - v) * (mass / dt);
}

void Physics::step(float dt) {
    if (!(dt > 0)) return;
    ++stepCount_;
    lastStep_ = dt;
    buildJoints();
    // Only the bodies given a force, a torque or a move since the last step are looked at
    // (the write-back pass moves every body's pose along for drawing).
    bool jolted = false;
    std::vector<RigidBody*>& inputs = applying_;
    inputs.clear();
    inputs.swap(inputs_);
    for (RigidBody* rb : inputs) {
        rb->queued_ = false;
        b2Body* b = rb->body_;
        BodyState& s = states_[static_cast<std::size_t>(rb->state_)];
        s.pushed = rb->hasInput();
        if (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0) {
            const Vec2 force = travelLimited(*b, rb->pendingForce_, dt);
            b->ApplyForceToCenter(toB2(force), true);
            rb->pendingForce_ = {};
            jolted |= b->GetJointList() && force.length() * dt > kJolt * b->GetMass();
        }
        if (rb->pendingTorque_ != 0) {
            b->ApplyTorque(rb->pendingTorque_, true);
            rb->pendingTorque_ = 0;
        }
        if (rb->hasPendingMove_) {
            rb->velocityBeforeMove_ = toVec(b->GetLinearVelocity());
            b->SetLinearVelocity(toB2((rb->pendingMove_ - toVec(b->GetPosition())) / dt));
            b->SetAwake(true);
            s.moved = true;
        }
    }
    // A jointed body thrown hard (a blast) pulls its joints apart further than three
    // position passes close in a step; for a few steps after, they get more. Always more
    // would make resting ragdolls creep.
    if (jolted) stiffUntil_ = stepCount_ + kStiffSteps;
    sweep_.begin(bullets_);
    const bool stiff = stepCount_ <= stiffUntil_;
    const bool deep = rest_.largestIsland() >= kDeepHeap;
    world_->Step(dt, stiff ? kStiffVelocityIterations : deep ? kDeepVelocityIterations : kVelocityIterations,
                 stiff ? kStiffPositionIterations : deep ? kDeepPositionIterations : kPositionIterations);
    sweep_.end(*filter_);
    const bool resting = world_->GetAllowSleeping();
    writeBack(resting, dt);
    if (jointListsStale_) listJoints();
    if (resting) rest_.look(links_, states_);
    breakJoints(dt);
    removeStrayBodies();
}

// Only a joint that can break has its reaction asked for; one that breaks is taken out
// of Box2D when the step's events are delivered.
void Physics::breakJoints(float dt) {
    for (std::size_t i = 0, n = breakables_.size(); i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(breakables_[i + kAhead].joint);
        const Breakable& k = breakables_[i];
        if (!(k.joint->GetReactionForce(1.0f / dt).Length() > k.breakForce)) continue;
        k.owner->broken_ = true;
        broken_.emplace_back(k.owner);
        jointListsStale_ = true;  // a broken joint is not checked again
    }
}

void Physics::listJoints() {
    links_.clear();
    breakables_.clear();
    auto stateOfBody = [](b2Body* b) { return stateOf(reinterpret_cast<const RigidBody*>(b->GetUserData().pointer)); };
    for (Joint* j : joints_) {
        if (!j->joint_) continue;
        links_.push_back({stateOfBody(j->joint_->GetBodyA()), stateOfBody(j->joint_->GetBodyB()),
                          RestRule::working(*j->joint_)});
        if (!j->broken_ && std::isfinite(j->breakForce_)) breakables_.push_back({j->joint_, j->breakForce_, j});
    }
    jointListsStale_ = false;
}

// One pass over the bodies after the step: a body moved by position gets its speed back,
// the rest rule counts its stillness, awake ones write their pose to their objects, and
// those that went non-finite or left the world are noted for removeStrayBodies. The parts
// of a figure come one after another (bodies go by depth, then creation) and share a
// parent, which does not move while its children are written: its frame is worked out
// once for them.
void Physics::writeBack(bool resting, float dt) {
    strays_.clear();
    if (resting) rest_.begin(states_.size());
    const Object* framed = nullptr;
    Object::ParentFrame frame;
    const bool settling = resting && rest_.looking();
    // The pass adds and removes no bodies: both lists stay where they are.
    BodyEntry* const entries = bodies_.data();
    BodyState* const states = states_.data();
    for (std::size_t i = 0, n = bodies_.size(); i < n; ++i) {
        // The pass reads two scattered blocks per body (its Box2D body, its object) and one
        // from the body states: asked for a few bodies ahead, they arrive while earlier
        // ones are worked on. A settled body's object and state are not asked for.
        if (i + kAhead < n) {
            const BodyEntry& later = entries[i + kAhead];
            __builtin_prefetch(later.body);
            __builtin_prefetch(reinterpret_cast<const char*>(later.body) + 64);
            if (!later.settled) {
                __builtin_prefetch(later.object, 1);
                __builtin_prefetch(&states[later.state], 1);
            }
        }
        BodyEntry& entry = entries[i];
        b2Body* b = entry.body;
        bool awake = b->IsAwake();
        const bool moving = b->GetType() != b2_staticBody;
        // Asleep since a look, its pass would write what it already holds: its pose is
        // written and its half second not begun; it is not a stray, since it has not moved.
        // Anything that moves, pushes or wakes it wakes its Box2D body.
        if (entry.settled && !awake && moving) continue;
        BodyState& s = states[entry.state];
        // A body moved by position gets its own speed back (each body's state is its own,
        // so this may go body by body with the rest of the pass, the rest rule's count too).
        if (s.moved) {
            b->SetLinearVelocity(toB2(entry.rb->velocityBeforeMove_));
            entry.rb->hasPendingMove_ = false;
            s.moved = false;
            awake = b->IsAwake();  // a speed given wakes it
        }
        if (resting) rest_.count(s, entry.state, *b, dt);
        s.pushed = false;
        s.prevPosition = s.curPosition;
        s.prevAngle = s.curAngle;
        const b2Vec2 at = b->GetPosition();
        const float angle = b->GetAngle();
        const bool valid = at.IsValid() && std::isfinite(angle);
        const bool enabled = b->IsEnabled();
        // The root is taken only past the limit's square: within it the length is within too.
        // A body that is not awake has no speed (Box2D zeroes it, and any other wakes it).
        if (enabled && (!valid || (awake && !b->GetLinearVelocity().IsValid()) ||
                        (at.LengthSquared() > kWorldLimit * kWorldLimit && at.Length() > kWorldLimit)))
            strays_.push_back(entry.rb);
        // Settled once a look has found it asleep: it has no place among the islands.
        entry.settled = settling && !awake && enabled && moving && valid;
        if (!awake || !moving || !valid) continue;  // one not valid is removed after the step
        const Vec2 p = toVec(at);
        const float a = angle * kRadToDeg;
        if (!std::isfinite(a)) continue;
        s.curPosition = p;
        s.curAngle = a;
        Object& o = *entry.object;
        const Object* parent = o.parent_;
        if (!parent) {
            o.localPosition_.x = p.x;  // a root's local pose is its world pose
            o.localPosition_.y = p.y;
            o.localRotation_ = a;
            framed = nullptr;  // it may be the parent of the next ones
            continue;
        }
        if (parent != framed) {
            frame = o.parentFrame();
            framed = parent;
        }
        // The next body keeps this frame only if it is a sibling, whose pose moves
        // nothing above it.
        o.setWorldPoseSilently(p, a, frame);
    }
}

void Physics::removeStrayBodies() {
    for (RigidBody* rb : strays_) {
        b2Body* b = rb->body_;
        const bool bad = !b->GetPosition().IsValid() || !std::isfinite(b->GetAngle()) ||
                         !b->GetLinearVelocity().IsValid();
        host_.reportFault(&rb->object(), "Physics.step",
                          bad ? "body with a non-finite state removed" : "body left the world and was removed");
        destroying_ = true;
        b->SetEnabled(false);
        destroying_ = false;
        host_.destroy(&rb->object());
    }
}

// ---------------------------------------------------------------- events

namespace {
std::uint32_t eventBit(bool trigger, int kind) {
    static constexpr std::uint32_t triggerBits[] = {Event::TriggerEnter, Event::TriggerStay, Event::TriggerExit};
    static constexpr std::uint32_t collisionBits[] = {Event::CollisionEnter, Event::CollisionStay,
                                                      Event::CollisionExit};
    return trigger ? triggerBits[kind] : collisionBits[kind];
}

// Whether anyone on the collider's side hears the event: most sides of most pairs do not.
bool hears(const Collider& c, std::uint32_t bit) {
    if (c.object().eventMask() & bit) return true;
    const Object* second = c.bodyObject();
    return second && (second->eventMask() & bit);
}
// Whether the component's type takes stays from `other` (most take them from anything).
bool takesStaysFrom(const Component& comp, const Object& other) {
    const auto test = comp.type().staysFrom;
    return !test || test(other);
}
// Whether a component of `target` that listens to stays of the kind `bit` (a trigger's or
// a collision's) takes them from `other`.
bool hearsStaysFrom(const Object& target, const Object& other, std::uint32_t bit) {
    if (!(target.eventMask() & bit)) return false;
    for (const Component* comp : target.contactComponents())
        if ((comp->type().events & bit) && takesStaysFrom(*comp, other)) return true;
    return false;
}
}  // namespace

void Physics::deliver(Collider* own, Collider* other, const Pair& p, int kind, bool aSide) {
    static constexpr const char* names[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit",
                                            "onCollisionEnter", "onCollisionStay", "onCollisionExit"};
    const std::uint32_t bit = eventBit(p.trigger, kind);
    Object& self = own->object();
    Object* second = own->bodyObject();

    Contact c;
    c.collider = other;
    c.object = &other->object();
    c.rigidBody = other->attachedRigidBody();
    c.ownCollider = own;
    c.isTrigger = p.trigger;
    c.pointCount = p.pointCount;
    c.points[0] = p.points[0];
    c.points[1] = p.points[1];
    c.normal = aSide ? p.normal : -p.normal;
    c.velocity = aSide ? p.velA : p.velB;
    c.otherVelocity = aSide ? p.velB : p.velA;
    c.angularVelocity = aSide ? p.spinA : p.spinB;
    const char* name = names[(p.trigger ? 0 : 3) + kind];
    for (Object* target : {&self, second}) {
        if (!target || !(target->eventMask() & bit)) continue;
        // By index over the components there were when delivery began: a handler may add
        // some (they hear the next event), and none leaves the list before the frame ends.
        const std::vector<Component*>& comps = target->contactComponents();
        for (std::size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i) {
            Component* comp = comps[i];
            if (!(comp->type().events & bit) || !comp->isActiveAndEnabled()) continue;
            if (kind == Stay && !takesStaysFrom(*comp, *c.object)) continue;
            host_.invoke(*comp, name, [&] {
                switch (bit) {
                    case Event::TriggerEnter: comp->onTriggerEnter(c); break;
                    case Event::TriggerStay: comp->onTriggerStay(c); break;
                    case Event::TriggerExit: comp->onTriggerExit(c); break;
                    case Event::CollisionEnter: comp->onCollisionEnter(c); break;
                    case Event::CollisionStay: comp->onCollisionStay(c); break;
                    default: comp->onCollisionExit(c); break;
                }
            });
        }
    }
}

// Whether a component of either collider's object, or of the object whose body it rides
// on, listens to the pair's kind of stays (a trigger's or a collision's) from the other
// collider's object; kept on the pair as of the current count of listener changes.
void Physics::askWhoListens(Pair& p) const {
    const std::uint32_t bit = eventBit(p.trigger, Stay);
    auto listens = [bit](Collider* own, Collider* other) {
        const Object* second = own->bodyObject();
        return hearsStaysFrom(own->object(), other->object(), bit) ||
               (second && hearsStaysFrom(*second, other->object(), bit));
    };
    Collider *a = p.a.get(), *b = p.b.get();
    p.staysToA = a && b && listens(a, b);
    p.staysToB = a && b && listens(b, a);
    p.listenEpoch = host_.stayListenerEpoch();
}

// Box2D's islands go by what the pieces are now, and so do the rest rule's touches; the
// pair's events stay of the kind they began as.
void Physics::triggerChanged(const Collider& c) {
    for (auto& [key, p] : pairs_) {
        const Collider *a = p.a.get(), *b = p.b.get();
        if (!a || !b || (a != &c && b != &c)) continue;
        if (a->isTrigger_ || b->isTrigger_) rest_.endTouch(p.restTouch);
        else if (p.restTouch < 0) rest_.beginTouch(stateOf(a->attachedBody_), stateOf(b->attachedBody_), p.restTouch);
    }
}

// Pairs someone listens to are kept in their own list, in the order of their keys (the
// order of pairs_, so stays come in the order they always did). While no stay listener
// comes or goes, a pair that begins asks once and joins it, and one that ends leaves it;
// when one does, the list is made again from every pair.
void Physics::listNewPair(Pair& p) {
    if (host_.stayListenerEpoch() != listedEpoch_) return;
    askWhoListens(p);
    if (!p.listened()) return;
    auto at = std::lower_bound(listed_.begin(), listed_.end(), p.key,
                               [](const Pair* q, std::uint64_t key) { return q->key < key; });
    listed_.insert(at, &p);
}

void Physics::unlistPair(const Pair& p) {
    if (!p.listened() || p.listenEpoch != listedEpoch_) return;
    auto at = std::lower_bound(listed_.begin(), listed_.end(), p.key,
                               [](const Pair* q, std::uint64_t key) { return q->key < key; });
    if (at != listed_.end() && *at == &p) listed_.erase(at);
}

// Pairs that were touching before this step and that someone listens to, resting ones
// included: Box2D reports nothing for a pair whose bodies sleep, yet a hazard switched on
// under a sleeping figure must act on it. Pairs nobody listens to cost nothing here, asleep
// or awake; nothing at all is done when no component listens to stays.
void Physics::stayingPairs(std::vector<Pair>& out) {
    out.clear();
    if (host_.stayListeners() == 0) return;
    if (host_.stayListenerEpoch() != listedEpoch_) {
        listed_.clear();
        for (auto& [key, p] : pairs_) {
            askWhoListens(p);
            if (p.listened()) listed_.push_back(&p);
        }
        listedEpoch_ = host_.stayListenerEpoch();
    }
    // A pair whose collider has gone is passed over when it is delivered.
    for (const Pair* p : listed_)
        if (p->beganStep != stepCount_ && p->contact) out.push_back(*p);
}

void Physics::reportImpact(const Pair& p) {
    Collider *a = p.a.get(), *b = p.b.get();
    if (!a || !b) return;
    Impact i;
    i.a = a;
    i.b = b;
    i.point = p.pointCount > 0 ? (p.pointCount == 2 ? (p.points[0] + p.points[1]) * 0.5f : p.points[0]) : a->object().position();
    i.speed = std::fabs(dot(p.velA - p.velB, p.normal));
    try {
        onImpact(i);
    } catch (const std::exception& e) {
        host_.reportFault(nullptr, "Physics.onImpact", e.what());
    }
}

void Physics::dispatchEvents() {
    // The step's events move to a buffer kept from step to step, so neither list is
    // allocated again once it has grown.
    std::vector<PendingEvent>& events = dispatching_;
    events.clear();
    events.swap(events_);
    auto both = [&](const Pair& p, int kind) {
        Collider *a = p.a.get(), *b = p.b.get();
        // A collider switched off or removed by an earlier handler hears nothing more.
        if (!a || !b || a->fixtures_.empty() || b->fixtures_.empty()) return;
        // Which side hears a stay was asked when the stay list was made.
        const std::uint32_t bit = eventBit(p.trigger, kind);
        if (kind == Stay ? p.staysToA : hears(*a, bit)) {
            deliver(a, b, p, kind, true);
            if (!p.a.get() || !p.b.get() || a->fixtures_.empty() || b->fixtures_.empty()) return;
        }
        if (kind == Stay ? p.staysToB : hears(*b, bit)) deliver(b, a, p, kind, false);
    };
    for (const PendingEvent& e : events)
        if (e.kind == Enter) {
            if (onImpact && !e.pair.trigger) reportImpact(e.pair);
            both(e.pair, Enter);
        }
    // Copies: stay handlers may end contacts.
    stayingPairs(stayCopies_);
    for (const Pair& p : stayCopies_) both(p, Stay);
    for (const PendingEvent& e : events)
        if (e.kind == Exit) both(e.pair, Exit);

    std::vector<Ref<Joint>> broken;
    broken.swap(broken_);
    for (Ref<Joint>& ref : broken) {
        Joint* j = ref.get();
        if (!j) continue;
        dropJoint(*j);
        Object& o = j->object();
        std::vector<Component*> comps = o.components();
        for (Component* comp : comps)
            if ((comp->type().events & Event::JointBreak) && comp->isActiveAndEnabled())
                host_.invoke(*comp, "onJointBreak", [&] { comp->onJointBreak(*j); });
        host_.destroy(j);
    }
}

const BodyState& Physics::bodyState(const RigidBody& rb) const { return states_[static_cast<std::size_t>(rb.state_)]; }

bool Physics::interpolatedPose(const Object& o, float alpha, Vec2& position, float& degrees) const {
    RigidBody* rb = o.getComponent<RigidBody>();
    return rb && rb->interpolatedPose(alpha, position, degrees);
}

}  // namespace sb
