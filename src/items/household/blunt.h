#pragma once
// Items that hurt the figure they strike: the crochet hook a sewing machine fires, the
// swung batons, scissors, juice box and steam iron, and the cactus.
#include "host/component.h"

namespace sb {

class TypeRegistry;

// A fired crochet hook hurts the first body part it strikes, and nothing after that.
class Heklica final : public Component {
public:
    static constexpr float kDamage = 1.9f;

    bool ispaljeno = false;  // fired and still able to hurt; the sewing machine sets it

    void onCollisionEnter(const Contact& contact) override;
};

// A held item swung fast (its own body turning faster than 450 degrees per second) shoves
// the part it strikes away, limp figure or not. A standing figure also cries and, by the
// item's name, bleeds (baton, scissors) or is knocked out (juice box, iron).
class Pendrek final : public Component {
public:
    static constexpr float kSwingSpeed = 450;  // degrees per second
    static constexpr float kPush = 17000;
    static constexpr int kDamage = 2;

    void onCollisionEnter(const Contact& contact) override;
};

// A cactus pricks a standing figure that touches it and throws the part off along its
// own up direction; it need not be held.
class Kaktus final : public Component {
public:
    static constexpr float kDamage = 2;
    static constexpr float kPush = 3000;

    void onCollisionEnter(const Contact& contact) override;
};

void registerBlunt(TypeRegistry& registry);

}  // namespace sb
