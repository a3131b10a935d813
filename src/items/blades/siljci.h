#pragma once
// Spikes: a figure whose body part enters their trigger cries (at its voice's own pitch)
// and is torn apart, every joint, once. The spikes make no sound of their own and no blood.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Siljci final : public Component {
public:
    void onTriggerEnter(const Contact& contact) override;
};

void registerSiljci(TypeRegistry& registry);

}  // namespace sb
