/*
 * Describes the host's component types to the registry by pairing each field's text name with the
 * member that stores it. Base types go in ahead of the types that inherit from them. Typed lookups
 * on objects compare against registry entries that these add calls set, so this has to run before
 * components of these types are made or looked up.
 */
#include "host/host_types.h"

#include "host/camera.h"
#include "host/physics/collider.h"
#include "host/physics/joint.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"

namespace sb {

void registerHostTypes(TypeRegistry& r) {
    r.add<Camera>("Camera").field("orthographicSize", &Camera::orthographicSize).field("backgroundColor", &Camera::backgroundColor);

    // The fields velocity and angularVelocity are stored in the initial values, while the live
    // pair chained after each supplies a getter and setter for it. A live call goes with the field
    // just before it, so the two must move together if this chain is reordered.
    r.add<RigidBody>("RigidBody")
        .field("bodyType", &RigidBody::bodyType_)
        .field("mass", &RigidBody::mass_)
        .field("gravityScale", &RigidBody::gravityScale_)
        .field("freezeRotation", &RigidBody::freezeRotation_)
        .field("linearDrag", &RigidBody::linearDrag_)
        .field("angularDrag", &RigidBody::angularDrag_)
        .field("bullet", &RigidBody::bullet_)
        .field("interpolate", &RigidBody::interpolate_)
        .field("velocity", &RigidBody::initialVelocity_)
        .live(&RigidBody::velocity, &RigidBody::setVelocity)
        .field("angularVelocity", &RigidBody::initialAngularVelocity_)
        .live(&RigidBody::angularVelocity, &RigidBody::setAngularVelocity);

    // These fields are shared by the shapes below through inherits<Collider>, so a shape's own
    // chain lists just what is particular to it.
    r.add<Collider>("Collider")
        .field("offset", &Collider::offset_)
        .field("isTrigger", &Collider::isTrigger_)
        .field("friction", &Collider::friction_)
        .field("bounciness", &Collider::bounciness_)
        .field("density", &Collider::density_)
        .field("pointerOnly", &Collider::pointerOnly_);
    r.add<BoxCollider>("BoxCollider").inherits<Collider>().field("size", &BoxCollider::size_);
    r.add<CircleCollider>("CircleCollider").inherits<Collider>().field("radius", &CircleCollider::radius_);
    r.add<PolygonCollider>("PolygonCollider").inherits<Collider>().field("points", &PolygonCollider::points_);
    // A field name belongs to its type: "size" here and in BoxCollider bind to two separate
    // members.
    r.add<CapsuleCollider>("CapsuleCollider")
        .inherits<Collider>()
        .field("size", &CapsuleCollider::size_)
        .field("direction", &CapsuleCollider::direction_);
    r.add<EdgeCollider>("EdgeCollider").inherits<Collider>().field("points", &EdgeCollider::points_);

    // Both joint types below take these fields over, so a field added here shows up in hinges and
    // distance joints alike.
    r.add<Joint>("Joint")
        .field("connectedBody", &Joint::connectedBody_)
        .field("anchor", &Joint::anchor_)
        .field("connectedAnchor", &Joint::connectedAnchor_)
        .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor_)
        .field("enableCollision", &Joint::enableCollision_)
        .field("breakForce", &Joint::breakForce_)
        .live(&Joint::breakForce, &Joint::setBreakForce);  // a script's set reaches the break check
    r.add<HingeJoint>("HingeJoint")
        .inherits<Joint>()
        .field("useMotor", &HingeJoint::useMotor_)
        .field("motorSpeed", &HingeJoint::motorSpeed_)
        .field("maxMotorTorque", &HingeJoint::maxMotorTorque_)
        .field("useLimits", &HingeJoint::useLimits_)
        .field("lowerAngle", &HingeJoint::lowerAngle_)
        .field("upperAngle", &HingeJoint::upperAngle_);
    r.add<DistanceJoint>("DistanceJoint")
        .inherits<Joint>()
        .field("distance", &DistanceJoint::distance_)
        .field("autoConfigureDistance", &DistanceJoint::autoConfigureDistance_)
        .field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly_);
}

}  // namespace sb
