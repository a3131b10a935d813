/*
 * Wraps the world's pointer hook and adds a drawing layer; both look the service up again on each
 * call.
 */
#include "online/ads/install_adverts.h"

#include "online/ads/advert_service.h"
#include "frontend/render/frame_drawer.h"
#include "host/world.h"

namespace sb {

void installAdverts(World& world) {
    if (!world.services.adverts) return;
    // The earlier hook is kept by value, so presses the adverts decline still reach it.
    auto ui = world.hooks.uiPointer;
    world.hooks.uiPointer = [ui](World& w) {
        AdvertService* ads = w.services.adverts;
        if (ads && ads->takePointer(w.input, w.screen)) return true;
        return ui ? ui(w) : false;
    };
    if (FrameDrawer* drawer = world.services.drawing)
        drawer->addScreenLayer(
            [](World& w, DrawList& list) {
                if (AdvertService* ads = w.services.adverts) ads->draw(list);
            },
            kAdvertScreenLayerOrder);
}

}  // namespace sb
