/*
 * Registers the spinning items through one function per type; the two fans and the two mixers
 * share headers but are still entered separately.
 */
#include "items/item_types.h"
#include "items/spinning/mikser.h"
#include "items/spinning/okruglo.h"
#include "items/spinning/rotate.h"
#include "items/spinning/ventilator.h"
#include "items/spinning/vetrenjaca.h"

namespace sb {

void registerSpinning(TypeRegistry& r) {
    registerVetrenjaca(r);
    registerVentilator(r);
    registerVentilator2(r);
    registerOkruglo(r);
    registerMikser(r);
    registerMiniMikser(r);
    registerRotate(r);
}

}  // namespace sb
