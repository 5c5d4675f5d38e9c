#pragma once
// Position, rotation and scale of a scene object relative to its parent, and
// the ordered list of its children.
//
// The world pose is kept once computed: position, rotation, lossy scale and
// the local-to-world matrix are worked out on first use after a change of this
// transform's local pose or parent, or of any ancestor's, and then read back
// as they are. The values are exactly those of computing them afresh.
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace nova {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }

    // Local pose.
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        LocalPoseChanged();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = nova::Rotation::Normalized(q);
        LocalPoseChanged();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        LocalPoseChanged();
    }
    Vec3 LocalEulerAngles() const { return nova::Rotation::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) {
        localRotation_ = nova::Rotation::Euler(e);
        LocalPoseChanged();
    }

    // World pose.
    Vec3 Position() const {
        if (!worldValid_) UpdateWorld();
        return worldPosition_;
    }
    Quat Rotation() const {
        if (!turnValid_) UpdateTurn();
        return worldRotation_;
    }
    Vec3 LossyScale() const {
        if (!turnValid_) UpdateTurn();
        return worldScale_;
    }
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 EulerAngles() const { return nova::Rotation::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(nova::Rotation::Euler(e)); }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    // Changes whenever the world pose may have changed since it was last read
    // (this transform's local pose, its parent or an ancestor's pose): code
    // that keeps something built from the world pose compares it to know
    // whether to build again.
    std::uint32_t WorldVersion() const { return worldVersion_; }

    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 TransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Axis::Up);

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Keeps the world pose unless worldPositionStays is false. A parent that is
    // this transform or one of its descendants is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // Changes whenever a direct child's local pose is set or the children are
    // added, removed or reordered (for code that keeps something built from them).
    std::uint32_t ChildrenVersion() const { return childrenVersion_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    // Path of names below this transform ("A/B/C"); finds inactive objects too.
    Transform* Find(std::string_view path) const;
    // Depth-first search by name below this transform (not itself).
    Transform* FindRecursive(std::string_view name) const;

private:
    friend class Engine;
    // Works out the world position (and the rotation and scale if needed).
    void UpdateWorld() const;
    // Works out the world rotation and scale only: a parent's are needed for
    // each child's pose, its position only when asked for.
    void UpdateTurn() const;
    // Drops the kept world pose here and below. A transform that keeps any of
    // its world pose keeps its parent's rotation and scale, so a transform
    // keeping none has none kept below it either and the walk stops there.
    void InvalidateWorld();
    void LocalPoseChanged() {
        InvalidateWorld();
        if (parent_) ++parent_->childrenVersion_;
    }

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    std::uint32_t childrenVersion_ = 0;
    std::uint32_t worldVersion_ = 0;
    mutable bool worldValid_ = false;  // position, rotation and scale
    mutable bool turnValid_ = false;   // rotation and scale
    mutable bool matrixValid_ = false;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1.0f};
    mutable Mat4 localToWorld_{1.0f};
};

}  // namespace nova
