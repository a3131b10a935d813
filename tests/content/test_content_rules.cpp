// What each component asks of the template it sits in, checked over every shipped
// template: a rule is keyed by a component's content name and runs on every object of
// every template that carries that component, so a template added later is held to the
// rules of its components with no edit here. Add a rule when a component comes to rely on
// something of its template; a family's own test keeps what concerns one particular item.
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "figures/blood.h"
#include "figures/joint_broke_detect.h"
#include "figures/stick_press.h"
#include "frontend/render/animator.h"
#include "game_fixture.h"
#include "host/reflect.h"
#include "items/appliances/appliance.h"
#include "items/blades/cirkular.h"
#include "items/carriers/vrteska.h"
#include "items/common/effect_animation.h"
#include "items/common/held_part.h"
#include "items/common/item_control.h"
#include "items/electric/tesla_effect.h"
#include "items/explosives/bomb.h"
#include "items/fire/bure1.h"
#include "items/fliers/minobacac.h"
#include "items/heavy/tank.h"
#include "items/explosives/bure_explode.h"
#include "items/explosives/mortar_shell.h"
#include "items/household/beer.h"
#include "items/household/blunt.h"
#include "items/household/food.h"
#include "items/syringes/spric.h"
#include "items/vehicles/car_tank.h"
#include "items/weapons/arrow.h"
#include "items/weapons/bullet_release.h"
#include "items/weapons/gun.h"
#include "items/weapons/metak1.h"
#include "items/weapons/metak_col.h"
#include "items/weapons/puska.h"
#include "items/weapons/samostrel.h"

namespace sb::test {
namespace {

// Where a rule runs: the object carrying the component and the template it belongs to.
// `expect` reports a broken rule as "<template> (<object>): <component>: <rule>: <what>".
struct Site {
    // References, not copies: a Site is made for one check call and must not be kept beyond it.
    const Object& o;
    const Object& tmpl;
    const char* component;
    const char* rule;
    // Records a failure and returns, so one run lists all that is wrong with an object. The check
    // goes on after a broken expectation, which is why code that then uses a pointer has to test
    // it again or leave first.
    void expect(bool ok, const std::string& what) const {
        if (ok) return;
        std::ostringstream where;
        where << tmpl.name();
        // The object's own name is added when it is not the template's root, which tells a fault
        // in a child from one in the root.
        if (&o != &tmpl) where << " (" << o.name() << ")";
        ADD_FAILURE() << where.str() << ": " << component << ": " << rule << ": " << what;
    }
};

// One rule of the table. A component may have several, as puska and tank do, and the test counts
// runs under the component and rule texts joined, so no two rules may share both.
struct Rule {
    const char* component;  // as content writes it
    const char* rule;       // what it asks, as a failure names it
    std::function<void(const Site&)> check;
};

// The colliders of o and everything below it, either the triggers or the solid ones. Use it when a
// child may supply the collider; hasSolidCollider looks at one object alone.
std::vector<const Collider*> collidersOf(const Object& o, bool triggers) {
    std::vector<const Collider*> out;
    for (const Collider* c : o.getComponentsInChildren<Collider>(true))
        if (c->isTrigger() == triggers) out.push_back(c);
    return out;
}
bool hasSolidCollider(const Object& o) {
    // Walks all components because an object can hold several colliders, and the first may be a
    // trigger while a later one is solid. Colliders on children do not count here.
    for (Component* c : o.components())
        if (auto* col = dynamic_cast<const Collider*>(c); col && !col->isTrigger()) return true;
    return false;
}
// Reads the renderer and its sprite and not whether the object is active, so a hidden flash or a
// flush that is off still counts as drawn.
bool drawn(const Object& o) {
    auto* r = o.getComponent<SpriteRenderer>();
    return r && r->sprite;
}
bool grabbable(const Object& o) { return o.getComponent<stickPress>() != nullptr; }
// Needs both the source and a clip set on it. Rules for objects whose sound is held elsewhere,
// such as the spricSound of a syringe, ask for the AudioSource alone.
bool voiced(const Object& o) {
    auto* s = o.getComponent<AudioSource>();
    return s && s->clip;
}
// The tags of held items that never shoot (they hurt on contact only).
bool neverShoots(const Object& o) {
    // An item with one of these tags is excused from the rule on a flash at child 0 and a round at
    // child 1. A new item that hurts on contact alone has to be listed here, or that rule will ask
    // it for both children.
    static const std::set<std::string> tags = {"noz", "soker", "busilica", "lampa", "suzavac"};
    return tags.count(o.tag()) > 0;
}

// An effect that plays and goes: its root's animation removes it and lasts as long as any
// of its layers, which draw on the effects layer; nothing in it collides or falls.
void expectRemovesItself(const Site& s, const Object& effect) {
    // The root's own animation is the measure for all the layers, so it is looked up on the effect
    // itself and not among its children.
    auto* root = effect.getComponent<EffectAnimation>();
    s.expect(root && root->removeObject, effect.name() + ": its root's EffectAnimation removes it");
    // Without a root animation there is no lifetime to compare the layers with, and the loop below
    // would read through a null pointer.
    if (!root) return;
    int layers = 0;
    for (auto* a : effect.getComponentsInChildren<EffectAnimation>(true)) {
        // A layer with delay 0.3 and lifetime 0.4 needs a root lifetime of 0.7; the 1e-4 absorbs
        // float rounding in the sum. The root passes through this check too, before it is skipped,
        // so its own delay has to be practically 0.
        s.expect(a->delay + a->lifetime <= root->lifetime + 1e-4f,
                 a->object().name() + " plays past the effect's own lifetime");
        // The root is no layer: it need not draw anything, and it does not count towards the one
        // layer asked for below.
        if (a == root) continue;
        ++layers;
        auto* r = a->object().getComponent<SpriteRenderer>();
        s.expect(r && r->sortingLayer == SortingLayer::Effects, a->object().name() + " draws on the effects layer");
    }
    s.expect(layers >= 1, effect.name() + " has layers to show");
    s.expect(effect.getComponentsInChildren<Collider>(true).empty(), effect.name() + " has no collider");
    s.expect(effect.getComponentsInChildren<RigidBody>(true).empty(), effect.name() + " has no rigid body");
}

// An electric thing: a figure touching it counts once, and it stands on something solid.
void expectElectricBody(const Site& s) {
    s.expect(grabbable(s.o), "stickPress, so the player can grab it");
    s.expect(voiced(s.o), "a sound source with its clip");
    auto* rb = s.o.getComponent<RigidBody>();
    s.expect(rb && rb->bodyType() == BodyType::Dynamic, "a dynamic rigid body");
    s.expect(collidersOf(s.o, true).size() == 1, "exactly one trigger");
    // Searched through the whole item, so the solid part may sit on a child, unlike in the carrier
    // rule, which wants it on the object itself.
    s.expect(!collidersOf(s.o, false).empty(), "a solid collider");
}

// Declared ahead because the checks in the table call it, while its body stands after the table.
bool carries(const Object& o, const std::string& component);

// A control drawn on the item, bound to `member` (a bool field or an operation) of its
// `component`: what the player taps to work a machine nothing else starts.
bool controlledBy(const Object& o, const std::string& component, const std::string& member) {
    // The switch must sit on o or below it and aim back at o itself: one on the item that works
    // another object does not count. The member may match either the field or the operation, so a
    // caller need not say which kind it is.
    for (const ItemSwitch* sw : o.getComponentsInChildren<ItemSwitch>(true))
        if (sw->target.get() == &o && sw->component == component && (sw->field == member || sw->operation == member))
            return true;
    return false;
}
// The item's own Animator takes `trigger` from some state.
bool animates(const Object& o, const std::string& trigger) {
    auto* a = o.getComponent<Animator>();
    // No Animator means no trigger can be taken, so the caller gets false and reports it as one
    // broken rule.
    if (!a) return false;
    for (const auto& t : a->transitions)
        if (t.trigger == trigger) return true;
    return false;
}
// A creature walks and is thrown about upright on a dynamic body of its own.
bool upright(const Object& o) {
    // All three have to hold: a body, dynamic so that it can be thrown, and a frozen rotation so
    // that it stays on its feet.
    auto* rb = o.getComponent<RigidBody>();
    return rb && rb->bodyType() == BodyType::Dynamic && rb->freezeRotation();
}

// A hurting appliance: one trigger (where it hurts), something solid, grabbed by the
// player, and a switch drawn on it that is bound to its flag (or to `operation`), since
// nothing else in the sandbox switches it on.
// A carrier acts by itself on what reaches its one trigger: it is grabbed, stands on
// something solid and has the body the player drags.
void expectCarrier(const Site& s) {
    s.expect(grabbable(s.o), "stickPress, so the player can grab it");
    s.expect(collidersOf(s.o, true).size() == 1, "exactly one trigger");
    // Asked of the object itself, so a carrier whose one solid collider is on a child breaks the
    // rule.
    s.expect(hasSolidCollider(s.o), "a solid collider of its own");
    s.expect(s.o.getComponent<RigidBody>() != nullptr, "a rigid body");
}
// A belt is a carrier whose tread runs, so it looks like a moving belt.
void expectBelt(const Site& s) {
    // A belt is first held to everything a carrier is; the tread comes on top of that.
    expectCarrier(s);
    // Found by its exact name, so renaming the child in content breaks the rule even if the belt
    // looks the same. The result is null when there is none, hence the test before it is used.
    const Object* tread = s.o.findChild("Tread");
    s.expect(tread && drawn(*tread) && tread->getComponent<Animator>(), "a drawn, animated child \"Tread\"");
}

// Checks the body first and then looks for one ItemSwitch that meets all the conditions together.
// The component name comes from the rule being run, so the same function serves each appliance;
// flag is the bool field the switch must show.
void expectAppliance(const Site& s, const char* flag, const char* operation = nullptr) {
    s.expect(grabbable(s.o), "stickPress, so the player can grab it");
    s.expect(collidersOf(s.o, true).size() == 1, "exactly one trigger");
    s.expect(!collidersOf(s.o, false).empty(), "a solid collider");
    // Gathered with |= because an item can carry several switches and one match is enough. The
    // flag has to match in either case; an operation, when given, must be on that same switch, so
    // a flag on one switch and the operation on another do not add up.
    bool switched = false;
    for (const ItemSwitch* sw : s.o.getComponentsInChildren<ItemSwitch>(true))
        switched |= sw->target.get() == &s.o && sw->component == s.component && sw->field == flag &&
                    (!operation || sw->operation == operation);
    // The failure names the operation when one was asked for, otherwise the flag.
    s.expect(switched, std::string("a switch bound to ") + s.component + "." + (operation ? operation : flag));
}

// A switch-started vehicle: grabbed, on a dynamic body of its own, with a switch drawn on
// it that starts it and shows whether it runs, since nothing else in the sandbox starts it.
void expectStartedVehicle(const Site& s, const char* flag = "prekidac", const char* operation = "StartGo") {
    s.expect(grabbable(s.o), "stickPress, so the player can grab it");
    auto* rb = s.o.getComponent<RigidBody>();
    s.expect(rb && rb->bodyType() == BodyType::Dynamic, "a dynamic rigid body");
    // Flag and operation must be on the same switch, and both are compared here, also when the
    // operation is empty. The copter passes "" and so asks for a switch that has the field
    // prekidac and no operation at all.
    bool switched = false;
    for (const ItemSwitch* sw : s.o.getComponentsInChildren<ItemSwitch>(true))
        switched |= sw->target.get() == &s.o && sw->component == s.component && sw->operation == operation &&
                    sw->field == flag;
    s.expect(switched, std::string("a switch bound to ") + s.component + "." + operation + ", showing " + flag);
}

// A tearing machine: a part entering its one trigger is torn and flung, and it plays its
// own sound as it tears; the player can grab it and it rests on something solid.
void expectTearingMachine(const Site& s) {
    // The trigger and the solid collider may be anywhere in the machine, but the sound source has
    // to be on the object that carries the component.
    s.expect(grabbable(s.o), "stickPress, so the player can grab it");
    s.expect(voiced(s.o), "a sound source with its clip");
    s.expect(collidersOf(s.o, true).size() == 1, "exactly one trigger");
    s.expect(!collidersOf(s.o, false).empty(), "a solid collider");
}

// The table is built on the first call and kept for the whole run, so the references handed out
// stay good. A check runs on objects that carry its component, which is why many use getComponent
// for that type with no null test. A plain function taking a Site fits as a check just as a lambda
// does.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {"stickPress", "what the player grabs is drawn, has a body and something solid to press",
         [](const Site& s) {
             s.expect(drawn(s.o), "a SpriteRenderer with a sprite");
             bool body = false;  // its own, or the one its colliders ride on (a lift's platform)
             // Starts at the object itself and climbs until a body is found or the root's parent,
             // null, ends the walk.
             for (const Object* o = &s.o; o && !body; o = o->parent()) body = o->getComponent<RigidBody>() != nullptr;
             s.expect(body, "a rigid body");
             // The body may belong to a parent, but the collider that is pressed must be on this
             // very object.
             s.expect(hasSolidCollider(s.o), "a collider that is not a trigger");
         }},
        {"stick", "a figure has a voice for its cries",
         [](const Site& s) { s.expect(s.o.getComponent<AudioSource>() != nullptr, "an AudioSource"); }},
        {"HingeJoint", "a breakable joint of a figure tells the figure",
         [](const Site& s) {
             // The component also occurs outside figures, so the template's root has to carry
             // stick for the rule to apply. An infinite break force means the joint cannot break,
             // and then there is nothing to tell the figure.
             if (!s.tmpl.getComponent<stick>() || !std::isfinite(s.o.getComponent<HingeJoint>()->breakForce())) return;
             s.expect(s.o.getComponent<JointBrokeDetect>() != nullptr, "a JointBrokeDetect beside it");
         }},
        {"blood", "a splash is droplets that collide",
         [](const Site& s) { s.expect(s.o.getComponentsInChildren<Collider>(true).size() >= 2, "two colliders or more"); }},
        {"puska", "a held item can be grabbed and plays its own sound",
         [](const Site& s) {
             // A puska inside a machine (a light rotor) is never held; a template's own is.
             if (&s.o == &s.tmpl) s.expect(grabbable(s.o), "stickPress, so the player can hold it");
             // Outside the condition above, so a puska built into a machine needs its sound too.
             s.expect(voiced(s.o), "an AudioSource with its clip");
         }},
        {"puska", "a shooting item has its flash at child 0 and its round at child 1",
         [](const Site& s) {
             if (neverShoots(s.o)) return;
             // Reports and leaves, since the lines below read children 0 and 1 and need both to
             // exist.
             if (s.o.childCount() < 2) return s.expect(false, "two children");
             // The launcher turns the rule round. With a rocket, child 0 and child 1 are both
             // active and the round's collider is off; for other weapons both children are hidden
             // and the round's collider is on. The comparisons with this flag cover the two cases
             // in one line each.
             const bool rocket = s.o.getComponent<RaketaWeapon>() != nullptr;
             const Object& flash = *s.o.child(0);
             s.expect(flash.activeSelf() == rocket, rocket ? "the loaded rocket is shown" : "the flash is hidden");
             s.expect(drawn(flash), "the flash is drawn");
             s.expect(flash.getComponent<Collider>() == nullptr, "the flash touches nothing");
             const Object& round = *s.o.child(1);
             s.expect(round.activeSelf() == rocket, rocket ? "the rocket's round is live" : "the round is hidden");
             s.expect(round.getComponent<MetakCol>() != nullptr, "the round has MetakCol");
             auto* hit = round.getComponent<Collider>();
             s.expect(hit && hit->isTrigger(), "the round is a trigger");
             // The collider was reported above if absent, but the check went on, so the pointer is
             // tested again before use.
             if (hit) s.expect(hit->enabled() == !rocket, rocket ? "the rocket's collider is off" : "the round's collider is on");
             // With a body of its own the round would move apart from the item instead of
             // following the hand.
             s.expect(round.getComponent<RigidBody>() == nullptr, "the round rides on the item's body");
         }},
        {"BulletRelease", "the released bullet is the weapon's own, hidden, with its body",
         [](const Site& s) {
             const ObjectRef& bullet = s.o.getComponent<BulletRelease>()->bullet;
             // An unset reference ends the check here, as all that follows reads through it.
             if (!bullet) return s.expect(false, "a bullet");
             // Measured against the template's root, not the object with the component, so the
             // bullet may hang anywhere in the weapon.
             s.expect(bullet->isDescendantOf(&s.tmpl), "the bullet is inside the weapon");
             s.expect(!bullet->activeSelf(), "the bullet is hidden");
             auto* round = bullet->getComponent<metak1>();
             // father must be the template's root itself, even when BulletRelease sits on a child.
             s.expect(round && round->father.get() == &s.tmpl, "the bullet's metak1 has the weapon as father");
             s.expect(bullet->getComponent<RigidBody>() && bullet->getComponent<Collider>(), "the bullet has a body and a collider");
         }},
        {"spric", "a syringe is held and plays its injection on its own sound source",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress, so the player can hold it");
             // The source needs no clip of its own, because the sound is held by the component and
             // is asked for on the next line.
             s.expect(s.o.getComponent<AudioSource>() != nullptr, "an AudioSource");
             s.expect(static_cast<bool>(s.o.getComponent<spric>()->spricSound), "a spricSound");
         }},
        {"Gun", "a laser gun is held, sounds its shots and has its beam at child 0",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress, so the player can hold it");
             s.expect(voiced(s.o), "an AudioSource with its clip");
             // model returns an empty optional for an index that has no gun, so a wrong number in
             // content shows up here and not when the gun is first fired.
             s.expect(Gun::model(s.o.getComponent<Gun>()->gunIndex).has_value(), "a gunIndex from 0 to 7");
             if (s.o.childCount() < 1) return s.expect(false, "a beam at child 0");
             const Object& beam = *s.o.child(0);
             // Active state and collider are separate: the beam is hidden, and its trigger is
             // ready for when the gun shows it.
             s.expect(!beam.activeSelf(), "the beam is off as made");
             auto* c = beam.getComponent<Collider>();
             s.expect(c && c->isTrigger(), "the beam is a trigger");
             s.expect(beam.getComponent<RigidBody>() == nullptr, "the beam rides on the gun's body");
         }},
        {"Samostrel", "the crossbow is held, sounds its shots and shoots a physical arrow",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress, so the player can hold it");
             s.expect(voiced(s.o), "an AudioSource with its clip");
             s.expect(s.o.getComponent<SpriteRenderer>() != nullptr, "a SpriteRenderer for its two pictures");
             // Unlike the bullet of BulletRelease, which lies inside its weapon, the arrow is a
             // template by itself, so it must have no parent.
             const ObjectRef& arrow = s.o.getComponent<Samostrel>()->strela;
             if (!arrow) return s.expect(false, "an arrow template");
             s.expect(arrow->isTemplate() && !arrow->parent(), "the arrow is a template of its own");
             s.expect(arrow->getComponent<Arrow>() != nullptr, "the arrow has Arrow");
         }},
        {"Arrow", "an arrow is a drawn body that strikes",
         [](const Site& s) {
             auto* rb = s.o.getComponent<RigidBody>();
             // A shot arrow flies as a body in the physics, unlike the rounds of a puska, which
             // must have none.
             s.expect(rb && rb->bodyType() == BodyType::Dynamic, "a dynamic rigid body");
             s.expect(hasSolidCollider(s.o), "a collider that is not a trigger");
             s.expect(drawn(s.o), "a SpriteRenderer with a sprite");
             s.expect(!s.o.getComponent<Arrow>()->canMinus, "harmless until a crossbow shoots it");
         }},
        {"Bomb", "a bomb is grabbed, tagged, has a force and a sound to explode with",
         [](const Site& s) {
             // Of these the tag is the easiest to lose when a bomb is copied under a new name: it
             // is a plain text compared exactly.
             s.expect(grabbable(s.o), "stickPress, so the player can grab it");
             s.expect(s.o.getComponent<Bomb>()->force > 0, "a force above 0");
             s.expect(s.o.compareTag("bomb"), "the tag \"bomb\"");
             s.expect(voiced(s.o), "an AudioSource with its clip");
         }},
        {"bureExplode", "the barrel plays its own blast and shows an effect that goes",
         [](const Site& s) {
             auto* fuse = s.o.getComponent<bureExplode>();
             s.expect(grabbable(s.o), "stickPress, so the player can grab it");
             // Compared by identity, so a source of another object set in this field breaks the
             // rule even when it plays the same clip.
             s.expect(fuse->aSource.get() == s.o.getComponent<AudioSource>(), "aSource is the barrel's own");
             s.expect(fuse->audioClip && fuse->audioClip.clip->length() > 0.5f, "a blast clip over 0.5 s");
             s.expect(fuse->exp == bureExplode::Idle, "idle as made");
             // The site is still the barrel, so a fault in the effect is reported under the
             // barrel's name, with the effect's own name in the message.
             if (fuse->explosion) expectRemovesItself(s, *fuse->explosion);
             else s.expect(false, "an explosion");
         }},
        {"minobacacRaketa", "the shell is grabbed, has its sound and an effect that goes",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress, so the player can grab it");
             s.expect(voiced(s.o), "an AudioSource with its clip");
             const ObjectRef& effect = s.o.getComponent<minobacacRaketa>()->explosion;
             // The effect is held to the same demands as the barrel's: it removes itself, outlasts
             // its layers and touches nothing.
             if (effect) expectRemovesItself(s, *effect);
             else s.expect(false, "an explosion");
         }},
        {"EffectAnimation", "an effect template removes itself",
         [](const Site& s) {
             // The layers of an effect carry EffectAnimation as well. Without this condition each
             // layer would be asked to remove itself and to have layers of its own.
             if (&s.o == &s.tmpl) expectRemovesItself(s, s.o);
         }},
        {"bure1", "a burning barrel is grabbed, knocks out through its own trigger with its own two sounds, and puffs smoke",
         [](const Site& s) {
             auto* barrel = s.o.getComponent<bure1>();
             s.expect(grabbable(s.o), "stickPress, so the player can grab it");
             s.expect(barrel->aSource.get() == s.o.getComponent<AudioSource>(), "aSource is the barrel's own");
             // The size is tested first, so entries 0 and 1 are read when they exist; a list with
             // one clip fails without reading past its end.
             s.expect(barrel->clip.size() >= 2 && barrel->clip[0] && barrel->clip[1], "two knock-out clips");
             // The trigger may be on a child, while the solid collider has to be on the barrel
             // itself.
             s.expect(!collidersOf(s.o, true).empty() && hasSolidCollider(s.o), "a trigger and a solid collider");
             const ObjectRef& puff = barrel->dim;
             // The puff must be a template by itself and is recognised by the content name of its
             // component, so no header for it is needed.
             s.expect(puff && puff->isTemplate() && carries(*puff, "bureDim"), "dim is a template carrying bureDim");
         }},
        {"bureDim", "a smoke puff is drawn, touches nothing and does not fall",
         [](const Site& s) {
             // All three look through the whole puff: the picture may be on a child, and a
             // collider or body on a child is as unwelcome as one on the root.
             s.expect(!s.o.getComponentsInChildren<SpriteRenderer>(true).empty(), "a SpriteRenderer");
             s.expect(s.o.getComponentsInChildren<Collider>(true).empty(), "no collider");
             s.expect(s.o.getComponentsInChildren<RigidBody>(true).empty(), "no rigid body");
         }},
        {"bureFire", "flames are drawn over their own trigger",
         [](const Site& s) {
             // The flames and the zone they burn in have to be on one object, so that what is seen
             // and what hurts stay together.
             auto* zone = s.o.getComponent<Collider>();
             s.expect(zone && zone->isTrigger(), "a trigger collider on the same object");
             s.expect(drawn(s.o), "a SpriteRenderer with a sprite");
         }},
        {"teslaEffect", "a spark is drawn on the effects layer and touches nothing",
         [](const Site& s) {
             auto* r = s.o.getComponent<SpriteRenderer>();
             // Sparks have to appear in front of the things they jump between, so the sorting
             // layer is checked along with the renderer.
             s.expect(r && r->sortingLayer == SortingLayer::Effects, "a SpriteRenderer on the effects layer");
             s.expect(s.o.getComponentsInChildren<Collider>(true).empty(), "no collider");
         }},
        {"tesla", "an electric thing has its sound, one trigger and a solid body", expectElectricBody},
        {"Struja", "an electric thing has its sound, one trigger and a solid body", expectElectricBody},
        {"Vetrenjaca", "a windmill is solid, voiced and free of gravity where it is parked",
         [](const Site& s) {
             s.expect(voiced(s.o), "a sound source with its clip");
             // The two halves differ in reach: the solid collider is asked of the object itself,
             // the absence of triggers of everything below it too.
             s.expect(hasSolidCollider(s.o) && collidersOf(s.o, true).empty(), "solid colliders only: it hits on collision");
             auto* rb = s.o.getComponent<RigidBody>();
             s.expect(rb && rb->freezeRotation(), "a rigid body that only its own turn rotates");
         }},
        {"Ventilator2", "a blower is a switched hazard", [](const Site& s) { expectAppliance(s, "prekidac"); }},
        {"Mikser", "a mixer is a switched hazard with its grind",
         [](const Site& s) {
             // The shared appliance rule asks for no sound, so the grind is added here; other
             // appliances that must be heard do the same.
             expectAppliance(s, "prekidac");
             s.expect(voiced(s.o), "a sound source with its clip");
         }},
        {"Okruglo", "a spinner is a switched hazard whose child 0 is its drawn picture",
         [](const Site& s) {
             expectAppliance(s, "rotate");
             // The list is tested for being empty before its first entry is read.
             s.expect(!s.o.children().empty() && drawn(*s.o.children()[0]), "a drawn child 0");
         }},
        {"Ventilator", "a flutter is drawn and collides with nothing",
         [](const Site& s) {
             s.expect(drawn(s.o), "a SpriteRenderer with a sprite");
             s.expect(s.o.getComponent<Collider>() == nullptr, "no collider: its scale swings every frame");
         }},
        {"MiniMikser", "the hand mixer's marker sits on an item with its Switcher",
         [](const Site& s) { s.expect(carries(s.o, "Switcher"), "a Switcher beside it"); }},
        {"Rotate", "a rotator is drawn", [](const Site& s) { s.expect(drawn(s.o), "a SpriteRenderer with a sprite"); }},
        {"HeldPart", "the part shown while held is the item's own trigger, drawn",
         [](const Site& s) {
             const ObjectRef& part = s.o.getComponent<HeldPart>()->part;
             // The lines below read through the reference, so an unset one is reported and ends
             // the check.
             if (!part) return s.expect(false, "a part");
             // It must be a direct child, not merely somewhere below the item, and a part of
             // another object does not pass.
             s.expect(part->parent() == &s.o, "the part is a child of the item");
             auto* c = part->getComponent<Collider>();
             s.expect(c && c->isTrigger(), "the part is a trigger");
             s.expect(drawn(*part), "the part is drawn");
         }},
        {"ItemSwitch", "a switch clicks, has both looks and is bound to what it switches",
         [](const Site& s) {
             auto* sw = s.o.getComponent<ItemSwitch>();
             s.expect(s.o.getComponent<AudioSource>() != nullptr, "an AudioSource for the click");
             s.expect(sw->onSprite && sw->offSprite, "an on and an off sprite");
             s.expect(!sw->field.empty() || !sw->operation.empty(), "a field or an operation");
             std::string why;
             // expect takes its text by const reference, so it reads why after boundBool has
             // filled it, whichever argument is evaluated first. Were the parameter a copy, the
             // reason could come out empty.
             if (!sw->field.empty()) s.expect(boundBool(sw->target, sw->component, sw->field, &why), why);
             // Field and operation are independent: a switch that has both gets both checked, and
             // one that has neither was reported above.
             if (!sw->operation.empty()) {
                 // find gives null for a name that is not a known type, so the pointer is tested
                 // before it is asked for the operation.
                 const TypeInfo* type = types().find(sw->component);
                 // Two things have to be true: the target really carries the component, and that
                 // component's type offers the operation under this name. A misspelt name would
                 // otherwise leave a switch that does nothing when tapped.
                 s.expect(boundComponent(sw->target, sw->component) && type && type->operation(sw->operation),
                          "the operation " + sw->component + "." + sw->operation + " on the target");
             }
         }},
        // The household items: what the player holds against a figure can be held; what is
        // used up on a figure has its amount; the bottle breaks into its first collider.
        {"Pendrek", "a swung item can be held", [](const Site& s) { s.expect(grabbable(s.o), "stickPress"); }},
        {"Teg", "a weight plate can be held", [](const Site& s) { s.expect(grabbable(s.o), "stickPress"); }},
        {"Naocare", "the hat can be held and is the template named hat",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             // The template's root name is compared, because a copy takes its name from the
             // template with "(Clone)" added.
             s.expect(s.tmpl.name() == "hat", "only a copy named \"hat(Clone)\" is ever put on");
         }},
        {"Hrana", "food can be held and heals",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             // With 0 the food would be used up for nothing, and a negative amount would hurt.
             s.expect(s.o.getComponent<Hrana>()->addHealth > 0, "addHealth above 0");
         }},
        {"NapitakEffect", "a drink hurts and meets what it lands on",
         [](const Site& s) {
             s.expect(s.o.getComponent<NapitakEffect>()->damage > 0, "damage above 0");
             s.expect(hasSolidCollider(s.o), "a collider that is not a trigger");
         }},
        {"Kaktus", "a cactus is met, not passed through",
         [](const Site& s) { s.expect(hasSolidCollider(s.o), "a collider that is not a trigger"); }},
        {"Heklica", "a hook is harmless until fired and has a body to fly with",
         [](const Site& s) {
             // The flag is part of the template, so a copy made from one with the flag set would
             // be dangerous from the moment it appears.
             s.expect(!s.o.getComponent<Heklica>()->ispaljeno, "ispaljeno false as made");
             s.expect(s.o.getComponent<RigidBody>() && hasSolidCollider(s.o), "a rigid body and a solid collider");
         }},
        {"Beer", "a bottle plays its glass and keeps its bottom half when it breaks",
         [](const Site& s) {
             s.expect(voiced(s.o), "an AudioSource with its clip");
             // Collected in the order of the components, since the rule is about which collider
             // comes first and not just how many there are.
             std::vector<const Collider*> own;
             for (Component* c : s.o.components())
                 if (auto* col = dynamic_cast<const Collider*>(c)) own.push_back(col);
             s.expect(own.size() >= 2, "two colliders or more: all but the first go when it breaks");
             // Offsets are measured from the object's origin with y upwards, so a negative y puts
             // the first collider in the lower half.
             if (!own.empty()) s.expect(own[0]->offset().y < 0, "the first collider is the bottom, what is left");
         }},
        {"ItemSpinner", "a spinner follows a bound switch and collides with nothing",
         [](const Site& s) {
             auto* sp = s.o.getComponent<ItemSpinner>();
             std::string why;
             // The target, component and field are the ones a switch uses, so the spinner turns by
             // the same flag that a tap changes.
             s.expect(boundBool(sp->target, sp->component, sp->field, &why), why);
             s.expect(s.o.getComponent<Collider>() == nullptr, "no collider: its scale swings every frame");
         }},
        {"Toilet", "the toilet flushes from its handle and shows the flush at child 0",
         [](const Site& s) {
             // Here one switch must have both: the field prekidac and the operation StartPrekidac.
             expectAppliance(s, "prekidac", "StartPrekidac");
             if (s.o.childCount() == 0) return s.expect(false, "a child 0");
             const Object& flush = *s.o.child(0);
             // Hidden and drawn go together: the picture must be ready, and showing the child is
             // then all a flush needs.
             s.expect(!flush.activeSelf() && drawn(flush), "child 0 is the flush, drawn and hidden");
         }},
        {"Durbin", "the telescope is switched on its body and sounds when it hurts",
         [](const Site& s) {
             expectAppliance(s, "prekidac");
             s.expect(voiced(s.o), "an AudioSource with its clip");
         }},
        {"Alarm", "the alarm is switched on its body", [](const Site& s) { expectAppliance(s, "alarmOn"); }},
        {"Kasetofon", "the cassette player is switched on its body", [](const Site& s) { expectAppliance(s, "prekidac"); }},
        {"Ring", "the bell is the launcher's \"zvono\", with its sound and a switch of its own",
         [](const Site& s) {
             expectAppliance(s, "prekidac");
             // The name of the object is what the launcher slot goes by, so renaming the template
             // in content silently empties the slot unless this rule fails.
             s.expect(s.o.name() == "zvono", "the template named \"zvono\", so its copies fill the bell's launcher slot");
             s.expect(voiced(s.o), "an AudioSource with its clip, which the launcher plays and stops");
         }},
        {"Bicikla", "a vehicle is grabbed, drives a body of its own and has a switch that starts it", [](const Site& s) { expectStartedVehicle(s); }},
        {"Kosacica", "a vehicle is grabbed, drives a body of its own and has a switch that starts it", [](const Site& s) { expectStartedVehicle(s); }},
        {"Motor", "a vehicle is grabbed, drives a body of its own and has a switch that starts it", [](const Site& s) { expectStartedVehicle(s); }},
        {"Segway", "a vehicle is grabbed, drives a body of its own and has a switch that starts it", [](const Site& s) { expectStartedVehicle(s); }},
        {"Skuter", "a vehicle is grabbed, drives a body of its own and has a switch that starts it", [](const Site& s) { expectStartedVehicle(s); }},
        {"Minecart", "the mine cart is grabbed, drives a body of its own and has a switch that starts it",
         [](const Site& s) { expectStartedVehicle(s, "go", "Go"); }},
        {"CarTank", "a driving tank fills a driving-tank launcher slot and drives a body of its own",
         [](const Site& s) {
             // Compared as whole names. A further driving tank needs its name here as well as a
             // slot in the launcher.
             static const std::set<std::string> names = {"tank4", "tank5", "tank8"};
             s.expect(names.count(s.o.name()) > 0, "a template named tank4, tank5 or tank8, as the launcher slots read");
             s.expect(grabbable(s.o), "stickPress, so a press selects it");
             auto* rb = s.o.getComponent<RigidBody>();
             s.expect(rb && rb->bodyType() == BodyType::Dynamic, "a dynamic rigid body");
             // With a force of 0 the tank would be selected by a press and then stay where it
             // stands.
             s.expect(s.o.getComponent<CarTank>()->force > 0, "a force to drive with");
         }},
        {"Heli", "the helicopter is the launcher's \"tank6\", grabbed, on a body of its own, with its two rotors and its engine sound",
         [](const Site& s) {
             s.expect(s.o.name() == "tank6", "the template named \"tank6\", so its copies fill the helicopter's launcher slot");
             s.expect(grabbable(s.o), "stickPress, so a press selects it");
             auto* rb = s.o.getComponent<RigidBody>();
             s.expect(rb && rb->bodyType() == BodyType::Dynamic, "a dynamic rigid body");
             s.expect(s.o.childCount() >= 2, "two rotors, children 0 and 1");
             // Tested for one child, not two, so a helicopter that lacks its second rotor still
             // has the first one checked. The second is asked to exist and no more.
             if (s.o.childCount() >= 1) s.expect(carries(*s.o.child(0), "CopterPropeler"), "child 0, the rotor, carries CopterPropeler");
             auto* engine = s.o.getComponent<AudioSource>();
             // loop is asked for on top of the clip, because an engine that runs through its clip
             // once would fall silent in flight.
             s.expect(engine && engine->clip && engine->loop, "a looping engine sound, which the launcher plays and stops");
         }},
        {"CopterPropeler", "a rotor rides on its helicopter, has something solid to hit with and a sound",
         [](const Site& s) {
             // The counterpart of the rule for Heli: there child 0 must carry the rotor's
             // component, here the rotor's parent must carry Heli, so neither can be moved or
             // renamed alone.
             s.expect(s.o.parent() && carries(*s.o.parent(), "Heli"), "a parent carrying Heli");
             s.expect(hasSolidCollider(s.o), "a solid collider of its own");
             s.expect(voiced(s.o), "an AudioSource with its clip");
         }},
        {"Copter", "the copter is grabbed, flies a body of its own and has a switch that starts it",
         [](const Site& s) { expectStartedVehicle(s, "prekidac", ""); }},
        {"minobacac", "the mortar is grabbed, fires shells that explode, and has a switch that fires it",
         [](const Site& s) {
             // The mortar is checked as a vehicle, with go as the flag its switch shows and Fire
             // as the operation it calls.
             expectStartedVehicle(s, "go", "Fire");
             const ObjectRef& shell = s.o.getComponent<minobacac>()->raketa;
             // The reference is tested first, so an unset shell fails this line without being
             // read.
             s.expect(shell && shell->getComponent<RigidBody>() && carries(*shell, "minobacacRaketa"),
                      "raketa, a shell template with a rigid body and minobacacRaketa");
         }},
        {"Fotoaparat", "the camera clicks and has a shutter bound to TakePhoto",
         [](const Site& s) {
             s.expect(voiced(s.o), "an AudioSource with its clip");
             // A shutter has no state to show, so the switch is matched by its operation alone;
             // the appliance rule would insist on a flag.
             bool shutter = false;
             for (const ItemSwitch* sw : s.o.getComponentsInChildren<ItemSwitch>(true))
                 shutter |= sw->target.get() == &s.o && sw->component == "Fotoaparat" && sw->operation == "TakePhoto";
             s.expect(shutter, "a switch bound to Fotoaparat.TakePhoto");
         }},
        // The blades and traps: a blade and a propeller hit on collision, the traps tear in
        // a trigger; each has the voices it plays.
        {"cirkular", "a blade is solid and has its two voices, two tearing clips, the blood clip and a splash",
         [](const Site& s) {
             auto* blade = s.o.getComponent<cirkular>();
             s.expect(hasSolidCollider(s.o), "a solid collider on the blade itself");
             // Compared by identity: the same source set in both fields fails, because the second
             // sound would then share a source with the first.
             s.expect(blade->aSource && blade->aSource2 && blade->aSource.get() != blade->aSource2.get(),
                      "aSource and aSource2, two different sound sources");
             // A list shorter than two fails before entry 1 is read.
             s.expect(blade->clip.size() >= 2 && blade->clip[0] && blade->clip[1], "clip entries 0 and 1");
             s.expect(static_cast<bool>(blade->clipBlood), "clipBlood");
             s.expect(static_cast<bool>(blade->blood), "a blood template");
         }},
        {"Propeler", "the blades are solid, voiced, and swing from an upright scale",
         [](const Site& s) {
             s.expect(hasSolidCollider(s.o), "a solid collider on the blades, which swings with them");
             s.expect(voiced(s.o), "an AudioSource with its clip");
             // Exact comparison is fine, as 1 is held exactly in a float. The swing starts from
             // this scale, so a template made at another size would be drawn wrongly.
             s.expect(s.o.localScale().x == 1 && s.o.localScale().y == 1, "scale (1, 1)");
         }},
        {"Skener", "the scanner has a belt, a trigger and its two sound sources",
         [](const Site& s) {
             int sources = 0;
             // getComponent hands back a single source, so the components are counted one by one;
             // each match adds 1.
             for (Component* c : s.o.components()) sources += dynamic_cast<AudioSource*>(c) != nullptr;
             s.expect(sources >= 2, "two sound sources on its own object: the cry and the beep");
             s.expect(hasSolidCollider(s.o), "a solid belt on its own object");
             // The count covers the children too, so a second trigger anywhere in the scanner
             // breaks the rule.
             s.expect(collidersOf(s.o, true).size() == 1, "exactly one trigger");
         }},
        {"ScannerKiller", "the killer scanner has its trigger and its own sound source",
         [](const Site& s) {
             s.expect(s.o.getComponent<AudioSource>() != nullptr, "an AudioSource");
             s.expect(collidersOf(s.o, true).size() == 1, "exactly one trigger");
         }},
        {"Siljci", "the spikes have their trigger and something solid to rest on",
         [](const Site& s) {
             s.expect(collidersOf(s.o, true).size() == 1, "exactly one trigger");
             s.expect(hasSolidCollider(s.o), "a solid collider");
         }},
        // Heavy objects: a plate cracks with its own sound and vanishes by its first
        // collider; coins come from a template that can fly; an item tapped for coins has
        // its control.
        {"tank", "a heavy object is grabbed, and its coins, if any, come from a control and can fly",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress, so the player can throw it");
             // May be null: most heavy objects give no coins, and the rule then asks that no
             // switch offers them.
             const Object* coin = s.o.getComponent<tank>()->coinCopy.get();
             bool tapped = false;
             for (const ItemSwitch* sw : s.o.getComponentsInChildren<ItemSwitch>(true))
                 tapped |= sw->target.get() == &s.o && sw->component == "tank" && sw->operation == "increaseClick";
             // Both or neither. A coin with no switch could not be tapped out, and a switch with
             // no coin would have nothing to throw; either one alone fails.
             s.expect(tapped == (coin != nullptr), "coinCopy set exactly when a switch is bound to tank.increaseClick");
             if (coin) s.expect(coin->isTemplate() && coin->getComponent<RigidBody>(), "coinCopy a template with a rigid body");
         }},
        {"tank", "the plate cracks aloud and its first collider is its whole body",
         [](const Site& s) {
             // The rule runs on everything that carries tank but concerns the plate alone, which
             // it knows by the template's name.
             if (s.tmpl.name() != "plate") return;
             s.expect(voiced(s.o), "an AudioSource with its clip");
             s.expect(drawn(s.o), "a SpriteRenderer with a sprite, hidden when it cracks");
             int solid = 0;
             for (Component* c : s.o.components())
                 if (auto* col = dynamic_cast<const Collider*>(c); col && !col->pointerOnly()) ++solid;
             // solid counts each collider on the object that is not for the pointer alone,
             // triggers included. Cracking removes the first collider, so a second one would stay
             // behind and be bumped into with nothing to see.
             s.expect(solid == 1, "one collider, so nothing of it meets the room once it has vanished");
         }},
        {"BigDoll", "the big doll is grabbed, blasts aloud and feels a touch before it is struck",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             s.expect(voiced(s.o), "an AudioSource with its clip");
             s.expect(collidersOf(s.o, true).size() == 1, "exactly one trigger");
             // The trigger feels the touch, and this collider takes the blow itself and keeps the
             // doll on the floor.
             s.expect(hasSolidCollider(s.o), "a solid collider");
         }},
        {"Alien", "a bug is grabbed, chirps, walks upright, animates walk and stay and touches through a trigger",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             s.expect(voiced(s.o), "an AudioSource with its chirp");
             s.expect(upright(s.o), "a dynamic rigid body with its rotation frozen");
             // A trigger name with no transition is enough to leave the bug stuck in one picture,
             // so both names are looked up.
             s.expect(animates(s.o, "walk") && animates(s.o, "stay"), "an Animator taking \"walk\" and \"stay\"");
             s.expect(collidersOf(s.o, true).size() == 1 && !collidersOf(s.o, false).empty(), "one trigger and a solid body");
         }},
        {"Robot", "the robot is grabbed, clanks, strikes through a trigger with both attacks and has Go and Stop on it",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             s.expect(voiced(s.o), "an AudioSource with its clip");
             s.expect(upright(s.o), "a dynamic rigid body with its rotation frozen");
             s.expect(animates(s.o, "attack1") && animates(s.o, "attack2"), "an Animator taking \"attack1\" and \"attack2\"");
             s.expect(collidersOf(s.o, true).size() == 1, "one trigger, its reach");
             // Two lookups, so a robot that can be started but not stopped fails, and so does the
             // reverse.
             s.expect(controlledBy(s.o, "Robot", "Go") && controlledBy(s.o, "Robot", "Stop"), "buttons bound to Robot.Go and Robot.Stop");
         }},
        {"Lifter", "the lift's child 0 is a drawn, solid platform sent up and down by buttons on the lift",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             // Null when the lift has no children; each use below tests it first, so a lift
             // without a platform gives one report and no crash.
             const Object* platform = s.o.children().empty() ? nullptr : s.o.children()[0];
             s.expect(platform && drawn(*platform) && hasSolidCollider(*platform), "a drawn child 0 with a solid collider");
             const RigidBody* own = platform ? platform->getComponent<RigidBody>() : nullptr;
             // No body on the platform is allowed, since its collider then belongs to the lift's
             // body. One of its own must be kinematic, or gravity and the load on it would move it
             // instead of the lift.
             s.expect(!own || own->bodyType() == BodyType::Kinematic, "child 0 on a kinematic body, or riding on the lift's");
             s.expect(controlledBy(s.o, "Lifter", "Go") && controlledBy(s.o, "Lifter", "GoBack"), "buttons bound to Lifter.Go and Lifter.GoBack");
         }},
        {"Amortizer", "the shock absorber flies on a body of its own from a button on it",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             auto* rb = s.o.getComponent<RigidBody>();
             s.expect(rb && rb->bodyType() == BodyType::Dynamic, "a dynamic rigid body");
             // controlledBy takes a match in either the field or the operation, so the name Go is
             // enough here.
             s.expect(controlledBy(s.o, "Amortizer", "Go"), "a button bound to Amortizer.Go");
         }},
        {"Sivaca", "the sewing machine has a switch for prekidac and a control that starts it",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             // Two separate controls are looked for, one bound to prekidac and one to
             // GoIspljivanje; either of them missing is reported by itself.
             s.expect(controlledBy(s.o, "Sivaca", "prekidac"), "a switch bound to Sivaca.prekidac");
             s.expect(controlledBy(s.o, "Sivaca", "GoIspljivanje"), "a control bound to Sivaca.GoIspljivanje");
         }},
        {"auto", "the self-driving car drives a dynamic body from a switch on it",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress");
             auto* rb = s.o.getComponent<RigidBody>();
             s.expect(rb && rb->bodyType() == BodyType::Dynamic, "a dynamic rigid body");
             // The name auto is the content name of the component, matched as text, so the C++
             // keyword is no obstacle.
             s.expect(controlledBy(s.o, "auto", "go"), "a switch bound to auto.go");
         }},
        {"Dimnjak", "the chimney tears through one trigger, sounds its own roar and stands solid", expectTearingMachine},
        {"Kamion", "the truck tears through one trigger, sounds its own horn and stands solid", expectTearingMachine},
        {"Stampac", "the printer is grabbed and met by a solid body; it has no trigger to swallow through",
         [](const Site& s) {
             s.expect(grabbable(s.o), "stickPress, so the player can grab it");
             s.expect(!collidersOf(s.o, false).empty(), "a solid collider");
             // Looked for in the whole printer, so a trigger on a child fails as well.
             s.expect(collidersOf(s.o, true).empty(), "no trigger: it acts on collisions");
         }},
        {"Traka", "a belt is a carrier with a running tread", expectBelt},
        {"traka", "a figure belt is a carrier with a running tread", expectBelt},
        {"skakaonica", "the jump ramp is a carrier drawn on its own object, with its spring",
         [](const Site& s) {
             // The shared part comes first; the ramp adds a picture on its own object, which a
             // belt does not need, since a belt draws its tread on a child.
             expectCarrier(s);
             s.expect(drawn(s.o), "a SpriteRenderer with a sprite: the ramp's pictures are swapped there");
             s.expect(voiced(s.o), "a sound source with its clip");
         }},
        {"vrteska", "the carousel meets what runs into it and sounds its ride",
         [](const Site& s) {
             auto* c = s.o.getComponent<vrteska>();
             // Both fields have to be set on the component: the rule does not look at the clip of
             // the source itself.
             s.expect(c->aSource.get() != nullptr && c->clip, "aSource and clip set");
             s.expect(grabbable(s.o), "stickPress, so the player can grab it");
             s.expect(hasSolidCollider(s.o) && collidersOf(s.o, true).empty(), "solid colliders only: it flings on collision");
         }},
    };
    return table;
}

// Compares the content name exactly, letter case included, so "Traka" and "traka" are two
// components with rules of their own. Children are not searched: the test visits each of them in
// turn.
bool carries(const Object& o, const std::string& component) {
    for (Component* c : o.components())
        if (c->typeName() == component) return true;
    return false;
}

// Parent first, then each child with all that is below it. Inactive objects are not skipped, so
// hidden rounds and beams are held to their rules too.
void forEachObject(const Object& o, const std::function<void(const Object&)>& f) {
    f(o);
    for (const Object* child : o.children()) forEachObject(*child, f);
}

class ContentRulesTest : public GameTest {
protected:
    // Loading here means the world is filled before a test body runs, and each test gets a freshly
    // loaded one.
    ContentRulesTest() { loadShippedContent(); }
    std::vector<const Object*> shippedTemplates() const {
        std::vector<const Object*> out;
        // Keeps the roots alone. The walk over a template goes down into its children, so listing
        // a nested object here as well would check it twice.
        for (const Object* o : world.objects())
            if (o->isTemplate() && !o->parent()) out.push_back(o);
        return out;
    }
};

TEST_F(ContentRulesTest, EveryShippedTemplateKeepsTheRulesOfItsComponents) {
    const auto templates = shippedTemplates();
    // Stops the test when loading found little or nothing, where the loop below would have no
    // object to complain about.
    ASSERT_GE(templates.size(), 50u) << "the shipped templates were not found";
    std::map<std::string, int> applied;  // rule: objects it ran on
    for (const Object* t : templates)
        forEachObject(*t, [&](const Object& o) {
            // All rules are tried on each object, as one object may carry several components and
            // one component may have several rules.
            for (const Rule& r : rules()) {
                if (!carries(o, r.component)) continue;
                // Counted before the check runs, so a rule that leaves early, as the plate's does
                // on other heavy objects, still counts as having run. What is measured is that the
                // component's name was found.
                ++applied[std::string(r.component) + r.rule];
                // The Site is a temporary that lives until the check returns, with t kept as the
                // root so that a failure in a child still names its template.
                r.check(Site{o, *t, r.component, r.rule});
            }
        });
    // A rule whose component no template carries checks nothing: its name is misspelt or
    // the component was renamed.
    for (const Rule& r : rules()) EXPECT_GT(applied[std::string(r.component) + r.rule], 0) << r.component << ": " << r.rule << ": ran on no template";
}

}  // namespace
}  // namespace sb::test
