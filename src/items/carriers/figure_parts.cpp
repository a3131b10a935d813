/*
 * Looks one level up only; an object without a parent fails.
 */
#include "items/carriers/figure_parts.h"

#include "host/object.h"

namespace sb {

bool isPartOfAFigure(const Object& o) {
    const Object* parent = o.parent();
    return parent && parent->tag() == "stick";
}

}  // namespace sb
