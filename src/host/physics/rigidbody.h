#pragma once
// A rigid body on an object. Its pose drives the object's transform after every physics
// step; moving the object by code moves the body. Values given to it are checked: a
// non-finite one is refused with a fault and the body keeps its last good state.
#include "host/component.h"
#include "host/math.h"

class b2Body;

namespace sb {

enum class BodyType : int { Dynamic = 0, Kinematic = 1, Static = 2 };

class RigidBody final : public Component {
public:
    Vec2 velocity() const;
    bool isAwake() const;  // false while Box2D lets the body sleep
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    // Continuous forces, applied during the next physics step only.
    void addForce(Vec2 force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);
    void addTorque(float torque);
    // Kinematic move: reaches the position at the end of the next physics step.
    void movePosition(Vec2 worldPosition);

    BodyType bodyType() const { return static_cast<BodyType>(bodyType_); }
    void setBodyType(BodyType t);
    float mass() const { return mass_; }
    void setMass(float m);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool f);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // A projectile: swept through each step so that it cannot pass through a thin part.
    bool bullet() const { return bullet_; }
    void setBullet(bool b);
    bool isSleeping() const;
    void wakeUp();
    // World-space centre of mass.
    Vec2 worldCenterOfMass() const;

    b2Body* body() const { return body_; }
    // The pose drawing shows, `alpha` of the way from the step before last to the last
    // step; false without a body or with interpolation off.
    bool interpolatedPose(float alpha, Vec2& position, float& degrees) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    friend class RestRule;
    friend void registerHostTypes(class TypeRegistry&);
    void applyMass();
    bool refuse(const char* what, bool ok);
    // A force, a torque or a move still to be given to the body in the next step.
    bool hasInput() const { return pendingForce_ != Vec2{} || pendingTorque_ != 0 || hasPendingMove_; }

    b2Body* body_ = nullptr;
    int state_ = -1;  // its place among the physics' body states (host/physics/body_state.h)
    bool queued_ = false;  // among the physics' inputs for the next step
    bool hasPendingMove_ = false;

    int bodyType_ = 0;
    float mass_ = 1, gravityScale_ = 1, linearDrag_ = 0, angularDrag_ = 0.05f;
    bool freezeRotation_ = false, bullet_ = false, interpolate_ = true;
    Vec2 initialVelocity_;            // what the body starts with
    float initialAngularVelocity_ = 0;  // degrees per second

    int depth_ = 0;
    Vec2 pendingForce_;
    float pendingTorque_ = 0;
    Vec2 pendingMove_, velocityBeforeMove_;
};

}  // namespace sb
