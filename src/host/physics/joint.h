#pragma once
// Joints between the rigid body on the joint's object and a connected body, or the world
// when there is none. A joint whose reaction force passes its break force breaks: its
// object gets onJointBreak once and the joint is removed. When the connected body goes
// away the joint stays, holding on to the world where that body's anchor last was.
#include <limits>

#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

class b2Joint;
class b2Body;

namespace sb {

class RigidBody;

class Joint : public Component {
public:
    RigidBody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(RigidBody* body);
    Vec2 anchor() const { return anchor_; }                    // own object's local space
    void setAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }  // connected object's space, or world
    void setConnectedAnchor(Vec2 a);
    bool enableCollision() const { return enableCollision_; }
    float breakForce() const { return breakForce_; }
    void setBreakForce(float f);
    bool broken() const { return broken_; }

    b2Joint* joint() const { return joint_; }

    void onEnable() override;
    void onDisable() override;

protected:
    friend class Physics;
    friend void registerHostTypes(class TypeRegistry&);
    // Builds the Box2D joint between the two bodies; both are awake and valid.
    virtual b2Joint* build(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected) = 0;
    virtual void afterBuild() {}
    void rebuild();

    Ref<RigidBody> connectedBody_;
    Vec2 anchor_, connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true, enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();

    b2Joint* joint_ = nullptr;
    bool broken_ = false, connectedWasSet_ = false, anchorPending_ = true;
    Vec2 lastConnectedWorld_;
};

class HingeJoint final : public Joint {
public:
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    void setMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void setMaxMotorTorque(float t);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    void setLimits(float lowerDegrees, float upperDegrees);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    float jointAngle() const;  // degrees

protected:
    b2Joint* build(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected) override;

private:
    friend void registerHostTypes(class TypeRegistry&);
    bool useMotor_ = false, useLimits_ = false;
    float motorSpeed_ = 0, maxMotorTorque_ = 10000, lowerAngle_ = 0, upperAngle_ = 359;
};

class DistanceJoint final : public Joint {
public:
    float distance() const { return distance_; }
    void setDistance(float d);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool on);
    void setEnableCollision(bool on);

protected:
    b2Joint* build(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected) override;

private:
    friend void registerHostTypes(class TypeRegistry&);
    float distance_ = 1;
    bool autoConfigureDistance_ = true, maxDistanceOnly_ = false;
};

}  // namespace sb
