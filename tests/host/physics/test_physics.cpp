// The physics world through the host: contact events, ignore rules, queries, and bodies
// that leave the world.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/physics/physics_fixture.h"

namespace sb::test {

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
        int before = log->triggerEnter + log->triggerStay;
        steps(1);
        if (log->triggerEnter + log->triggerStay > before) ++stepsInside;
    }
    EXPECT_EQ(log->triggerEnter, 1);
    EXPECT_EQ(log->triggerExit, 1);
    EXPECT_EQ(log->lastOther, "mover");
    EXPECT_EQ(log->triggerStay, stepsInside - 1);  // every step after the first
    EXPECT_GT(log->triggerStay, 15);
}

// Bodies asleep in a trigger or on a collider that listens still give it a stay every
// step; a sleeping body nobody listens to stays asleep.
TEST_F(PhysicsTest, RestingContactsKeepGivingStaysToListeners) {
    Object* ground = box("ground", {-2, -0.5f}, {4, 1}, false);
    auto* groundLog = ground->addComponent<ContactLog>();
    Object* zone = box("zone", {-2, 0.5f}, {2, 2}, false);
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    Object* inZone = box("inZone", {-2, 0.25f}, {0.5f, 0.5f});
    box("quietFloor", {4, -0.5f}, {2, 1}, false);
    Object* alone = box("alone", {4, 0.25f}, {0.5f, 0.5f});
    steps(300);
    ASSERT_FALSE(inZone->getComponent<RigidBody>()->isAwake());

    const int zoneStays = zoneLog->triggerStay, groundStays = groundLog->collisionStay;
    steps(50);
    EXPECT_EQ(zoneLog->triggerStay - zoneStays, 50);
    EXPECT_EQ(groundLog->collisionStay - groundStays, 50);  // "inZone" resting on the floor
    EXPECT_EQ(zoneLog->triggerExit, 0);
    EXPECT_FALSE(inZone->getComponent<RigidBody>()->isAwake());
    EXPECT_FALSE(alone->getComponent<RigidBody>()->isAwake());
}

// The stays of a contact carry the velocities it began with too.
TEST_F(PhysicsTest, CollisionEventsCarryTheImpactVelocity) {
    floor();
    Object* ball = world.createObject("ball");
    ball->setPosition({0, 3});
    ball->addComponent<RigidBody>();
    ball->addComponent<CircleCollider>()->setRadius(0.25f);
    auto* log = ball->addComponent<ContactLog>();
    frames(120);
    ASSERT_EQ(log->collisionEnter, 1);
    // Falling 2.75 units: about -7.3 units/s at impact, although the ball is at rest now.
    EXPECT_LT(log->impact.y, -6.5f);
    EXPECT_GT(log->impact.y, -8.0f);
    EXPECT_NEAR(ball->getComponent<RigidBody>()->velocity().y, 0, 0.05f);
    EXPECT_EQ(log->lastOther, "floor");
    EXPECT_GT(log->collisionStay, 60);
    EXPECT_EQ(log->stayVelocity.y, log->impact.y);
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
    frames(120);
    EXPECT_LT(upper->position().y, 0.6f);  // fell through onto the floor
    EXPECT_LT(b->position().y, 0.6f);
    EXPECT_GT(d->position().y, 1.4f);
    EXPECT_FALSE(world.physics().layersCollide(9, 8));
    EXPECT_TRUE(world.physics().layersCollide(8, 8));
    (void)c;
}

TEST_F(PhysicsTest, QueriesSkipTheRayCastIgnoreLayer) {
    Object* seen = box("seen", {0, 0}, {1, 1}, false);
    Object* hidden = box("hidden", {0.2f, 0}, {1, 1}, false);
    hidden->setLayer(Physics::kIgnoreRaycastLayer);
    auto* point = world.physics().overlapPoint({0.3f, 0});
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(&point->object(), seen);
    auto circle = world.physics().overlapCircleAll({0.2f, 0}, 2);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(&circle[0]->object(), seen);
    EXPECT_EQ(world.physics().overlapPointAll({0.3f, 0}, Physics::kAllLayers).size(), 2u);
    EXPECT_EQ(world.physics().overlapPoint({5, 5}), nullptr);
}

// Shapes Box2D would assert on (and end the program): a dynamic body's inertia that
// cancels out or overflows. Each is refused with a counted fault; the body and the game go on.
TEST_F(PhysicsTest, ShapesBox2DCannotGiveAMassAreRefused) {
    Object* far = box("far", {0, 2}, {0.005f, 0.005f});  // tiny, far from its body's origin
    far->getComponent<BoxCollider>()->setOffset({100, 100});
    Object* huge = box("huge", {0, 5});
    Object* inner = huge;
    for (int i = 0; i < 4; ++i) {  // scales that multiply down a hierarchy
        inner = world.createObject("part", inner);
        inner->setLocalScale({100, 100});
    }
    inner->addComponent<CircleCollider>();
    Object* fine = box("fine", {3, 2}, {0.05f, 0.05f});
    fine->getComponent<BoxCollider>()->setOffset({1, 0});
    frames(5);
    EXPECT_TRUE(far->getComponent<BoxCollider>()->fixtures().empty());
    EXPECT_TRUE(inner->getComponent<CircleCollider>()->fixtures().empty());
    EXPECT_EQ(huge->getComponent<BoxCollider>()->fixtures().size(), 1u) << "the body's own box stays";
    EXPECT_EQ(fine->getComponent<BoxCollider>()->fixtures().size(), 1u);
    EXPECT_EQ(world.faults.countAt("far BoxCollider.shape"), 1);
    EXPECT_EQ(world.faults.countAt("part CircleCollider.shape"), 1);
}

// Box2D takes eight corners at most: a polygon with nine is refused with a fault, one
// with eight is made, on the same body.
TEST_F(PhysicsTest, APolygonOfMoreCornersThanBox2DTakesIsRefused) {
    Object* o = box("o", {0, 2});
    auto corners = [](int n) {
        std::vector<Vec2> out;
        for (int i = 0; i < n; ++i) out.push_back(rotate({0.5f, 0}, 360.0f * static_cast<float>(i) / n));
        return out;
    };
    auto* nine = o->addComponent<PolygonCollider>();
    nine->setPoints(corners(9));
    auto* eight = o->addComponent<PolygonCollider>();
    eight->setPoints(corners(8));
    frames(2);
    EXPECT_TRUE(nine->fixtures().empty());
    ASSERT_EQ(eight->fixtures().size(), 1u);
    EXPECT_EQ(world.faults.countAt("o PolygonCollider.shape"), 1);
}

TEST_F(PhysicsTest, ABodyThatLeavesTheWorldIsRemoved) {
    Object* o = box("runaway", {990, 0});
    o->getComponent<RigidBody>()->setVelocity({1000, 0});
    ObjectRef ref(o);
    frames(30);  // Box2D caps travel at 2 units a step
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.faults.countAt("runaway Physics.step"), 1);
}

// A body whose speed went non-finite inside Box2D (nothing of the host lets one in) is
// removed after the step its pose goes non-finite in, which is that same step: the
// solver moves every awake body by its speed after solving for it.
TEST_F(PhysicsTest, ABodyWithANonFiniteStateIsRemoved) {
    box("floor", {0, -0.5f}, {20, 1}, false);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        b2Vec2 velocity;
        float spin;
    };
    for (const Case& c : {Case{"nan", {std::nanf(""), 0}, 0}, Case{"fast", {inf, 0}, 0}, Case{"spun", {0, 0}, -inf}}) {
        Object* o = box(c.name, {0, 0.5f});
        ObjectRef ref(o);
        frames(1);
        b2Body* body = nullptr;
        for (b2Body* b = world.physics().b2().GetBodyList(); b; b = b->GetNext())
            if (b->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(o->getComponent<RigidBody>())) body = b;
        ASSERT_NE(body, nullptr) << c.name;
        body->SetLinearVelocity(c.velocity);
        body->SetAngularVelocity(c.spin);
        frames(1);
        EXPECT_FALSE(ref) << c.name;
        EXPECT_EQ(world.faults.countAt(std::string(c.name) + " Physics.step"), 1) << c.name;
    }
    frames(10);  // the floor and the world go on
    EXPECT_EQ(world.physics().bodyCount(), 0u);
}

// The pairs someone listens to the stays of are kept in a list of their own: a pair that
// begins takes its place in the order of the pairs, one that ends leaves, and a listener
// switched on or off is heard from, or not, from the next step.
struct StayOrder : Component {
    std::vector<std::string>* seen = nullptr;
    void onTriggerStay(const Contact& c) override { seen->push_back(c.object->name()); }
};

TEST_F(PhysicsTest, StaysKeepThePairOrderAsPairsAndListenersComeAndGo) {
    types().add<StayOrder>("StayOrder");
    Object* zone = box("zone", {0, 0}, {6, 6}, false);
    zone->getComponent<BoxCollider>()->setTrigger(true);
    std::vector<std::string> seen;
    auto* order = zone->addComponent<StayOrder>();
    order->seen = &seen;
    order->setEnabled(false);
    for (const char* name : {"a", "b", "c"})
        box(name, {name[0] - 'b' + 0.0f, 0}, {0.5f, 0.5f})->getComponent<RigidBody>()->setGravityScale(0);
    auto stepSeen = [&] {
        seen.clear();
        steps(1);
        return seen;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(stepSeen(), Names{});
    order->setEnabled(true);
    EXPECT_EQ(stepSeen(), (Names{"a", "b", "c"}));

    Object* b = world.findByName("b");
    b->setPosition({20, 0});
    stepSeen();  // the pair ends in this step
    EXPECT_EQ(stepSeen(), (Names{"a", "c"}));
    b->setPosition({0, 0});
    stepSeen();  // it begins again: an enter, no stay yet
    EXPECT_EQ(stepSeen(), (Names{"a", "b", "c"})) << "back in its place, not at the end";

    order->setEnabled(false);
    EXPECT_EQ(stepSeen(), Names{});
}

// A stay handler that switches off the only listener of a pair further on in the same
// step: that pair's stay is not heard, in that step or after, until it is switched on.
struct SwitchesOff : Component {
    Component* target = nullptr;
    void onTriggerStay(const Contact&) override {
        if (target) target->setEnabled(false);
        target = nullptr;
    }
};

TEST_F(PhysicsTest, AListenerSwitchedOffByAnEarlierStayHearsNoMore) {
    types().add<StayOrder>("StayOrder");
    types().add<SwitchesOff>("SwitchesOff");
    Object* first = box("first", {0, 0}, {2, 2}, false);
    Object* second = box("second", {10, 0}, {2, 2}, false);
    for (Object* zone : {first, second}) zone->getComponent<BoxCollider>()->setTrigger(true);
    for (Vec2 at : {Vec2{0, 0}, Vec2{10, 0}})
        box("body", at, {0.5f, 0.5f})->getComponent<RigidBody>()->setGravityScale(0);
    auto* switcher = first->addComponent<SwitchesOff>();
    std::vector<std::string> heard;
    auto* listener = second->addComponent<StayOrder>();
    listener->seen = &heard;
    steps(3);  // the enters, then stays
    ASSERT_EQ(heard.size(), 2u);

    heard.clear();
    switcher->target = listener;
    steps(2);
    EXPECT_TRUE(heard.empty()) << "switched off by the pair before it in the same step";
    listener->setEnabled(true);
    steps(2);
    EXPECT_EQ(heard.size(), 2u);
}

// A type that takes stays only from some objects (here those tagged "part") hears the
// others enter and leave, but not stay; a listener beside it on the same object, or on the
// other side of the pair, still hears every stay.
struct PartStays : Component {
    std::vector<std::string> entered, stayed;
    void onTriggerEnter(const Contact& c) override { entered.push_back(c.object->name()); }
    void onTriggerStay(const Contact& c) override { stayed.push_back(c.object->name()); }
};
bool taggedPart(const Object& o) { return o.compareTag("part"); }

TEST_F(PhysicsTest, StaysAreDeliveredOnlyFromTheObjectsATypeTakesThemFrom) {
    types().add<StayOrder>("StayOrder");
    types().add<PartStays>("PartStays").staysFrom(taggedPart);
    Object* zone = box("zone", {0, 0}, {6, 6}, false);
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* parts = zone->addComponent<PartStays>();
    Object* other = box("other", {20, 0}, {6, 6}, false);
    other->getComponent<BoxCollider>()->setTrigger(true);
    auto* otherParts = other->addComponent<PartStays>();
    std::vector<std::string> everything;
    other->addComponent<StayOrder>()->seen = &everything;
    for (const char* name : {"a", "b", "c"}) {
        Object* o = box(name, {name[0] - 'b' + 0.0f, 0}, {0.5f, 0.5f});
        o->getComponent<RigidBody>()->setGravityScale(0);
        if (name[0] != 'b') o->setTag("part");
    }
    // "d" listens to every stay itself: its pair with the zone is delivered, to "d" only.
    Object* d = box("d", {0, 2}, {0.5f, 0.5f});
    d->getComponent<RigidBody>()->setGravityScale(0);
    std::vector<std::string> dHeard;
    d->addComponent<StayOrder>()->seen = &dHeard;
    steps(3);
    using Names = std::vector<std::string>;
    std::sort(parts->entered.begin(), parts->entered.end());  // enters come in Box2D's order
    EXPECT_EQ(parts->entered, (Names{"a", "b", "c", "d"}));
    EXPECT_EQ(parts->stayed, (Names{"a", "c", "a", "c"}));
    EXPECT_EQ(dHeard, (Names{"zone", "zone"}));

    for (const char* name : {"a", "b", "c"}) world.findByName(name)->setPosition({name[0] - 'b' + 20.0f, 0});
    steps(3);
    EXPECT_EQ(otherParts->stayed, (Names{"a", "c", "a", "c"}));
    EXPECT_EQ(everything, (Names{"a", "b", "c", "a", "b", "c"})) << "its neighbour takes stays from all";
}

TEST_F(PhysicsTest, ARemovedCollidersIgnoreRulesGoWithItAndNoOthers) {
    floor();
    Object* lower = box("lower", {0, 0.5f});
    Object* upper = box("upper", {0, 2.5f});
    Object* gone = box("gone", {5, 0.5f});
    Physics& physics = world.physics();
    physics.ignoreCollision(*upper->getComponent<Collider>(), *lower->getComponent<Collider>());
    physics.ignoreCollision(*gone->getComponent<Collider>(), *upper->getComponent<Collider>());
    world.destroy(gone);
    frames(120);
    EXPECT_TRUE(physics.collisionIgnored(*upper->getComponent<Collider>(), *lower->getComponent<Collider>()));
    EXPECT_LT(upper->position().y, 0.6f) << "still falls through";
}

// A gun ignores every round it fires: a round's removal takes the rule off the gun's side
// too, so the gun holds the rules of the rounds still there, however many it has fired.
TEST_F(PhysicsTest, IgnoreRulesWithRemovedCollidersLeaveBothSides) {
    floor();
    Object* gun = box("gun", {0, 0.5f});
    Collider& gunCollider = *gun->getComponent<Collider>();
    Physics& physics = world.physics();
    for (int i = 0; i < 50; ++i) {
        Object* round = box("round", {0, 2.5f});
        physics.ignoreCollision(*round->getComponent<Collider>(), gunCollider);
        physics.ignoreCollision(gunCollider, *round->getComponent<Collider>());  // once is once
        world.destroy(round);
        frames(1);
    }
    EXPECT_EQ(gunCollider.ignoreRuleCount(), 0u);

    Object* kept = box("kept", {0, 2.5f});
    physics.ignoreCollision(gunCollider, *kept->getComponent<Collider>());
    Object* other = box("other", {5, 0.5f});
    physics.ignoreCollision(*other->getComponent<Collider>(), *kept->getComponent<Collider>());
    world.destroy(other);
    frames(120);
    EXPECT_EQ(gunCollider.ignoreRuleCount(), 1u);
    EXPECT_EQ(kept->getComponent<Collider>()->ignoreRuleCount(), 1u);
    EXPECT_TRUE(physics.collisionIgnored(*kept->getComponent<Collider>(), gunCollider));
    EXPECT_LT(kept->position().y, 0.6f) << "falls through the gun onto the floor";

    physics.ignoreCollision(gunCollider, *kept->getComponent<Collider>(), false);
    EXPECT_EQ(gunCollider.ignoreRuleCount(), 0u);
    EXPECT_FALSE(physics.collisionIgnored(gunCollider, *kept->getComponent<Collider>()));
}

// A component added to an object by one of its contact handlers hears the events after
// the one being delivered.
struct AddsALog : Component {
    void onTriggerEnter(const Contact&) override {
        if (!object().getComponent<ContactLog>()) object().addComponent<ContactLog>();
    }
};

TEST_F(PhysicsTest, AComponentAddedByAContactHandlerHearsTheEventsAfter) {
    types().add<AddsALog>("AddsALog");
    Object* zone = box("zone", {0, 0}, {2, 2}, false);
    zone->getComponent<BoxCollider>()->setTrigger(true);
    zone->addComponent<AddsALog>();
    Object* mover = box("mover", {-3, 0}, {0.5f, 0.5f});
    mover->getComponent<RigidBody>()->setGravityScale(0);
    mover->getComponent<RigidBody>()->setVelocity({5, 0});
    steps(100);
    const ContactLog* log = zone->getComponent<ContactLog>();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->triggerEnter, 0);
    EXPECT_GT(log->triggerStay, 15);
    EXPECT_EQ(log->triggerExit, 1);
}

// Bodies are written back parents first, whichever was made first.
TEST_F(PhysicsTest, AChildsBodyMadeBeforeItsParentsFollowsItsOwnPose) {
    Object* parent = world.createObject("parent");
    parent->setPosition({0, 10});
    Object* child = world.createObject("child", parent);
    child->setLocalPosition(Vec2{3, 0});
    child->addComponent<RigidBody>()->setGravityScale(0.5f);
    child->addComponent<BoxCollider>();
    parent->addComponent<RigidBody>();
    parent->addComponent<BoxCollider>();
    steps(30);
    const Vec2 body = child->getComponent<RigidBody>()->worldCenterOfMass();
    EXPECT_NEAR(child->position().x, body.x, 1e-4f);
    EXPECT_NEAR(child->position().y, body.y, 1e-4f);
    EXPECT_LT(parent->position().y, 9) << "both fell";
    EXPECT_LT(body.y, 9.5f);
}

}  // namespace sb::test
