/*
 * Keeps joint settings and the Box2D joints made from them in agreement. Setters for anchors,
 * connection and distance store the value and have the physics drop the Box2D joint; buildJoints
 * makes it again through build() in the next step. Motor and limit setters change the live joint
 * in place. So joint_ is null between a rebuild and that step, while the stored fields hold what
 * build() will read.
 */
#include "host/physics/joint.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/world.h"

namespace sb {

void Joint::onEnable() { physics().jointChanged(*this); }
void Joint::onDisable() { physics().destroyJoint(*this); }

void Joint::setBreakForce(float f) {
    breakForce_ = f;
    // The break force is no part of the Box2D joint: breakJoints compares the reaction with it, so
    // nothing is rebuilt.
    if (isActiveAndEnabled()) physics().jointSettingsChanged();
}

void Joint::rebuild() {
    if (isActiveAndEnabled()) physics().jointChanged(*this);
}

void Joint::setConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    // Left set, a null body would make buildJoint hold on at the old body's last anchor, not at
    // connectedAnchor_.
    connectedWasSet_ = false;
    anchorPending_ = true;  // a new connection works its connected anchor out again
    rebuild();
}

void Joint::setAnchor(Vec2 a) {
    if (!finite(a)) return world().reportFault(&object(), typeName() + ".setAnchor", "non-finite anchor refused");
    anchor_ = a;
    rebuild();
}

void Joint::setConnectedAnchor(Vec2 a) {
    if (!finite(a))
        return world().reportFault(&object(), typeName() + ".setConnectedAnchor", "non-finite anchor refused");
    connectedAnchor_ = a;
    autoConfigureConnectedAnchor_ = false;
    connectedWasSet_ = false;
    rebuild();
}

// ---------------------------------------------------------------- hinge

b2Joint* HingeJoint::build(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected) {
    b2RevoluteJointDef def;
    // The connected side must be body A: dropJoint reads GetAnchorA as the place to hold on to
    // later.
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint({worldConnected.x, worldConnected.y});
    def.localAnchorB = own->GetLocalPoint({worldAnchor.x, worldAnchor.y});
    // The pose at build time is the joint's zero: own at 30 degrees and other at 10 give 20, and a
    // rebuild moves the zero.
    def.referenceAngle = own->GetAngle() - other->GetAngle();
    def.collideConnected = enableCollision_;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    def.enableLimit = useLimits_;
    // Box2D wants the lower limit first: 45 and -45 become -45 to 45, while the fields keep the
    // order given.
    def.lowerAngle = std::min(lowerAngle_, upperAngle_) * kDegToRad;
    def.upperAngle = std::max(lowerAngle_, upperAngle_) * kDegToRad;
    return physics().b2().CreateJoint(&def);
}

static b2RevoluteJoint* revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }

void HingeJoint::setUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) {
        revolute(joint_)->EnableMotor(on);
        joint_->GetBodyB()->SetAwake(true);
        physics().jointSettingsChanged();
    }
}

void HingeJoint::setMotorSpeed(float degreesPerSecond) {
    if (!finite(degreesPerSecond)) return;
    motorSpeed_ = degreesPerSecond;
    if (!joint_) return;
    revolute(joint_)->SetMotorSpeed(degreesPerSecond * kDegToRad);
    physics().jointSettingsChanged();
}

void HingeJoint::setMaxMotorTorque(float t) {
    if (!finite(t) || t < 0) return;
    maxMotorTorque_ = t;
    if (!joint_) return;
    revolute(joint_)->SetMaxMotorTorque(t);
    physics().jointSettingsChanged();
}

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    if (joint_) revolute(joint_)->EnableLimit(on);
}

void HingeJoint::setLimits(float lower, float upper) {
    if (!finite(lower) || !finite(upper)) return;
    lowerAngle_ = lower;
    upperAngle_ = upper;
    if (joint_) revolute(joint_)->SetLimits(std::min(lower, upper) * kDegToRad, std::max(lower, upper) * kDegToRad);
}

float HingeJoint::jointAngle() const { return joint_ ? revolute(joint_)->GetJointAngle() * kRadToDeg : 0; }

// ---------------------------------------------------------------- distance

b2Joint* DistanceJoint::build(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected) {
    if (autoConfigureDistance_) {
        // Measured once: anchors 5 apart at the first build keep 5 through later rebuilds, however
        // far they have drifted.
        distance_ = (worldAnchor - worldConnected).length();
        autoConfigureDistance_ = false;
    }
    b2DistanceJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint({worldConnected.x, worldConnected.y});
    def.localAnchorB = own->GetLocalPoint({worldAnchor.x, worldAnchor.y});
    def.length = std::max(distance_, b2_linearSlop);
    def.maxLength = def.length;
    // Equal limits make a rigid rod; a minimum of 0 makes a rope, so distance 3 allows 0 to 3.
    def.minLength = maxDistanceOnly_ ? 0.0f : def.length;
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = enableCollision_;
    return physics().b2().CreateJoint(&def);
}

void DistanceJoint::setDistance(float d) {
    if (!finite(d) || d < 0) return;
    distance_ = d;
    autoConfigureDistance_ = false;
    rebuild();
}

void DistanceJoint::setMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    rebuild();
}

void DistanceJoint::setEnableCollision(bool on) {
    enableCollision_ = on;
    // Box2D takes collideConnected only when a joint is created, hence the rebuild.
    rebuild();
}

}  // namespace sb
