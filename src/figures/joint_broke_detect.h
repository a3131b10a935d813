#pragma once
// On a body part whose hinge joint may break under load: tells the owning figure, which
// cries, goes limp and is removed two seconds later.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class JointBrokeDetect final : public Component {
public:
    void onJointBreak(Joint& broken) override;
};

void registerJointBrokeDetect(TypeRegistry& registry);

}  // namespace sb
