#include "items/blades/siljci.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/fault.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"

namespace sb {

void Siljci::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    stick& figure = *require(owningFigure(part), "stick owning the body part");
    if (!figure.joint) return;
    cry(figure, CryPitch::Unchanged);
    figure.deleteJoints();
}

void registerSiljci(TypeRegistry& r) { r.add<Siljci>("Siljci"); }

}  // namespace sb
