/*
 * Registers the advert controller first, then the cross-promotion panel.
 */
#include "ads/ad_types.h"

#include "ads/ad_controller.h"
#include "ads/load_custom_ad.h"

namespace sb {

void registerAdTypes(TypeRegistry& r) {
    registerAdController(r);
    registerLoadCustomAd(r);
}

}  // namespace sb
