#pragma once
// Food and drink. A drink that meets a standing figure scalds or poisons it by its
// `damage` and is used up; food held to a standing figure's mouth is eaten: the figure
// munches (the fifth of the scene controller's `sounds`), heals by `addHealth`, the
// player's hold ends and the food is gone. A limp figure eats and drinks nothing.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class NapitakEffect final : public Component {
public:
    int damage = 0;  // health removed

    void onCollisionEnter(const Contact& contact) override;

private:
    bool used_ = false;  // see Teg: one use, however many contacts the step brings
};

class Hrana final : public Component {
public:
    static constexpr int kEatSound = 4;  // entry of the scene controller's `sounds`

    int addHealth = 0;  // health restored

    void onCollisionEnter(const Contact& contact) override;

private:
    bool used_ = false;  // see Teg: one use, however many contacts the step brings
};

void registerFood(TypeRegistry& registry);

}  // namespace sb
