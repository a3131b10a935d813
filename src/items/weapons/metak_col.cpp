#include "items/weapons/metak_col.h"

#include <string>

#include "figures/figure_contract.h"
#include "items/weapons/damage_by_name.h"
#include "figures/stick.h"
#include "items/explosives/blast.h"
#include "host/physics/collider.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb {

namespace {

constexpr const char* kRocketLauncher = "weapon6(Clone)";

// What one round of a gun's bullet collider takes from a standing figure, by weapon.
// Other weapons' colliders (the rifles fire real bullets) only make the figure cry.
constexpr DamageByName kRoundDamage[] = {
    {"gun1(Clone)", 3},
    {"pistol(Clone)", 2},
};

}  // namespace

void MetakCol::awake() { father = object().parent(); }

void MetakCol::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    const std::string& weapon = father->name();
    if (weapon == kRocketLauncher) {
        if (canMinus) rocketBlast(part, figure);
        return;
    }
    if (!figure.stay) {
        figure.createKrvLimit(part.position());
        return;
    }
    cry(figure, CryPitch::Unchanged);
    if (auto minus = damageFor(kRoundDamage, weapon))
        figure.minusHealthWithBlood(static_cast<int>(*minus), part.position3());
}

// The rocket goes off at the part it struck: the shared blast, which also arms barrels and
// leaves a splash on every figure it knocks out, the explosion at its own scale, and a
// heavy hit on the struck figure, limp or not.
void MetakCol::rocketBlast(Object& part, stick& figure) {
    cry(figure, CryPitch::Unchanged);
    const Vec2 centre = part.position();
    display& scene = findDisplay(world());
    World& w = world();
    const BlastSpec spec{kRocketRadius, kRocketForce, FigureKinds::FirstThree, true};
    blast(w, centre, spec, &object(), [&](Collider& found) {
        const Object& splash = *require(scene.krvObject.get(), "the blood splash template (krvObject)");
        w.instantiate(splash, Placement{found.object().position(), 0.0f, nullptr, true});
    });
    const Object& explosion = *require(scene.explosion.get(), "the explosion template");
    w.instantiate(explosion, Placement{centre, 0.0f, nullptr, true});
    figure.minusHealthWithBlood(kRocketDamage, part.position3());
    canMinus = false;
    WaitAndCanMinus();
}

Routine MetakCol::WaitAndCanMinus() {
    co_await wait(kRocketRearm);
    canMinus = true;
}

void registerMetakCol(TypeRegistry& r) { r.add<MetakCol>("MetakCol"); }

}  // namespace sb
