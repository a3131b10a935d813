#pragma once
// The shipped creatures and machines on a long floor with shipped figures, real physics
// and the null sound device; the machinery tests share it.
#include <string>

#include "frontend/render/animator.h"
#include "game_fixture.h"
#include "items/common/item_control.h"

namespace sb::test {

class CreaturesTest : public GameTest {
protected:
    CreaturesTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            d.heklicaCopy = world.findTemplate("heklica");
        });
        floor();
    }
    Animator& animatorOf(Object& o) { return *o.getComponent<Animator>(); }
    // The player's tap on the control of that name drawn on the item.
    void tapControl(Object& item, const std::string& control) {
        item.findChild(control)->getComponent<ItemSwitch>()->tap();
    }
    // How far from where it began the object has got, checked every frame for `seconds`.
    float farthestIn(Object& o, double seconds) {
        const Vec2 from = o.position();
        float farthest = 0;
        for (double until = world.time.time() + seconds; world.time.time() < until - 1e-6;) {
            frames(1);
            farthest = std::max(farthest, (o.position() - from).length());
        }
        return farthest;
    }
};

}  // namespace sb::test
