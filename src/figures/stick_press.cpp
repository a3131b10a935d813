#include "figures/stick_press.h"

#include <string_view>

#include "figures/mouse_hinge.h"
#include "host/camera.h"
#include "host/physics/collider.h"
#include "host/physics/joint.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "scene/display.h"
#include "scene/ropes.h"

namespace sb {

namespace {

// A press on one of these selects it for its scene-wide launcher and shows the button.
struct LauncherPick {
    std::string_view name;
    ObjectRef display::*slot;
    ObjectRef display::*button;
};
constexpr LauncherPick kLaunchers[] = {
    {"tank1(Clone)", &display::globalTank1, &display::tank1Button},
    {"tank2(Clone)", &display::globalTank2, &display::tank2Button},
    {"tank3(Clone)", &display::globalTank3, &display::tank3Button},
    {"tank4(Clone)", &display::globalTank4, &display::tank4Button},
    {"tank5(Clone)", &display::globalTank5, &display::tank5Button},
    {"tank6(Clone)", &display::globalHeli, &display::heliButton},  // the helicopter
    {"tank8(Clone)", &display::globalTank8, &display::tank8Button},
    {"zvono(Clone)", &display::globalRing, &display::ringButton},  // the bell
};

// The bottles break as they appear: shards from the effect folder's child 0 or 1.
struct BottleShards {
    std::string_view name;
    std::size_t shard;
};
constexpr BottleShards kBottles[] = {{"bottle1(Clone)", 0}, {"bottle2(Clone)", 1}};

HingeJoint& anchorHinge(display& d) {
    return *require(d.mouseHinge->getComponent<HingeJoint>(), "hinge joint on the pointer anchor");
}

}  // namespace

void stickPress::awake() {
    for (const BottleShards& b : kBottles)
        if (object().name() == b.name) scatter(*findDisplay(world()).effectFolder->child(b.shard));
}

void stickPress::scatter(const Object& shard) {
    // The bound is drawn again before every copy, which makes 6 or 7 with equal chance.
    for (int i = 0; i < world().random.range(kShardsMin, kShardsMax + 1); ++i) {
        Placement at;
        at.position = object().position();
        at.rotation = 0;
        at.active = true;
        world().destroy(world().instantiate(shard, at), kShardLifetime);
    }
}

void stickPress::update() {
    const Input& in = input();
    if (!in.pointerDown() && !in.pointerUp()) return;  // most frames: nothing to do
    display& d = findDisplay(world());
    if (input().pointerDown() && over && !d.invList->activeInHierarchy()) pressed(d);
    // Tested after the press, so a press and a release in one frame leave it idle.
    if (input().pointerUp() && press) released(d);
}

void stickPress::pressed(display& d) {
    press = true;
    d.pressedInst = object();
    d.otherButtonsOff();
    selectedRigidbody = GetRigidbodyFromMouseClick();
    for (const LauncherPick& l : kLaunchers)
        if (object().name() == l.name) {
            d.*l.slot = object();
            (d.*l.button)->setActive(true);
        }
    if (d.ropeMode == 1) tiePick(d, object());
    else if (d.ropeMode == 2) cutPick(d, object());
}

void stickPress::released(display& d) {
    d.pressedInst = nullptr;
    selectedRigidbody = nullptr;
    anchorHinge(d).setConnectedBody(nullptr);
    press = false;
}

RigidBody* stickPress::GetRigidbodyFromMouseClick() {
    display& d = findDisplay(world());
    const Camera& cam = *require(world().mainCamera(), "main camera");
    Vec2 screen = input().pointerPosition();
    Collider* hit = physics().overlapPoint(cam.screenToWorld(screen));
    d.mouseHinge->setPosition(MouseHinge::pointerWorld(cam, screen).xy());
    // The body the pressed collider moves with: a part without a body of its own hangs
    // its item from the pointer.
    RigidBody* body = hit ? hit->attachedRigidBody() : nullptr;
    if (!body) return nullptr;
    // The physics works out the connected anchor now: the body hangs where it was pressed.
    anchorHinge(d).setConnectedBody(body);
    return body;
}

void stickPress::onDestroy() {
    if (destroyFather && father) world().destroy(father.get());
}

void registerStickPress(TypeRegistry& r) {
    r.add<stickPress>("stickPress")
        .updatesOnPointerEdges()
        .field("press", &stickPress::press)
        .field("rig", &stickPress::rig)
        .field("over", &stickPress::over)
        .field("father", &stickPress::father)
        .field("destroyFather", &stickPress::destroyFather);
}

}  // namespace sb
