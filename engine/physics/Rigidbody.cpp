/*
 * Answers reads of a body's state and records what game code asks of it. While a Bullet body
 * exists, velocity and pose come from it; otherwise they come from stored fields and the object's
 * transform. Forces, torques and moves are only stored here, for PhysicsWorld to take up through
 * friend access at its next step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace nova {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so one still registered must leave before its memory
    // goes.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::Reflect(Reflector& r) {
    r("mass", mass);
    r("drag", drag);
    r("angularDrag", angularDrag);
    r("useGravity", useGravity);
    r("isKinematic", isKinematic);
    // The reflector works on an int copy, so the result has to be copied back or a loaded value
    // would be lost.
    int c = static_cast<int>(constraints);
    r("constraints", c);
    constraints = static_cast<RigidbodyConstraints>(c);
    r("collisionDetectionMode", collisionDetectionMode);
    r("maxAngularVelocity", maxAngularVelocity);
    r("friction", friction);
    r("automaticCenterOfMass", automaticCenterOfMass);
    r("centerOfMass", centerOfMass);
}

Vec3 Rigidbody::Velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
    if (body_)
        body_->setLinearVelocity(ToBt(v));
    else
        velocity_ = v;
}

Vec3 Rigidbody::AngularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (body_)
        body_->setAngularVelocity(ToBt(w));
    else
        angularVelocity_ = w;
}

Vec3 Rigidbody::PointVelocity(const Vec3& worldPoint) const {
    // Spin adds speed across the arm from the centre of mass: spin (0,0,2) at arm (3,0,0) adds
    // (0,6,0).
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    automaticCenterOfMass = false;
    centerOfMass = local;
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    if (body_) return FromBt(body_->getWorldTransform().getOrigin());
    // Without a Bullet body, an automatic centre falls back to the object's origin.
    return GetTransform().TransformPoint(automaticCenterOfMass ? Vec3(0.0f) : centerOfMass);
}

Vec3 Rigidbody::Position() const {
    if (!body_) return GetTransform().Position();
    const btTransform& t = body_->getWorldTransform();
    // Bullet's origin is the centre of mass, so the rotated offset is taken off. Centre (0,5,0)
    // with offset (0,1,0) gives (0,4,0) unrotated. The applied offset is used because a newly set
    // centerOfMass has not reached the body yet.
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * appliedCenterOfMass_;
}

Quat Rigidbody::Rotation() const {
    if (!body_) return GetTransform().Rotation();
    return FromBt(body_->getWorldTransform().getRotation());
}

// A second call before the step replaces the first.
void Rigidbody::MovePosition(const Vec3& position) {
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = rotation;
}

// Modes are summed apart because the step scales them differently: with mass 2, a Force of 10 adds
// 5 dt to velocity, an Impulse adds 5.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pending_.force += force; break;
        case ForceMode::Acceleration: pending_.acceleration += force; break;
        case ForceMode::Impulse: pending_.impulse += force; break;
        case ForceMode::VelocityChange: pending_.velocityChange += force; break;
    }
}

// Turned to world space now, so later rotation does not redirect it.
void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
    AddForce(force, mode);
    // The arm is measured at the call: 10 along y, applied 2 along x from the centre, gives torque
    // (0,0,20).
    AddTorque(glm::cross(worldPosition - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pending_.torque += torque; break;
        case ForceMode::Acceleration: pending_.angularAcceleration += torque; break;
        case ForceMode::Impulse: pending_.angularImpulse += torque; break;
        case ForceMode::VelocityChange: pending_.angularVelocityChange += torque; break;
    }
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

}  // namespace nova
