#pragma once
// The killer scanner: a figure whose body part enters its trigger is torn apart at once,
// every joint, once. Blood where it was touched, a scream on the figure (entry 2 or 3 of
// the scene controller's `sounds`) and the scanner's own zap (entry 1). No throw: the
// loose parts just fall.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class ScannerKiller final : public Component {
public:
    static constexpr int kFirstScream = 2, kScreams = 2, kZap = 1;  // entries of `sounds`

    void onTriggerEnter(const Contact& contact) override;
};

void registerScannerKiller(TypeRegistry& registry);

}  // namespace sb
