#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody
// on its object or above it; without one it is static. Solid colliders of a
// body form its compound shape; trigger colliders are volumes that report
// overlaps (TriggerHandler) and never block anything.
//
// Fields may be changed at any time: the world picks up a new size, centre,
// trigger flag, layer or pose (and the object's scale) at the next step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsObjectInfo.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace nova {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.0f};  // offset in the object's own frame (scaled with it)
    // How much the surface grips what slides along it, for a collider without
    // a body (bodies grip 0.6): a pair rubs with the geometric mean of its two
    // values, so 0 makes a surface that deflects without turning a ship.
    // Read when the collider joins the world.
    float friction = 0.6f;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

    // The body this collider belongs to (null for static colliders).
    Rigidbody* AttachedRigidbody() const { return body_; }
    bool InWorld() const { return world_ != nullptr; }
    // World-space bounding box of the collider's shape.
    Bounds GetBounds() const;
    // The point of the world bounding box nearest to p (p itself when inside).
    Vec3 ClosestPointOnBounds(const Vec3& p) const { return GetBounds().ClosestPoint(p); }

    // The layer and trigger flag as the world last took them, and the shape it built.
    int PhysicsLayer() const { return appliedLayer_; }
    bool PhysicsTrigger() const { return appliedTrigger_; }
    const btCollisionShape* Shape() const { return shape_.get(); }

    // Dimensions of the shape at a given object scale, to notice changes.
    using ShapeKey = std::array<float, 4>;

protected:
    virtual ShapeKey Key(const Vec3& scale) const = 0;
    // A new shape for the current fields, or null when there is nothing to
    // collide with (logged). forBody: the shape becomes part of a body.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) = 0;
    // Resizes the shape in place; false when it has to be rebuilt.
    virtual bool ResizeShape(btCollisionShape& /*shape*/, const Vec3& /*scale*/) { return false; }
    PhysicsWorld* World() const { return world_; }

private:
    friend class PhysicsWorld;
    friend class PhysicsQueries;
    friend class ContactTracker;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object (static colliders and triggers)
    PhysicsObjectInfo info_;
    std::uint32_t id_ = 0;                       // registration order, for stable event order
    int childIndex_ = -1;                        // index in the body's compound shape
    int appliedLayer_ = -1;
    bool appliedTrigger_ = false;
    ShapeKey appliedKey_{};
    // Pose the Bullet side was last given: for own objects the world pose, for
    // parts of a body the pose relative to the body's object.
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_{1, 0, 0, 0};
    Vec3 syncedScale_{1.0f};
    // What the pose above was worked out from: the transform's world version
    // and the centre, so a collider that did not move costs no pose maths.
    std::uint32_t poseVersion_ = 0;
    Vec3 poseCenter_{0.0f};
    bool poseKnown_ = false;
};

}  // namespace nova
