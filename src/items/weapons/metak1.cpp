#include "items/weapons/metak1.h"

#include <string>

#include "figures/figure_contract.h"
#include "items/weapons/damage_by_name.h"
#include "figures/stick.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

namespace {

// What a bullet takes from the figure it hits, by the weapon that fired it.
constexpr DamageByName kBulletDamage[] = {
    {"puska1(Clone)", 4}, {"puska2(Clone)", 4}, {"puska3(Clone)", 4}, {"puska6(Clone)", 4},
    {"puska7(Clone)", 4}, {"puska4(Clone)", 3}, {"puska5(Clone)", 3}, {"puska8(Clone)", 3},
    {"tank1(Clone)", 10},
};

}  // namespace

void metak1::update() {
    timer += time().deltaTime();
    if (timer > kLifetime) world().destroy(&object());
}

void metak1::onCollisionEnter(const Contact& hit) {
    Object& part = *hit.object;
    if (!isBodyPart(part) || contact) return;
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    if (figure.stay) {
        cry(figure, CryPitch::Unchanged);
        // A weapon removed while its bullet flew hurts like an unknown one: not at all.
        const Object* weapon = father.get();
        const std::string name = weapon ? weapon->name() : std::string();
        if (auto minus = damageFor(kBulletDamage, name)) figure.minusHealth(*minus);
    }
    contact = true;
}

void metak1::RotateAround(Vec2 point, float degrees) { object().rotateAround(point, degrees); }

void registerMetak1(TypeRegistry& r) { r.add<metak1>("metak1").field("father", &metak1::father); }

}  // namespace sb
