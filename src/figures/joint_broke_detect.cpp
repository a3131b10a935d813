/*
 * Passes a break of any joint on this object to the stick on its parent, which must exist, through
 * BrokeJoint.
 */
#include "figures/joint_broke_detect.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/fault.h"
#include "host/reflect_builder.h"

namespace sb {

void JointBrokeDetect::onJointBreak(Joint&) {
    require(owningFigure(object()), "stick on the parent")->BrokeJoint();
}

void registerJointBrokeDetect(TypeRegistry& r) { r.add<JointBrokeDetect>("JointBrokeDetect"); }

}  // namespace sb
