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
};

}  // namespace sb::test
