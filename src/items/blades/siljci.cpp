/*
 * Tears apart a figure that touches the trigger: touchedFigure finds it, one whose joint is null
 * is passed over, and the cry precedes deleteJoints.
 */
#include "items/blades/siljci.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/reflect_builder.h"
#include "items/blades/tear.h"

namespace sb {

void Siljci::onTriggerEnter(const Contact& contact) {
    stick* figure = touchedFigure(contact);
    if (!figure || !figure->joint) return;
    cry(*figure, CryPitch::Unchanged);
    figure->deleteJoints();
}

void registerSiljci(TypeRegistry& r) { r.add<Siljci>("Siljci"); }

}  // namespace sb
