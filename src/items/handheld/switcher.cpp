/*
 * Exposes the switch component and its one field to the registry.
 */
#include "items/handheld/switcher.h"

#include "host/reflect_builder.h"

namespace sb {

void registerSwitcher(TypeRegistry& r) { r.add<Switcher>("Switcher").field("prekidac", &Switcher::prekidac); }

}  // namespace sb
