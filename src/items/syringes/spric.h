#pragma once
// Syringes. One component serves all six; the template's `spricNumber` says what an
// injection does to the figure the held syringe is pushed into:
//
//   1  a standing figure cries and is knocked out
//   2  zombie skin 1, unless it wears that skin already (3: skin 2, 4: skin 3)
//   5  a figure that still has its joints cries and is taken apart
//   6  a standing figure that is not dying yet starts its dying sequence
//
// Whatever the number and whether or not the figure changed, every injection plays the
// syringe's own injection sound. A syringe lying loose does nothing: only a held one
// injects. The skins, the tearing and the dying are the figure's own operations.
#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;
class stick;
class stickPress;

class spric final : public Component {
public:
    int spricNumber = 0;
    ClipRef spricSound;  // played on the syringe's own sound source

    void awake() override;  // finds the syringe's stickPress once
    void onCollisionEnter(const Contact& contact) override;

private:
    void inject(stick& figure) const;

    float rot_z = 0;  // not used
    Vec3 diff;        // not used
    Ref<stickPress> press_;
};

// Marks syringes and the weapons that go with them; it has no behaviour of its own.
class spricAndWeapons final : public Component {};

void registerSpric(TypeRegistry& registry);

}  // namespace sb
