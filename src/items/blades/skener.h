#pragma once
// The scanner: a belt that carries every figure touching it into the machine at 6 units a
// second, standing or limp, and inside, a trigger that tears a figure apart once: only the
// joints of the even entries of its `childrens` go, so it falls apart into pieces of
// linked parts, and those loose entries are thrown about. Blood, the figure's cry on the
// scanner's first sound source and the scanner's beep on its second.
//
// The belt runs towards the scanner's mouth: to the left (-x) as the template faces, to
// the right when the scanner is mirrored.
#include <vector>

#include "host/component.h"
#include "host/handle.h"

namespace sb {

class AudioSource;
class TypeRegistry;

class Skener final : public Component {
public:
    static constexpr float kBelt = 6;  // units a second

    std::vector<Ref<AudioSource>> aSource;  // every sound source on the scanner, filled when created

    void awake() override;
    void onCollisionStay(const Contact& contact) override;
    void onTriggerEnter(const Contact& contact) override;
};

void registerSkener(TypeRegistry& registry);

}  // namespace sb
