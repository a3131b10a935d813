#pragma once
// The shock absorber: each `Go` flings it with a random velocity, each component a whole
// number from -180 to 180 units a second, both ends included, and its spring twangs.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Amortizer final : public Component {
public:
    static constexpr int kFling = 180;

    bool go = false;  // true only while `Go` runs

    void Go();
};

void registerAmortizer(TypeRegistry& registry);

}  // namespace sb
