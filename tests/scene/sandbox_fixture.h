#pragma once
// A sandbox built in code for the controls: the scene controller on the main camera with
// an item list panel (hidden), the pointer anchor with its checker collider, launcher
// buttons and the bottles' shard templates; draggable boxes carrying stickPress; the
// pointer driven through world.input at world points.
#include <string>

#include "figures/bin.h"
#include "game_fixture.h"
#include "figures/mouse_hinge.h"
#include "figures/stick_press.h"
#include "host/physics/physics.h"
#include "scene/ropes.h"

namespace sb::test {

class SandboxTest : public GameTest {
protected:
    static constexpr int kIgnoreRaycast = Physics::kIgnoreRaycastLayer;

    display& makeSandbox(const std::function<void(display&)>& setup = {}) {
        return makeDisplay([&](display& d) {
            d.invList = world.createObject("ItemList");
            d.invList->setActive(false);
            d.mouseHinge = makeAnchor();
            for (ObjectRef* b : {&d.chestButton, &d.ringButton, &d.tank1Button, &d.tank2Button, &d.tank3Button,
                                 &d.heliButton, &d.tank4Button, &d.tank5Button, &d.tank8Button}) {
                *b = world.createObject("launcher button");
                (*b)->setActive(false);
            }
            Object* folder = world.createObject("Effects");
            for (const char* name : {"shard1", "shard2"}) {
                Object* shard = world.createObject(name, folder);
                shard->addComponent<SpriteRenderer>();
            }
            world.makeTemplate(*folder);
            d.effectFolder = folder;
            if (setup) setup(d);
        });
    }

    // The pointer anchor: a kinematic body following the pointer, a hinge with nothing
    // connected and the checker trigger, all out of the pointer's queries.
    Object* makeAnchor() {
        Object* a = world.createObject("MouseHinge");
        a->setLayer(kIgnoreRaycast);
        a->addComponent<RigidBody>()->setBodyType(BodyType::Kinematic);
        a->addComponent<HingeJoint>();
        a->addComponent<MouseHinge>();
        Object* checker = world.createObject("HingeCheckerCollider", a);
        checker->setLayer(kIgnoreRaycast);
        auto* c = checker->addComponent<CircleCollider>();
        c->setRadius(0.1f);
        c->setTrigger(true);
        anchor = a;
        return a;
    }

    // A draggable box with a rigid body (unless `body` is false) and stickPress.
    Object* makeBox(const std::string& name, Vec2 at, bool body = true, Object* parent = nullptr) {
        Object* o = world.createObject(name, parent);
        o->setPosition(at);
        if (body) o->addComponent<RigidBody>();
        o->addComponent<BoxCollider>()->setSize({1, 1});
        o->addComponent<stickPress>();
        return o;
    }

    Camera& camera() { return *world.mainCamera(); }
    Vec2 screenOf(Vec2 worldPoint) { return camera().worldToScreen(worldPoint); }

    enum class Press { None, Down, Up, Click };
    // One frame with the pointer at a world point.
    void pointerAt(Vec2 worldPoint, Press press = Press::None) {
        Vec2 p = screenOf(worldPoint);
        world.input.beginFrame();
        world.input.movePointer(p);
        if (press == Press::Down || press == Press::Click) world.input.pressPointer(p);
        if (press == Press::Up || press == Press::Click) world.input.releasePointer(p);
        world.frame(kFrame);
    }
    // A tap: down in one frame, up in the next.
    void tap(Vec2 worldPoint) {
        pointerAt(worldPoint, Press::Down);
        pointerAt(worldPoint, Press::Up);
    }

    HingeJoint& anchorHinge() { return *anchor->getComponent<HingeJoint>(); }
    static bool held(const Object* o) { return o->getComponent<stickPress>()->press; }

    Object* anchor = nullptr;
};

}  // namespace sb::test
