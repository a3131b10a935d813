#include "game_types.h"

#include "platform/frontend_types.h"
#include "platform/host_types.h"
#include "platform/reflect_builder.h"

namespace sb {

void registerGameTypes(TypeRegistry& r) {
    (void)r;  // behaviour components are added here, grouped by subsystem
}

void registerAllTypes() {
    registerHostTypes(types());
    registerFrontendTypes(types());
    registerGameTypes(types());
}

}  // namespace sb
