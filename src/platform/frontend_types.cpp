/*
 * Registers no types: the registry passed in stays unchanged.
 */
#include "platform/frontend_types.h"

#include "platform/reflect_builder.h"

namespace sb {

void registerFrontendTypes(TypeRegistry& r) {
    (void)r;
}

}  // namespace sb
