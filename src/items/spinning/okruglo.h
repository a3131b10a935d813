#pragma once
// The spinner: while `rotate` is on, its picture (child 0) swings by 0.2 a rendered
// frame, and a standing figure whose part is in its trigger cries, is knocked down and
// is hurled along the spinner's up direction. Once limp, the figure is left alone.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Okruglo final : public Component {
public:
    static constexpr float kStep = 0.2f;
    static constexpr float kHurl = 40000;

    bool rotate = false;  // the spinner runs

    void update() override;
    void onTriggerStay(const Contact& contact) override;

private:
    bool side = true;  // narrowing the picture
};

void registerOkruglo(TypeRegistry& registry);

}  // namespace sb
