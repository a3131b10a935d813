#pragma once
// The physics world (Box2D 2.4) behind the rigid body, collider and joint components.
// Box2D callbacks only record what happened; every change to bodies is made between
// steps, and contact events reach components after the step that produced them.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <functional>
#include <vector>

#include "host/handle.h"
#include "host/math.h"
#include "host/physics/body_state.h"
#include "host/physics/contact.h"
#include "host/physics/projectile_sweep.h"
#include "host/physics/rest.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace sb {

class World;
class Object;
class RigidBody;
class Collider;
class Joint;

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr std::uint32_t kDefaultLayers = ~(1u << kIgnoreRaycastLayer);
    // Bodies farther than this from the origin have left the world and are removed.
    static constexpr float kWorldLimit = 1000.0f;
    // Below this scale a collider's object is squeezed flat (a spinning blade edge-on).
    static constexpr float kFlatScale = 0.01f;

    explicit Physics(World& world);
    ~Physics();

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool collisionIgnored(const Collider& a, const Collider& b) const;
    // Drops a removed collider's ignore rules, on its side and on the other side of each.
    void forgetIgnoreRules(Collider& c);
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    // Queries over the given layers (by default every layer but the ray-cast-ignore one).
    Collider* overlapPoint(Vec2 point, std::uint32_t layers = kDefaultLayers) const;
    std::vector<Collider*> overlapPointAll(Vec2 point, std::uint32_t layers = kDefaultLayers) const;
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius,
                                            std::uint32_t layers = kDefaultLayers) const;

    // Two solid colliders that began to touch in the last step: where, and how fast they
    // met along the contact normal (before the solver parted them).
    struct Impact {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vec2 point;
        float speed = 0;
    };
    // Called for every impact, before the enter events, while it is set (impact sounds).
    std::function<void(const Impact&)> onImpact;

    // --- Used by the frame loop and the physics components only. ---
    void step(float dt);            // forces, the Box2D step, joint breaks, write-back
    void dispatchEvents();          // enter, stay, exit, joint breaks of the last step
    void createBody(RigidBody& rb);
    void destroyBody(RigidBody& rb);
    void queueInput(RigidBody& rb);  // given a force, a torque or a move for the next step
    void bulletChanged();            // a body was marked as a projectile, or no longer
    void attach(Collider& c);
    void detach(Collider& c);
    void wakeAround(Collider& c);
    void syncTransform(Object& moved);         // object moved by code: move its bodies
    void rebuildColliders(Object& scaled);     // object rescaled: its shapes follow
    void reshape(Collider& c);                 // new shape, same fixtures and contacts
    void triggerChanged(const Collider& c);    // made a trigger, or solid again
    void jointChanged(Joint& j);
    void destroyJoint(Joint& j);
    // A built joint's break force or motor was set: the lists of built joints are made again.
    void jointSettingsChanged() { jointListsStale_ = true; }
    b2World& b2() const { return *world_; }
    std::size_t bodyCount() const;
    // Bodies in the largest awake island, as the rest rule last counted them.
    int largestIsland() const { return rest_.largestIsland(); }
    std::size_t touchingContactCount() const;  // contacts whose shapes touch now
    // Pose of a body-carrying object for drawing, between the last two steps.
    bool interpolatedPose(const Object& o, float alpha, Vec2& position, float& degrees) const;
    // What the passes after each step keep of a body that has a Box2D body.
    const BodyState& bodyState(const RigidBody& rb) const;

private:
    class Listener;
    class Filter;
    struct Pair;
    struct PendingEvent;
    struct PieceShape;
    std::vector<PieceShape> pieceShapes(const Collider& c, b2Body* body) const;
    b2Body* staticHolder(Object& o);
    void releaseHolder(Object& o);
    static void dropRule(Collider& from, std::uint32_t id);  // its ignore rule with that id
    RigidBody* nearestBody(Object& o) const;
    void buildJoints();
    bool buildJoint(Joint& j);  // makes its Box2D joint, if it can be built now
    void dropJoint(Joint& j);
    void writeBack(bool resting, float dt);
    void removeStrayBodies();
    void stayingPairs(std::vector<Pair>& out);
    void askWhoListens(Pair& p) const;
    void listNewPair(Pair& p);
    void unlistPair(const Pair& p);
    void deliver(Collider* own, Collider* other, const Pair& p, int kind, bool aSide);

    World& host_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    // Every body, by depth then creation, with its object and its place among the body
    // states, so that the write-back reads the component only of a body moved by position.
    // A body that has lain asleep since a look of the rest rule is `settled`: the
    // write-back has nothing to do for it while Box2D keeps it asleep, and reads only its
    // Box2D body to know.
    struct BodyEntry {
        RigidBody* rb;
        b2Body* body;
        Object* object;
        int state;
        bool settled = false;
    };
    std::vector<BodyEntry> bodies_;
    // The body states, each body's for as long as it has a Box2D body; a place given up is
    // the next one given out.
    std::vector<BodyState> states_;
    std::vector<int> freeStates_;
    static int stateOf(const RigidBody* rb);  // -1 for none
    int claimState();                          // given up again in destroyBody
    std::vector<RigidBody*> bullets_;   // the bodies marked as projectiles, in the order of bodies_
    std::vector<RigidBody*> inputs_;    // queued for the next step
    std::vector<RigidBody*> applying_;  // those of this step
    std::vector<RigidBody*> strays_;    // this step's bodies gone non-finite or out of the world
    ProjectileSweep sweep_;
    RestRule rest_;
    std::vector<Joint*> joints_;
    bool jointsPending_ = false;  // a listed joint may be waiting to be built (buildJoints)
    // The built joints with the bodies they join, for the rest rule, and those that can
    // break with what they break at, in the order of joints_: the passes after each step
    // read only these and the Box2D joints. Listed again, before those passes, whenever
    // a joint is built, dropped, breaks or is given a new break force.
    struct Breakable {
        b2Joint* joint;
        float breakForce;
        Joint* owner;
    };
    std::vector<RestRule::Link> links_;
    std::vector<Breakable> breakables_;
    bool jointListsStale_ = false;
    void listJoints();
    void breakJoints(float dt);
    std::unordered_map<const Object*, b2Body*> holders_;
    std::map<std::uint64_t, Pair> pairs_;
    std::vector<PendingEvent> events_;
    std::vector<PendingEvent> dispatching_;  // the events being delivered
    std::vector<Pair> stayCopies_;           // the stays being delivered
    std::vector<Pair*> listed_;              // pairs someone listens to the stays of, by key
    std::uint64_t listedEpoch_ = ~0ull;      // the count of listener changes listed_ is for
    std::vector<Ref<Joint>> broken_;
    std::uint32_t layerMatrix_[32];
    std::uint32_t nextColliderId_ = 1;
    float lastStep_ = 0.02f;
    bool destroying_ = false;
    std::int64_t stepCount_ = 0;
    std::int64_t stiffUntil_ = -1;  // the last step whose joints get extra position passes
    void reportImpact(const Pair& p);
    void attachPointerOnly(Collider& c, b2Body* body, RigidBody* rb);
    std::vector<Collider*> pointerOnly_;  // attached pointer-only colliders (no fixtures)
    b2Body* ground_ = nullptr;
    friend class Collider;
};

}  // namespace sb
