/*
 * Each launcher is described by a Slot, a pair of member pointers into the scene controller that
 * lead to the recorded object and to its button, so one routine can serve several launchers. The
 * gun tanks share `shoot`, the driving tanks `drive` and the two switches `toggle`. The first two
 * finish with useUp, as the detonation does, while `toggle` flips a flag inside the recorded
 * object's component. `update` draws the switch pictures from those same flags and keeps no state
 * of its own.
 */
#include "items/launchers/button_global_go.h"

#include <cmath>

#include "frontend/audio/audio_source.h"
#include "frontend/ui/graphics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/appliances/appliance.h"
#include "items/explosives/blast.h"
#include "items/explosives/bomb.h"
#include "items/fliers/heli.h"
#include "items/vehicles/car_tank.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

namespace {

using d = display;
// After the slot come d, h, F and s: tank 1's shell starts 5.85 ahead and 0.55 above, is pushed
// with 40000, and its flash is scaled to 2.5.
constexpr buttonGlobalGO::GunTank kTank1{{&d::globalTank1, &d::tank1Button}, 5.85f, 0.55f, 40000, 2.5f};
constexpr buttonGlobalGO::GunTank kTank2{{&d::globalTank2, &d::tank2Button}, 5.65f, 0.7f, 50000, 2.5f};
constexpr buttonGlobalGO::GunTank kTank3{{&d::globalTank3, &d::tank3Button}, 3.7f, 1.4f, 50000, 1.6f};
constexpr buttonGlobalGO::Slot kTank4{&d::globalTank4, &d::tank4Button};
constexpr buttonGlobalGO::Slot kTank5{&d::globalTank5, &d::tank5Button};
constexpr buttonGlobalGO::Slot kTank8{&d::globalTank8, &d::tank8Button};
constexpr buttonGlobalGO::Slot kHeli{&d::globalHeli, &d::heliButton};
constexpr buttonGlobalGO::Slot kRing{&d::globalRing, &d::ringButton};

// The shell is pushed from this height above the tank's origin, a point that does not
// turn with the tank.
constexpr float kPushFrom = 0.83f;

// The button pictures of a switch: entry 0 of `magnetOn` for on, 1 for off.
constexpr std::size_t kOnPicture = 0, kOffPicture = 1;

// Its callers run this last, so a shot, start or detonation that fails earlier keeps its recording
// and its button. A slot without a button is simply emptied.
void useUp(display& scene, const buttonGlobalGO::Slot& slot) {
    scene.*slot.object = nullptr;
    if (Object* button = (scene.*slot.button).get()) button->setActive(false);
}

void showSwitch(display& scene, const buttonGlobalGO::Slot& slot, const bool* flag) {
    Object* button = (scene.*slot.button).get();
    // Leaves quietly instead of raising a fault, since `update` comes here again and again. The
    // size test ensures that both entries, 0 and 1, exist before either is used.
    if (!flag || !button || !button->activeSelf() || scene.magnetOn.size() <= kOffPicture) return;
    if (UiImage* picture = button->getComponent<UiImage>())
        picture->sprite = scene.magnetOn[*flag ? kOnPicture : kOffPicture];
}

void playOn(Object& o, World& world) {
    AudioSource& sound = *require(o.getComponent<AudioSource>(), "sound source on the launched object");
    sound.pitch = world.time.timeScale();
    sound.play();
}

}  // namespace

void buttonGlobalGO::OnClickTank1() { shoot(kTank1); }
void buttonGlobalGO::OnClickTank2() { shoot(kTank2); }
void buttonGlobalGO::OnClickTank3() { shoot(kTank3); }
void buttonGlobalGO::OnClickTank4() { drive(kTank4); }
void buttonGlobalGO::OnClickTank5() { drive(kTank5); }
void buttonGlobalGO::OnClickTank8() { drive(kTank8); }

// The shell is created inactive, placed as for a level tank, mirrored, turned with the tank, and
// only then activated and pushed. Both checks on the shell template come before anything is
// created.
void buttonGlobalGO::shoot(const GunTank& t) {
    display& scene = findDisplay(world());
    Object* tank = (scene.*t.slot.object).get();
    if (!tank) return;
    const Object& shellTemplate = *require(metak.get(), "the shell template (metak)");
    require(shellTemplate.getComponent<Bomb>(), "Bomb on the shell template");

    // The sign of the tank's horizontal scale tells which way it faces.
    const bool right = tank->localScale().x > 0;
    const Vec2 origin = tank->position();
    // For tank 1 at (10, 2) this gives (15.85, 2.55) facing right and (4.15, 2.55) facing left.
    const Vec2 at = origin + Vec2{right ? t.d : -t.d, t.h};
    Object& shell = *world().instantiate(shellTemplate, Placement{at, 0.0f, nullptr, false});
    const Vec2 s = shell.localScale();
    // Taking absolute values first makes the result independent of any mirroring in the template:
    // the sign comes from the tank alone.
    shell.setLocalScale({right ? std::abs(s.x) : -std::abs(s.x), std::abs(s.y)});
    // The position so far ignores the tank's tilt; this brings it in, about the same origin the
    // offset was measured from.
    shell.getComponent<Bomb>()->RotateAround(origin, tank->rotation());
    shell.setActive(true);
    // For a level tank 1 facing right the difference is (5.85, 0.55 - 0.83) = (5.85, -0.28), so
    // the push points slightly down; for tank 3 the height is 1.4 - 0.83 = 0.57, slightly up.
    // Normalising leaves F as the whole strength of the push.
    const Vec2 along = (shell.position() - (origin + Vec2{0, kPushFrom})).normalized();
    require(shell.getComponent<RigidBody>(), "rigid body on the shell")->addForce(along * t.F);

    const Object& flashTemplate = *require(explosion.get(), "the explosion template (explosion)");
    // Uses the shell's position after the turn, and stays inactive until scaled, so the flash is
    // not shown at the template's size.
    Object& flash = *world().instantiate(flashTemplate, Placement{shell.position(), 0.0f, nullptr, false});
    flash.setLocalScale({t.s, t.s});
    flash.setActive(true);
    playOn(*tank, world());
    useUp(scene, t.slot);
}

// Tank 1 serves only as the centre here. Its slot is shared with OnClickTank1, so whichever of the
// two runs first uses up the recording, and the other does nothing until a tank is recorded again.
void buttonGlobalGO::onClickDetonate1() {
    display& scene = findDisplay(world());
    const Object* anchor = scene.globalTank1.get();
    if (!anchor) return;
    const Object& effect = *require(explosion.get(), "the explosion template (explosion)");
    groupDetonation(world(), anchor->position(), [](const Object& o) { return o.name() == "barrel(Clone)"; },
                    kBarrelForce, effect, CollidersOff::First);
    useUp(scene, kTank1.slot);
}

void buttonGlobalGO::drive(const Slot& slot) {
    display& scene = findDisplay(world());
    Object* tank = (scene.*slot.object).get();
    if (!tank) return;
    // A recorded object without a CarTank fails here, before its slot is emptied.
    require(tank->getComponent<CarTank>(), "CarTank on the driving tank")->CallGo();
    useUp(scene, slot);
}

void buttonGlobalGO::OnClickHeli() {
    display& scene = findDisplay(world());
    if (Object* heli = scene.globalHeli.get())
        toggle(kHeli, require(heli->getComponent<Heli>(), "Heli on the helicopter")->turnedOn);
}

void buttonGlobalGO::OnClickRing() {
    display& scene = findDisplay(world());
    if (Object* bell = scene.globalRing.get())
        toggle(kRing, require(bell->getComponent<Ring>(), "Ring on the bell")->prekidac);
}

void buttonGlobalGO::update() {
    display& scene = findDisplay(world());
    const Object* heli = scene.globalHeli.get();
    // A null engine, whether no helicopter is recorded or it has no Heli, makes showSwitch leave
    // the picture as it is. The bell below follows the same pattern.
    const Heli* engine = heli ? heli->getComponent<Heli>() : nullptr;
    showSwitch(scene, kHeli, engine ? &engine->turnedOn : nullptr);
    const Object* bell = scene.globalRing.get();
    const Ring* ring = bell ? bell->getComponent<Ring>() : nullptr;
    showSwitch(scene, kRing, ring ? &ring->prekidac : nullptr);
}

// `flag` refers to the field inside the Heli or Ring component, so flipping it changes the
// object's own state, which `update` then reads. The slot must hold a live object: both callers
// check that just before the call.
void buttonGlobalGO::toggle(const Slot& slot, bool& flag) {
    display& scene = findDisplay(world());
    Object& target = *(scene.*slot.object);
    // Flipped before the sound is touched, so the new state holds even if the sound source turns
    // out to be missing.
    flag = !flag;
    if (flag) playOn(target, world());
    else require(target.getComponent<AudioSource>(), "sound source on the switched object")->stop();

    // The picture comes last: a scene without it still switches, and the fault is logged.
    try {
        // Unlike showSwitch, this raises a fault for a missing picture, so it is reported once for
        // the press.
        require((scene.*slot.button)->getComponent<UiImage>(), "screen image on the launcher button")->sprite =
            entry(scene.magnetOn, flag ? kOnPicture : kOffPicture, "magnetOn");
    } catch (const Fault& fault) {
        world().reportFault(&object(), "buttonGlobalGO.toggle", fault.what());
    }
}

void registerButtonGlobalGO(TypeRegistry& r) {
    using B = buttonGlobalGO;
    // The click handlers are registered as operations; `shoot`, `drive` and `toggle` are not,
    // since they need a slot or a shot passed in.
    r.add<B>("buttonGlobalGO")
        .field("aSource", &B::aSource)
        .field("audioClip", &B::audioClip)
        .field("explosion", &B::explosion)
        .field("metak", &B::metak)
        .operation("onClickDetonate1", &B::onClickDetonate1)
        .operation("OnClickTank1", &B::OnClickTank1)
        .operation("OnClickTank2", &B::OnClickTank2)
        .operation("OnClickTank3", &B::OnClickTank3)
        .operation("OnClickTank4", &B::OnClickTank4)
        .operation("OnClickTank5", &B::OnClickTank5)
        .operation("OnClickTank8", &B::OnClickTank8)
        .operation("OnClickHeli", &B::OnClickHeli)
        .operation("OnClickRing", &B::OnClickRing);
}

}  // namespace sb
