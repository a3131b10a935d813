#include "app/game_types.h"

#include "ads/ad_types.h"
#include "figures/bin.h"
#include "figures/blood.h"
#include "figures/joint_broke_detect.h"
#include "figures/mouse_hinge.h"
#include "figures/stick.h"
#include "figures/stick_press.h"
#include "items/item_types.h"
#include "frontend/frontend_types.h"
#include "host/host_types.h"
#include "host/reflect_builder.h"
#include "scene/display.h"
#include "ui/camera_button.h"
#include "ui/create_instance.h"
#include "ui/menu_button.h"

namespace sb {

void registerGameTypes(TypeRegistry& r) {
    // Sandbox scene: the scene controller.
    registerDisplay(r);

    // Stick figures: the figure, blood splashes, breakable joints.
    registerStick(r);
    registerBlood(r);
    registerJointBrokeDetect(r);

    // The sandbox's controls: grab and drag, the pointer anchor, the trash bin; the
    // toolbar, the inventory cells and tabs, the start menu's buttons.
    registerStickPress(r);
    registerMouseHinge(r);
    registerBin(r);
    registerCameraButton(r);
    registerCreateInstance(r);
    registerMenuButton(r);

    // The items: explosives, electric things, held weapons, the switches drawn on items.
    registerItemTypes(r);

    // Adverts and cross-promotion: the advert controller, the panel.
    registerAdTypes(r);
}

void registerAllTypes() {
    registerHostTypes(types());
    registerFrontendTypes(types());
    registerGameTypes(types());
}

}  // namespace sb
