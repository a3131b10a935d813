#pragma once
// The mixer: while `prekidac` is on, every body part in its trigger is churned on every
// physics step, standing or limp: the figure goes limp and screams, the mixer grinds, the
// part's hinge is torn out (the first torn part starts the figure's removal countdown)
// and the part is thrown along the mixer's up direction.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Mikser final : public Component {
public:
    static constexpr float kThrow = 4000;
    // The screams: entries 2 and 3 of the scene controller's `sounds`.
    static constexpr int kFirstScream = 2, kScreams = 2;

    bool prekidac = false;  // the mixer runs

    void onTriggerStay(const Contact& contact) override;
};

// The hand mixer's marker: it has no behaviour of its own (the held-item handling reads
// the item's `Switcher`).
class MiniMikser final : public Component {};

void registerMikser(TypeRegistry& registry);
void registerMiniMikser(TypeRegistry& registry);

}  // namespace sb
