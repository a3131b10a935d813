// Physics through the host: contacts, ignore rules, queries, joints, forces, bad input.
#include <cmath>

#include "fixture.h"
#include "host/physics/joint.h"

namespace sb::test {

// Drives bodies, colliders and joints through the host and checks what comes back as events, query
// results, positions and faults. A test builds its scene, runs physics steps or whole frames, then
// reads the outcome; where events matter, a ContactLog sits on one of the objects involved and
// counts the callbacks it gets. Its counters run from the moment it is added and are not reset, so
// expected numbers cover the whole test. Trigger and collision enters share lastOther, which holds
// the name from the latest of either.
struct ContactLog : Component {
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionExit = 0;
    Vec2 impact;
    float spin = 0;
    std::string lastOther;
    int jointBreaks = 0;
    void onTriggerEnter(const Contact& c) override { ++triggerEnter; lastOther = c.object->name(); }
    void onTriggerStay(const Contact&) override { ++triggerStay; }
    void onTriggerExit(const Contact&) override { ++triggerExit; }
    void onCollisionEnter(const Contact& c) override {
        ++collisionEnter;
        impact = c.velocity;
        // Kept from the first contact only: a tumbling box can touch again after its spin is gone,
        // and a later contact would overwrite the value. The impact has no such guard and is that
        // of the latest contact.
        if (collisionEnter == 1) spin = c.angularVelocity;
        lastOther = c.object->name();
    }
    void onCollisionExit(const Contact&) override { ++collisionExit; }
    void onJointBreak(Joint&) override { ++jointBreaks; }
};

class PhysicsTest : public HostTest {
protected:
    PhysicsTest() { types().add<ContactLog>("ContactLog"); }
};

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    Object* zone = box("zone", {0, 0}, {2, 2}, false);
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* log = zone->addComponent<ContactLog>();
    Object* mover = box("mover", {-3, 0}, {0.5f, 0.5f});
    auto* rb = mover->getComponent<RigidBody>();
    rb->setGravityScale(0);
    rb->setVelocity({5, 0});  // crosses the 2-unit zone (plus its own size) in about 0.5 s
    int stepsInside = 0;
    for (int i = 0; i < 100; ++i) {
        // Enter and stay counts are added up around a single step, so a step counts as inside if
        // it brought either event.
        int before = log->triggerEnter + log->triggerStay;
        steps(1);
        if (log->triggerEnter + log->triggerStay > before) ++stepsInside;
    }
    EXPECT_EQ(log->triggerEnter, 1);
    EXPECT_EQ(log->triggerExit, 1);
    EXPECT_EQ(log->lastOther, "mover");
    // The step that brings the enter brings no stay, hence one less.
    EXPECT_EQ(log->triggerStay, stepsInside - 1);  // every step after the first
    // The overlap lasts 2 + 0.5 = 2.5 units, which at 5 units/s is 0.5 s or about 25 steps of 0.02
    // s: one enter and about 24 stays. The bound of 15 leaves room for steps lost at the edges.
    EXPECT_GT(log->triggerStay, 15);
}

// A trigger switched on where everything has gone to sleep still meets what it overlaps:
// on a resting body (a held item's round) and on a static holder (a trap's zone).
TEST_F(PhysicsTest, ATriggerSwitchedOnAmongSleepingBodiesEnters) {
    floor();
    Object* crate = box("crate", {0, 0.25f}, {0.5f, 0.5f});
    Object* target = box("target", {1.5f, 0.25f}, {0.5f, 0.5f});
    auto* log = target->addComponent<ContactLog>();
    Object* round = world.createObject("round", crate);
    round->setPosition({1.0f, 0.25f});
    auto* onBody = round->addComponent<BoxCollider>();
    // Reaches from x = 0.4 to 1.6 and so overlaps the target, which begins at 1.25, but not the
    // crate that carries it.
    onBody->setSize({1.2f, 0.2f});
    onBody->setTrigger(true);
    // Off while the scene settles; otherwise the enter would be counted before anything sleeps.
    onBody->setEnabled(false);
    Object* zone = box("zone", {-1.5f, 0.25f}, {1, 1}, false);
    auto* onHolder = zone->getComponent<BoxCollider>();
    onHolder->setTrigger(true);
    onHolder->setEnabled(false);
    Object* sleeper = box("sleeper", {-1.5f, 0.25f}, {0.5f, 0.5f});
    auto* sleeperLog = sleeper->addComponent<ContactLog>();
    steps(300);  // six seconds at rest: every body sleeps
    // Asserted, because with a body still awake the enters below would prove nothing about
    // sleeping ones.
    ASSERT_FALSE(crate->getComponent<RigidBody>()->isAwake());
    ASSERT_FALSE(sleeper->getComponent<RigidBody>()->isAwake());

    onBody->setEnabled(true);
    onHolder->setEnabled(true);
    steps(2);
    EXPECT_EQ(log->triggerEnter, 1);
    EXPECT_EQ(sleeperLog->triggerEnter, 1);
}

TEST_F(PhysicsTest, CollisionEnterCarriesTheImpactVelocity) {
    floor();
    Object* ball = world.createObject("ball");
    ball->setPosition({0, 3});
    ball->addComponent<RigidBody>();
    ball->addComponent<CircleCollider>()->setRadius(0.25f);
    auto* log = ball->addComponent<ContactLog>();
    // Two seconds. The fall takes about 0.75 s, so the ball has long been at rest when its
    // velocity is read, and the impact can only come from the event.
    frames(120);
    ASSERT_EQ(log->collisionEnter, 1);
    // Falling 2.75 units: about -7.3 units/s at impact, although the ball is at rest now.
    EXPECT_LT(log->impact.y, -6.5f);
    EXPECT_GT(log->impact.y, -8.0f);
    EXPECT_NEAR(ball->getComponent<RigidBody>()->velocity().y, 0, 0.05f);
    EXPECT_EQ(log->lastOther, "floor");
}

// A box spinning onto the floor: the contact stops the spin, the event still tells it.
TEST_F(PhysicsTest, CollisionEnterCarriesTheSpinAsTheContactBegan) {
    floor();
    Object* box = world.createObject("box");
    box->setPosition({0, 1.5f});
    auto* body = box->addComponent<RigidBody>();
    box->addComponent<BoxCollider>()->setSize({1.2f, 0.2f});
    auto* log = box->addComponent<ContactLog>();
    body->setAngularVelocity(-720);
    frames(120);
    // At least one, not exactly one: the box may land on a corner and touch the floor again as it
    // falls flat.
    ASSERT_GE(log->collisionEnter, 1);
    EXPECT_LT(log->spin, -600);
    EXPECT_LT(std::abs(body->angularVelocity()), 5) << "at rest now";
}

TEST_F(PhysicsTest, IgnoreRulesBetweenCollidersAndBetweenLayers) {
    floor();
    Object* lower = box("lower", {-3, 0.5f});
    Object* upper = box("upper", {-3, 2.5f});
    world.physics().ignoreCollision(*lower->getComponent<Collider>(), *upper->getComponent<Collider>());
    Object* a = box("a", {3, 0.5f});
    Object* b = box("b", {3, 2.5f});
    a->setLayer(8);
    b->setLayer(9);
    world.physics().ignoreLayerCollision(8, 9);
    Object* c = box("c", {0, 0.5f});
    Object* d = box("d", {0, 2.5f});  // no rule: lands on c
    // Two seconds are enough to land. A unit box rests with its centre at 0.5 on the floor and at
    // 1.5 on another box, so 0.6 and 1.4 tell the two apart.
    frames(120);
    EXPECT_LT(upper->position().y, 0.6f);  // fell through onto the floor
    EXPECT_LT(b->position().y, 0.6f);
    EXPECT_GT(d->position().y, 1.4f);
    // Asked in the reverse order: a layer rule holds both ways, and ignoring 8 against 9 leaves 8
    // against itself alone.
    EXPECT_FALSE(world.physics().layersCollide(9, 8));
    EXPECT_TRUE(world.physics().layersCollide(8, 8));
    (void)c;
}

TEST_F(PhysicsTest, QueriesSkipTheRayCastIgnoreLayer) {
    Object* seen = box("seen", {0, 0}, {1, 1}, false);
    Object* hidden = box("hidden", {0.2f, 0}, {1, 1}, false);
    hidden->setLayer(Physics::kIgnoreRaycastLayer);
    // The point lies in both boxes, which span -0.5 to 0.5 and -0.3 to 0.7. With the default mask
    // only the first is found; kAllLayers below brings back the second.
    auto* point = world.physics().overlapPoint({0.3f, 0});
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(&point->object(), seen);
    auto circle = world.physics().overlapCircleAll({0.2f, 0}, 2);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(&circle[0]->object(), seen);
    EXPECT_EQ(world.physics().overlapPointAll({0.3f, 0}, Physics::kAllLayers).size(), 2u);
    EXPECT_EQ(world.physics().overlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsTest, AHingeOverItsBreakForceBreaksOnceAndIsGone) {
    Object* anchor = box("anchor", {0, 5}, {0.5f, 0.5f}, true);
    anchor->getComponent<RigidBody>()->setBodyType(BodyType::Kinematic);
    Object* weight = box("weight", {0, 4}, {0.5f, 0.5f});
    auto* hinge = weight->addComponent<HingeJoint>();
    hinge->setConnectedBody(anchor->getComponent<RigidBody>());
    // The top of the weight, at (0, 4.5), which is where it hangs from.
    hinge->setAnchor({0, 0.5f});
    hinge->setBreakForce(50);
    auto* log = weight->addComponent<ContactLog>();
    frames(30);
    EXPECT_EQ(log->jointBreaks, 0);  // hanging still: about 9.8 units of force
    EXPECT_GT(weight->position().y, 3.9f);
    // Taken while the joint still exists. The break removes it, so from then on the handle is
    // asked and not the raw pointer.
    Ref<HingeJoint> ref(hinge);
    weight->getComponent<RigidBody>()->addForce({0, -2000});
    frames(2);
    EXPECT_EQ(log->jointBreaks, 1);
    EXPECT_FALSE(ref);
    frames(30);
    EXPECT_EQ(log->jointBreaks, 1);
    EXPECT_LT(weight->position().y, 3.5f);  // falling freely
}

TEST_F(PhysicsTest, AJointKeepsHoldingWhenItsConnectedBodyIsRemoved) {
    Object* a = box("a", {0, 5}, {0.5f, 0.5f});
    // Only b's weight now pulls the pair down. Shared by two equal bodies that is about 4.9
    // units/s², or less than 0.02 units in the 5 frames before a goes, well within the tolerance
    // below.
    a->getComponent<RigidBody>()->setGravityScale(0);
    Object* b = box("b", {0, 3}, {0.5f, 0.5f});
    auto* rope = b->addComponent<DistanceJoint>();
    rope->setConnectedBody(a->getComponent<RigidBody>());
    frames(5);
    world.destroy(a);
    frames(60);
    Ref<DistanceJoint> ref(rope);
    EXPECT_TRUE(ref);
    // The joint outlives its partner: it reads as connected to nothing but still holds b in place.
    EXPECT_EQ(rope->connectedBody(), nullptr);
    EXPECT_NEAR(b->position().y, 3, 0.1f);  // still hangs 2 units under where a was
}

// The drag anchor: a kinematic body moved by position, whose hinge is connected to the
// pressed body at the pressed point and later to another body.
TEST_F(PhysicsTest, AConnectionWorksItsAnchorOutWhereTheBodyWasPressed) {
    Object* pointer = world.createObject("pointer");
    pointer->setPosition({0.4f, 0.3f});  // pressed off the crate's centre
    auto* anchorBody = pointer->addComponent<RigidBody>();
    anchorBody->setBodyType(BodyType::Kinematic);
    auto* hinge = pointer->addComponent<HingeJoint>();
    Object* crate = box("crate", {0, 0});
    Object* ball = box("ball", {5, 0});
    // Without gravity the ball is still at (5, 0) when it is connected 60 steps later.
    ball->getComponent<RigidBody>()->setGravityScale(0);
    hinge->setConnectedBody(crate->getComponent<RigidBody>());
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.05 take the pointer 3 units each way, to about (3.4, 3.3), with the crate
        // trailing from it.
        anchorBody->movePosition(pointer->position() + Vec2{0.05f, 0.05f});
        steps(1);
    }
    // The crate hangs from the pressed point, which followed the pointer.
    EXPECT_NEAR(distance(crate->transformPoint(hinge->connectedAnchor()), pointer->position()), 0, 0.05f);
    EXPECT_GT(crate->position().x, 2.5f);
    // The pointer jumps before the new connection is made, since the anchor comes from where it
    // stands then: (5.2, 0.1) less the ball's (5, 0) gives (0.2, 0.1).
    pointer->setPosition({5.2f, 0.1f});
    hinge->setConnectedBody(ball->getComponent<RigidBody>());
    steps(1);
    EXPECT_NEAR(hinge->connectedAnchor().x, 0.2f, 0.02f);
    EXPECT_NEAR(hinge->connectedAnchor().y, 0.1f, 0.05f);
}

TEST_F(PhysicsTest, AForceLastsExactlyOneStep) {
    Object* o = box("pushed", {0, 0});
    auto* rb = o->getComponent<RigidBody>();
    rb->setGravityScale(0);
    rb->addForce({10, 0});  // mass 1: 10 units/s² for one 0.02 s step
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4);
    steps(5);
    // A force that stayed on would have brought this to 1.2 after the five further steps.
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4);
}

TEST_F(PhysicsTest, NonFiniteInputIsRefusedAndTheBodyKeepsItsState) {
    Object* o = box("victim", {1, 2});
    auto* rb = o->getComponent<RigidBody>();
    rb->setGravityScale(0);
    rb->setVelocity({1, 0});
    const float nan = std::nanf(""), inf = INFINITY;
    o->setPosition({nan, 0});
    o->setLocalScale({inf, 1});
    // One bad component refuses the whole vector: x stays 1 and does not become 0.
    rb->setVelocity({0, nan});
    rb->addForce({inf, 0});
    rb->addTorque(nan);
    steps(1);
    EXPECT_NEAR(o->position().x, 1.02f, 1e-4);
    EXPECT_NEAR(o->position().y, 2, 1e-4);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
    EXPECT_EQ(o->localScale(), (Vec2{1, 1}));
    // One fault for each of the five refused calls. The step itself adds none, and moves the body
    // by its old velocity: 1 + 1 × 0.02 = 1.02.
    EXPECT_EQ(world.faults.total(), 5);
}

TEST_F(PhysicsTest, ABodyThatLeavesTheWorldIsRemoved) {
    Object* o = box("runaway", {990, 0});
    o->getComponent<RigidBody>()->setVelocity({1000, 0});
    ObjectRef ref(o);
    // Half a second, or about 25 steps: at 2 units a step the body would get to about 1040.
    frames(30);  // Box2D caps travel at 2 units a step
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.faults.countAt("runaway Physics.step"), 1);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheParentBodyAndMirror) {
    Object* car = box("car", {0, 5}, {2, 0.5f});
    car->getComponent<RigidBody>()->setGravityScale(0);
    Object* nose = world.createObject("nose", car);
    nose->setLocalPosition(Vec2{1.5f, 0});
    nose->addComponent<CircleCollider>()->setRadius(0.25f);
    EXPECT_EQ(nose->getComponent<Collider>()->attachedRigidBody(), car->getComponent<RigidBody>());
    // The car's own box ends at x = 1, so only the nose can answer here. No step runs before any
    // of these queries: they must see the new child and the new scale at once.
    EXPECT_NE(world.physics().overlapPoint({1.5f, 5}), nullptr);
    car->setLocalScale({-1, 1});  // mirrored: the nose points the other way
    EXPECT_EQ(world.physics().overlapPoint({1.5f, 5}), nullptr);
    EXPECT_NE(world.physics().overlapPoint({-1.5f, 5}), nullptr);
}

}  // namespace sb::test
