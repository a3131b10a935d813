#include "game_types.h"

#include "ads/ad_types.h"
#include "figures/blood.h"
#include "figures/joint_broke_detect.h"
#include "figures/stick.h"
#include "platform/frontend_types.h"
#include "platform/host_types.h"
#include "platform/reflect_builder.h"
#include "scene/display.h"

namespace sb {

void registerGameTypes(TypeRegistry& r) {
    // Sandbox scene: the scene controller.
    registerDisplay(r);

    // Stick figures: the figure, blood splashes, breakable joints.
    registerStick(r);
    registerBlood(r);
    registerJointBrokeDetect(r);

    // Adverts and cross-promotion: the advert controller, the panel.
    registerAdTypes(r);
}

void registerAllTypes() {
    registerHostTypes(types());
    registerFrontendTypes(types());
    registerGameTypes(types());
}

}  // namespace sb
