#pragma once
// The start menu's buttons: the play button loads the sandbox; the mode switch (the
// object named "ModeButton") flips the stored "mode" between 0 and 1 and shows one of two
// pictures. Nothing else reads "mode": the switch only remembers its own position.
#include <vector>

#include "host/assets.h"
#include "host/component.h"

namespace sb {

class TypeRegistry;

class MenuButton final : public Component {
public:
    std::vector<SpriteRef> sprites;  // 0: mode 0, 1: mode 1

    void awake() override;  // the mode switch shows the stored mode
    void OnClickMode();
    void OnClickPlay();

    static constexpr int kSandboxScene = 1;  // "SampleScene" in the host's scene list
};

void registerMenuButton(TypeRegistry& registry);

}  // namespace sb
