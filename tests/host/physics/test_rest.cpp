// The rest rule: bodies joined by contacts or joints that have all stayed put for half a
// second together sleep together, however much they tremble in place; working bodies and
// bodies in flight never do; and anything that touches them wakes them as Box2D does.
#include <functional>
#include <string>

#include "host/physics/physics_fixture.h"
#include "host/physics/rest.h"

namespace sb::test {
namespace {

// Pushes its body every step, by default with a force too small to move it visibly.
struct Nudger : Component {
    Vec2 force{0, 1e-4f};
    void fixedUpdate() override { getComponent<RigidBody>()->addForce(force); }
};

class RestTest : public PhysicsTest {
protected:
    RestTest() {
        types().add<Nudger>("Nudger");
        world.physics().setGravity({0, 0});
    }
    RigidBody& body(Object* o) { return *o->getComponent<RigidBody>(); }
    // A box drifting at `speed` units/s: above Box2D's own tolerance (0.01), which would
    // keep it awake for ever, and below what a player sees in half a second.
    Object* drifting(const std::string& name, Vec2 at, float speed) {
        Object* o = box(name, at, {0.5f, 0.5f});
        body(o).setVelocity({speed, 0});
        return o;
    }
    // A hinge motor on `worker` to the body tied to it, with the worker's rotation frozen.
    void motorTo(Object& worker, float speed, float torque) {
        body(&worker).setFreezeRotation(true);
        auto* h = worker.addComponent<HingeJoint>();
        h->setConnectedBody(&body(world.findByName("held")));
        h->setUseMotor(true);
        h->setMotorSpeed(speed);
        h->setMaxMotorTorque(torque);
    }
    DistanceJoint& tie(Object* a, Object* b) {
        auto* j = a->addComponent<DistanceJoint>();
        j->setConnectedBody(&body(b));
        return *j;
    }
};

TEST_F(RestTest, AnIslandThatStaysPutForHalfASecondSleepsTogether) {
    Object* a = drifting("a", {0, 0}, 0.02f);
    Object* b = drifting("b", {1, 0}, 0.02f);
    tie(a, b);
    Object* fast = drifting("fast", {0, 5}, 0.5f);  // an island of its own, moving
    int asleepAt = -1;
    for (int step = 1; step <= 50; ++step) {
        steps(1);
        ASSERT_EQ(body(a).isAwake(), body(b).isAwake()) << "step " << step << ": the island sleeps as one";
        if (asleepAt < 0 && !body(a).isAwake()) asleepAt = step;
        // The largest awake island is the tied pair until it sleeps, then the moving box.
        if (step >= RestRule::kLookEvery) {
            const int largest = asleepAt < 0 || step < asleepAt + RestRule::kLookEvery ? 2 : 1;
            ASSERT_EQ(world.physics().largestIsland(), largest) << "step " << step;
        }
    }
    EXPECT_GE(asleepAt, 25) << "not before half a second (25 steps) under the tolerance";
    EXPECT_LE(asleepAt, 25 + RestRule::kLookEvery + 1);
    EXPECT_EQ(body(a).velocity(), (Vec2{}));
    EXPECT_TRUE(body(fast).isAwake());
}

// Trembling in place (a limb wedged in a heap) is not moving: a body whose speed swings
// well above Box2D's tolerances while it stays where it is rests like a still one.
TEST_F(RestTest, TremblingInPlaceRests) {
    Object* a = box("trembling", {0, 0}, {0.5f, 0.5f});
    for (int step = 0; step < 30; ++step) {
        const float sign = step % 2 ? -1.0f : 1.0f;
        if (body(a).isAwake()) body(a).setVelocity({0.3f * sign, 0});  // 6 mm a step, back and forth
        if (body(a).isAwake()) body(a).setAngularVelocity(40 * sign);
        steps(1);
    }
    EXPECT_FALSE(body(a).isAwake());
}

// What works never rests, nor what it holds: each keeps a slowly drifting box tied to it
// awake for as long as we look.
TEST_F(RestTest, WorkingBodiesAndWhatTheyHoldNeverRest) {
    struct Case {
        const char* what;
        std::function<void(Object& worker)> make;
    };
    const Case cases[] = {
        {"kinematic (the pointer's anchor)", [&](Object& w) { body(&w).setBodyType(BodyType::Kinematic); }},
        {"a projectile", [&](Object& w) { body(&w).setBullet(true); }},
        {"pushed every step", [&](Object& w) { w.addComponent<Nudger>(); }},
        // A motor between the two that cannot turn them (the worker does not rotate), so
        // that only the motor itself can keep them awake; Box2D's own rule would not let
        // them sleep while they drift.
        {"turned by a motor", [&](Object& w) { motorTo(w, 30, 1e-6f); }},
        {"held up by a strong motor at speed 0", [&](Object& w) { motorTo(w, 0, 400); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* worker = drifting("worker", {0, 0}, 0.02f);
        Object* held = drifting("held", {1, 0}, 0.02f);
        tie(held, worker);
        c.make(*worker);
        steps(100);
        EXPECT_TRUE(body(held).isAwake());
        world.destroy(worker);
        world.destroy(held);
        steps(1);
    }
}

// A weak motor at speed 0 (a limp figure's arm) only stiffens its hinge: it rests.
TEST_F(RestTest, AWeakMotorAtRestDoesNotKeepItAwake) {
    Object* a = drifting("forearm", {0, 0}, 0.02f);
    auto* h = a->addComponent<HingeJoint>();
    h->setUseMotor(true);
    h->setMotorSpeed(0);
    h->setMaxMotorTorque(1.5f);
    steps(40);
    EXPECT_FALSE(body(a).isAwake());
}

// A motor that stops working while it is built (a figure going limp switches its motors
// off) no longer keeps its bodies awake: the island rests from then on.
TEST_F(RestTest, AMotorThatStopsWorkingLetsItsIslandRest) {
    struct Case {
        const char* what;
        std::function<void(HingeJoint&)> stop;
    };
    const Case cases[] = {
        {"switched off", [](HingeJoint& h) { h.setUseMotor(false); }},
        {"weakened below holding", [](HingeJoint& h) { h.setMaxMotorTorque(1.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* worker = drifting("worker", {0, 0}, 0.02f);
        Object* held = drifting("held", {1, 0}, 0.02f);
        tie(held, worker);
        motorTo(*worker, 0, 400);
        steps(50);
        ASSERT_TRUE(body(held).isAwake());
        c.stop(*worker->getComponent<HingeJoint>());
        steps(40);
        EXPECT_FALSE(body(held).isAwake());
        EXPECT_FALSE(body(worker).isAwake());
        world.destroy(worker);
        world.destroy(held);
        steps(1);
    }
}

// Nothing sleeps in mid-air: a ball thrown straight up is still for a moment at the top of
// its flight, and a pendulum at each end of its swing, never for half a second.
TEST_F(RestTest, NothingSleepsAtTheTopOfAThrowOrTheEndOfASwing) {
    world.physics().setGravity({0, -9.81f});
    floor();
    Object* ball = world.createObject("ball");
    ball->setPosition({0, 0.5f});
    ball->addComponent<RigidBody>();
    ball->addComponent<CircleCollider>()->setRadius(0.25f);
    body(ball).setAngularDrag(5);
    Object* bob = box("bob", {5, 2}, {0.2f, 0.2f});
    auto* hinge = bob->addComponent<HingeJoint>();  // to the world, 1 unit above
    hinge->setAnchor({0, 1});
    Object* pivot = box("pivot", {4, 3}, {0.1f, 0.1f}, false);
    (void)pivot;
    body(bob).setVelocity({0.6f, 0});  // swings about 11 degrees either way
    body(ball).setVelocity({0, 3});    // up about 0.46, back on the floor after 0.6 s
    for (int step = 0; step < 30; ++step) {
        steps(1);
        ASSERT_TRUE(body(ball).isAwake()) << "step " << step;
        ASSERT_TRUE(body(bob).isAwake()) << "step " << step;
    }
    steps(250);
    EXPECT_TRUE(body(bob).isAwake()) << "a pendulum swings on";
    EXPECT_FALSE(body(ball).isAwake()) << "the ball came to rest on the floor";
    EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
}

// Resting bodies wake as Box2D wakes them: something thrown at them, pushed against them,
// or dragged by a kinematic anchor (as the pointer drags).
TEST_F(RestTest, WhatTouchesOrDragsARestingPileWakesIt) {
    world.physics().setGravity({0, -9.81f});
    floor();
    struct Case {
        const char* what;
        std::function<void(Object& pile)> act;
    };
    const Case cases[] = {
        {"a box thrown at it",
         [&](Object&) {
             Object* thrown = box("thrown", {-4, 0.3f}, {0.4f, 0.4f});
             body(thrown).setVelocity({8, 0});
         }},
        {"a box pushed against it",
         [&](Object&) {
             Object* pushed = box("pushed", {-1.2f, 0.25f}, {0.5f, 0.5f});
             pushed->addComponent<Nudger>()->force = {30, 0};
         }},
        {"dragged",
         [&](Object& pile) {
             Object* anchor = world.createObject("anchor");
             anchor->setPosition(pile.position());
             anchor->addComponent<RigidBody>()->setBodyType(BodyType::Kinematic);
             anchor->addComponent<HingeJoint>()->setConnectedBody(&body(&pile));
             body(anchor).setVelocity({0, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* bottom = box("bottom", {0, 0.5f});
        Object* top = box("top", {0.1f, 1.5f});
        steps(100);
        ASSERT_FALSE(body(bottom).isAwake());
        ASSERT_FALSE(body(top).isAwake());
        const Vec2 before = top->position();
        c.act(*bottom);
        steps(40);
        EXPECT_GT((top->position() - before).length(), 0.05f) << "the pile moved";
        for (Object* o : world.objects())
            if (!o->isTemplate() && o->name() != "floor") world.destroy(o);
        steps(1);
    }
}

// Box2D wakes nobody when a body is removed: what rested on it would hang in the air.
TEST_F(RestTest, WhatRestedOnARemovedBodyFalls) {
    world.physics().setGravity({0, -9.81f});
    floor();
    Object* table = box("table", {0, 0.5f});
    Object* top = box("top", {0, 1.5f});
    steps(100);
    ASSERT_FALSE(body(top).isAwake());
    world.destroy(table);
    steps(60);
    EXPECT_NEAR(top->position().y, 0.5f, 0.02f) << "it fell to the floor";
}

// A box pushed every step never rests, nor does what it touches; islands are the touches
// there are now, so once the two no longer touch as solids the other box rests alone, and
// a trigger never joins an island at all. The other box trembles in place, so only the
// rest rule would put it to sleep, never Box2D's own.
TEST_F(RestTest, OnlyWhatTouchesAsASolidNowKeepsABodyAwake) {
    struct Case {
        const char* what;
        bool trigger;                              // the pusher is a trigger from the start
        std::function<void(Object& pusher)> part;  // what changes after the first second
        bool rests;                                // the trembling box rests after it
    };
    const Case cases[] = {
        {"still pushed", false, [](Object&) {}, false},
        {"the pusher's collider switched off", false,
         [](Object& p) { p.getComponent<BoxCollider>()->setEnabled(false); }, true},
        {"the pusher removed", false, [&](Object& p) { world.destroy(&p); }, true},
        {"the pusher made a trigger", false, [](Object& p) { p.getComponent<BoxCollider>()->setTrigger(true); }, true},
        {"a trigger made solid", true, [](Object& p) { p.getComponent<BoxCollider>()->setTrigger(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* trembling = box("trembling", {0, 0});
        Object* pusher = box("pusher", {1, 0});  // side by side, touching
        pusher->getComponent<BoxCollider>()->setTrigger(c.trigger);
        pusher->addComponent<Nudger>();
        // A second of trembling; whether the box slept at the end of any step of it.
        auto tremble = [&] {
            bool slept = false;
            for (int step = 0; step < 50; ++step) {
                if (body(trembling).isAwake()) body(trembling).setVelocity({0, step % 2 ? -0.3f : 0.3f});
                steps(1);
                slept |= !body(trembling).isAwake();
            }
            return slept;
        };
        ASSERT_EQ(tremble(), c.trigger) << "a solid pusher keeps it awake, a trigger does not";
        body(trembling).wakeUp();
        c.part(*pusher);
        EXPECT_EQ(tremble(), c.rests);
        EXPECT_EQ(body(trembling).isAwake(), !c.rests);
        for (Object* o : world.objects())
            if (!o->isTemplate()) world.destroy(o);
        steps(1);
    }
}

}  // namespace
}  // namespace sb::test
