#pragma once
// The shipped content with the scene controller's launcher slots, their buttons (screen
// images) and the switch pictures, a floor, and the launcher handler as the scene sets it.
#include <string>

#include "frontend/ui/graphics.h"
#include "game_fixture.h"
#include "host/fault.h"
#include "host/reflect.h"
#include "items/launchers/button_global_go.h"

namespace sb::test {

class LauncherTest : public GameTest {
protected:
    LauncherTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            d.explosion = world.findTemplate("explosion");
            for (const char* p : {"magnet_on", "magnet_off"}) d.magnetOn.push_back(SpriteRef{p, library.sprite(p)});
            for (ObjectRef display::*b : {&display::tank1Button, &display::tank2Button, &display::tank3Button,
                                          &display::tank4Button, &display::tank5Button,
                                          &display::tank8Button, &display::heliButton, &display::ringButton}) {
                Object* button = world.createObject("button");
                button->addComponent<UiImage>();
                button->setActive(false);
                d.*b = button;
            }
        });
        floor();
        Object* o = world.createObject("Launchers");
        launcher = o->addComponent<buttonGlobalGO>();
        launcher->explosion = world.findTemplate("explosion");
        launcher->metak = world.findTemplate("tankShell");
    }

    // What a press on the object does for its launcher (stickPress): the slot filled, the
    // button shown.
    void select(Object& o, ObjectRef display::*slot, ObjectRef display::*button) {
        scene->*slot = o;
        (scene->*button)->setActive(true);
    }

    // A launcher button's click: the handler called by name, as the button calls it.
    void click(const std::string& handler) { require(launcher->type().operation(handler), "handler")->call(*launcher); }

    buttonGlobalGO* launcher = nullptr;
};

}  // namespace sb::test
