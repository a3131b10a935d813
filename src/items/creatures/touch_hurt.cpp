/*
 * Narrows a contact down to a standing figure: no object, no body part or no owner gives null.
 */
#include "items/creatures/touch_hurt.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/object.h"

namespace sb {

stick* standingFigureTouched(const Contact& contact) {
    if (!contact.object || !isBodyPart(*contact.object)) return nullptr;
    stick* figure = owningFigure(*contact.object);
    return figure && figure->stay ? figure : nullptr;
}

}  // namespace sb
