/*
 * Registers the blade and scanner component types through one call, leaving each type's name and
 * fields to its own register function.
 */
#include "items/blades/cirkular.h"
#include "items/blades/propeler.h"
#include "items/blades/scanner_killer.h"
#include "items/blades/siljci.h"
#include "items/blades/skener.h"
#include "items/item_types.h"

namespace sb {

void registerBlades(TypeRegistry& r) {
    registerCirkular(r);
    registerPropeler(r);
    registerSkener(r);
    registerScannerKiller(r);
    registerSiljci(r);
}

}  // namespace sb
