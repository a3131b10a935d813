/*
 * Passes a body's settings and motion on to Box2D, which works in radians where these methods take
 * degrees. Enabling asks the physics for a Box2D body and disabling has it destroyed; without one,
 * setters only store their value and velocity getters return the stored one. Forces, torques and
 * moves instead gather in pending fields and queue the component for the next step.
 */
#include "host/physics/rigidbody.h"

#include <box2d/box2d.h>

#include <cmath>

#include "host/physics/physics.h"
#include "host/world.h"

namespace sb {

// True means the value was refused: callers must return before storing it, so that no NaN or
// infinity reaches Box2D.
bool RigidBody::refuse(const char* what, bool ok) {
    if (!ok) world().reportFault(&object(), std::string("RigidBody.") + what, "non-finite value refused");
    return !ok;
}

void RigidBody::onEnable() { physics().createBody(*this); }
void RigidBody::onDisable() { physics().destroyBody(*this); }

// On false, both outputs are left untouched.
bool RigidBody::interpolatedPose(float alpha, Vec2& position, float& degrees) const {
    if (!body_ || !interpolate_) return false;
    const BodyState& s = physics().bodyState(*this);
    position = lerp(s.prevPosition, s.curPosition, alpha);
    // The remainder takes the short way round: from 350 to 10 degrees the difference of -340
    // becomes 20, so halfway gives 360 and not 180.
    degrees = s.prevAngle + std::remainder(s.curAngle - s.prevAngle, 360.0f) * alpha;
    return true;
}

bool RigidBody::isAwake() const { return body_ && body_->IsAwake(); }

Vec2 RigidBody::velocity() const {
    if (!body_) return initialVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 v) {
    if (refuse("setVelocity", finite(v))) return;
    if (!body_) {
        initialVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity({v.x, v.y});
    // A zero velocity leaves a sleeping body asleep.
    if (v.x != 0 || v.y != 0) body_->SetAwake(true);
}

float RigidBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : initialAngularVelocity_;
}

void RigidBody::setAngularVelocity(float w) {
    if (refuse("setAngularVelocity", finite(w))) return;
    if (!body_) {
        initialAngularVelocity_ = w;
        return;
    }
    body_->SetAngularVelocity(w * kDegToRad);
    if (w != 0) body_->SetAwake(true);
}

void RigidBody::addForce(Vec2 f) {
    if (refuse("addForce", finite(f))) return;
    pendingForce_ += f;
    physics().queueInput(*this);
}

void RigidBody::addForceAtPosition(Vec2 f, Vec2 p) {
    if (refuse("addForceAtPosition", finite(f) && finite(p))) return;
    pendingForce_ += f;
    // The lever arm runs from the centre of mass: a force of (0, 10) applied 2 units to its right
    // adds a torque of 20.
    pendingTorque_ += cross(p - worldCenterOfMass(), f);
    physics().queueInput(*this);
}

void RigidBody::addTorque(float t) {
    if (refuse("addTorque", finite(t))) return;
    pendingTorque_ += t;
    physics().queueInput(*this);
}

void RigidBody::movePosition(Vec2 p) {
    if (refuse("movePosition", finite(p))) return;
    // Forces add up until the step, but a later move replaces an earlier one.
    hasPendingMove_ = true;
    pendingMove_ = p;
    physics().queueInput(*this);
}

void RigidBody::setBodyType(BodyType t) {
    bodyType_ = static_cast<int>(t);
    if (!body_) return;
    body_->SetType(t == BodyType::Kinematic ? b2_kinematicBody : t == BodyType::Static ? b2_staticBody : b2_dynamicBody);
    // SetType recomputes the mass from the fixtures, so the given mass is put back.
    setMass(mass_);
}

void RigidBody::setMass(float m) {
    if (refuse("setMass", finite(m)) || m <= 0) return;
    mass_ = m;
    applyMass();
}

// Box2D works a body's mass out from its fixtures' density whenever they or its rotation
// change; the body keeps the mass it was given, with the inertia of its shapes scaled to it.
void RigidBody::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starting from the shapes' own mass keeps repeated calls from compounding: shapes of mass 4
    // and inertia 2, given mass 6, end with inertia 3.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (body_->GetFixtureList() && md.mass > 0) {
        md.I *= mass_ / md.mass;
        md.mass = mass_;
    } else {
        // With no fixtures or no density there is no inertia to scale, so a tenth of the mass
        // stands in.
        md.mass = mass_;
        md.center.SetZero();
        md.I = mass_ * 0.1f;
    }
    body_->SetMassData(&md);
}

void RigidBody::setGravityScale(float g) {
    if (refuse("setGravityScale", finite(g))) return;
    gravityScale_ = g;
    if (body_) {
        body_->SetGravityScale(g);
        // A sleeping body is not integrated, so it would hang still under its new gravity.
        body_->SetAwake(true);
    }
}

void RigidBody::setBullet(bool b) {
    if (b == bullet_) return;
    bullet_ = b;
    if (!body_) return;
    body_->SetBullet(b);
    physics().bulletChanged();
}

void RigidBody::setFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (!body_) return;
    body_->SetFixedRotation(f);
    applyMass();
}

void RigidBody::setLinearDrag(float d) {
    if (refuse("setLinearDrag", finite(d))) return;
    linearDrag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void RigidBody::setAngularDrag(float d) {
    if (refuse("setAngularDrag", finite(d))) return;
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

// Not the opposite of isAwake: without a body both are false.
bool RigidBody::isSleeping() const { return body_ && !body_->IsAwake(); }
void RigidBody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

Vec2 RigidBody::worldCenterOfMass() const {
    if (!body_) return object().position();
    b2Vec2 c = body_->GetWorldCenter();
    return {c.x, c.y};
}

}  // namespace sb
