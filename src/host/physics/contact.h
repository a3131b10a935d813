#pragma once
// What a contact handler is told. Pointers are valid for the duration of the call only.
#include "host/math.h"

namespace sb {

class Collider;
class Object;
class RigidBody;

struct Contact {
    Collider* collider = nullptr;     // the other collider
    Object* object = nullptr;         // its object
    RigidBody* rigidBody = nullptr;   // its rigid body, if it has one
    Collider* ownCollider = nullptr;  // the collider of the receiving side
    bool isTrigger = false;
    int pointCount = 0;               // world contact points (none for triggers)
    Vec2 points[2];
    Vec2 normal;                      // from the receiving side towards the other
    // Linear velocities of both bodies as they were when the contact began, before the
    // solver resolved it (a stay carries them too): impact tests read these.
    Vec2 velocity, otherVelocity;
    // The receiving body's angular velocity then, in degrees per second: a swing that the
    // contact itself stops still counts as a swing.
    float angularVelocity = 0;
    Vec2 relativeVelocity() const { return velocity - otherVelocity; }
};

}  // namespace sb
