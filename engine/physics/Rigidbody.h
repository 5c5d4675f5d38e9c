#pragma once
// A rigid body driven by the physics world. It moves its object: after each
// physics step the object's pose is the body's; setting the object's pose from
// game code teleports the body (velocity kept) at the next step.
//
// Each step, for a dynamic body:
//   v <- (v + (F / m + g) dt + J / m + dv) * (1 - drag dt)
//   w <- (w + I^-1 (T dt + L) + dw) * (1 - angularDrag dt), |w| clamped to maxAngularVelocity
// then contacts are solved and the pose integrated. Forces, torques, impulses
// and velocity changes accumulate until the next step and are then cleared.
// Bodies never sleep. The colliders on the object and its children (down to
// any nested body) make up its shape, mass distribution and inertia.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsObjectInfo.h"
#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace nova {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Editor-set and game-set values; read by the world at every step.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;  // rad/s
    // How much the body's surface grips what it slides along (see
    // Collider::friction); read when the body joins the world.
    float friction = 0.6f;
    // Centre of mass in the object's own frame. While automaticCenterOfMass is
    // true it is computed from the solid colliders; SetCenterOfMass turns that off.
    bool automaticCenterOfMass = true;
    Vec3 centerOfMass{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

    // Velocity of the centre of mass and angular velocity, world space.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    Vec3 PointVelocity(const Vec3& worldPoint) const;

    void SetCenterOfMass(const Vec3& local);
    Vec3 WorldCenterOfMass() const;
    // Diagonal of the inertia tensor about the centre of mass, body axes.
    Vec3 InertiaTensor() const { return inertia_; }

    // Pose of the object origin (the body's pose as the game reads it).
    Vec3 Position() const;
    Quat Rotation() const;

    // Moves the body at the next step. A kinematic body moves there with the
    // matching velocity (it pushes what it meets); a dynamic body is placed there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Colliders that make up the body (solid ones) and trigger volumes it carries.
    const std::vector<Collider*>& SolidColliders() const { return solids_; }
    const std::vector<Collider*>& TriggerColliders() const { return followers_; }
    bool InWorld() const { return world_ != nullptr; }

private:
    friend class PhysicsWorld;
    friend class PhysicsQueries;
    friend class ContactTracker;

    struct Accumulated {
        Vec3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
        Vec3 torque{0.0f}, angularAcceleration{0.0f}, angularImpulse{0.0f}, angularVelocityChange{0.0f};
        void Clear() { *this = Accumulated(); }
    };

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> solids_;
    std::vector<Collider*> followers_;
    PhysicsObjectInfo info_;
    Accumulated pending_;
    Vec3 velocity_{0.0f};           // kept while the body is out of the world
    Vec3 angularVelocity_{0.0f};
    Vec3 inertia_{1.0f};
    Vec3 appliedCenterOfMass_{0.0f};
    // The object pose written after the last step (or taken at registration);
    // a different pose before the next step means game code moved the object.
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_{1, 0, 0, 0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec3 movePosition_{0.0f};
    Quat moveRotation_{1, 0, 0, 0};
    // Values the Bullet body was last set up with.
    float appliedMass_ = -1.0f;
    bool appliedKinematic_ = false;
    RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
    bool appliedAutomaticCenter_ = true;
    Vec3 requestedCenterOfMass_{0.0f};
    int depth_ = 0;                 // hierarchy depth, parents are written first
    bool heldBySweep_ = false;      // see PhysicsWorld::SweepContinuousBodies
};

}  // namespace nova
