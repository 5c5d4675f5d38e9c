/*
 * Keeps each transform's local pose as the source of truth and derives the world pose from it and
 * the ancestors on demand. World setters convert their argument into the parent's space, store it
 * locally and then drop the kept values here and below, which also raises the version counters.
 * Reparenting relies on the same path: it reads the world pose, relinks, and writes the pose back
 * through the setters. Transforms without a parent have their order kept by the engine, if there
 * is one.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace nova {

void Transform::UpdateTurn() const {
    if (!parent_) {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        // Asking the parent through its getters makes its own turn valid too. InvalidateWorld
        // relies on this when it stops early.
        worldRotation_ = nova::Rotation::Normalized(parent_->Rotation() * localRotation_);
        worldScale_ = parent_->LossyScale() * localScale_;
    }
    turnValid_ = true;
}

void Transform::UpdateWorld() const {
    if (!turnValid_) UpdateTurn();
    // TransformPoint walks the local poses, so the parent's kept position is neither used nor
    // filled in.
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    worldValid_ = true;
}

void Transform::InvalidateWorld() {
    // Several changes with no read in between therefore raise the version only once.
    if (!worldValid_ && !turnValid_ && !matrixValid_) return;
    worldValid_ = turnValid_ = matrixValid_ = false;
    ++worldVersion_;
    for (Transform* c : children_) c->InvalidateWorld();
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    LocalPoseChanged();
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent times local, so local is the parent's inverse times the world
    // rotation.
    localRotation_ = parent_ ? nova::Rotation::Normalized(glm::inverse(parent_->Rotation()) * q) : nova::Rotation::Normalized(q);
    LocalPoseChanged();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // The order of the two doesn't matter: each depends on the parent's pose, not on the other.
    SetPosition(p);
    SetRotation(q);
}

Mat4 Transform::LocalToWorldMatrix() const {
    if (matrixValid_) return localToWorld_;
    // Applied right to left: scale, then rotation, then translation, as in TransformPoint.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    matrixValid_ = true;
    return localToWorld_;
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& p) const {
    // Each level's local pose in turn, up to the root (the same arithmetic as
    // asking each parent in turn, without the calls).
    Vec3 v = p;
    for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * (t->localScale_ * v) + t->localPosition_;
    return v;
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    // Undoes the outermost level first, then this one. With position x 10, scale 2 and no rotation
    // or parent, x 14 becomes (14 - 10) / 2 = 2. An axis with zero scale gives 0 instead of
    // dividing by it.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vec3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

Vec3 Transform::TransformVector(const Vec3& v) const {
    Vec3 w = v;
    // As TransformPoint but without the positions, so the result is scaled and turned, not moved.
    for (const Transform* t = this; t; t = t->parent_) w = t->localRotation_ * (t->localScale_ * w);
    return w;
}

void Transform::Translate(const Vec3& delta, Space space) {
    // A Self delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = nova::Rotation::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        localRotation_ = nova::Rotation::Normalized(localRotation_ * r);
        LocalPoseChanged();
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 d = worldTarget - Position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (Vector::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(nova::Rotation::LookRotation(d, worldUp));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    // Refusing this keeps the hierarchy free of cycles, which would make every walk up to the root
    // endless.
    if (parent && parent->IsChildOf(*this)) return false;
    Engine* engine = Engine::TryGet();
    // Read before relinking, while the old parent still defines the world pose and the active
    // state.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = owner_.ActiveInHierarchy();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        ++parent_->childrenVersion_;
    } else if (engine) {
        engine->RemoveRoot(&owner_);
    }
    parent_ = parent;
    // The reads above left values kept under the old parent; they must go before anything reads
    // the pose again.
    InvalidateWorld();
    owner_.RefreshActiveInHierarchy();
    if (parent_) {
        parent_->children_.push_back(this);
        ++parent_->childrenVersion_;
    }
    else if (engine)
        engine->AddRoot(&owner_);

    if (worldPositionStays) {
        // Without this step the local pose is kept and the object lands wherever the new parent
        // puts it.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.0f);
        auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : a; };
        // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is 0 no
        // local value can restore it, so the world value is stored as it is.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        LocalPoseChanged();
    }
    if (engine && wasActive != owner_.ActiveInHierarchy()) engine->OnHierarchyActiveChanged(owner_);
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (!parent_) {
        Engine* engine = Engine::TryGet();
        // A root without a running engine has no list to be found in and reports 0.
        return engine ? engine->RootIndex(&owner_) : 0;
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Engine* engine = Engine::TryGet()) engine->SetRootIndex(&owner_, index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, so the size leaves out this transform: among 4 children the highest
    // index is 3, which inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    ++parent_->childrenVersion_;
}

// Any index past the end would do; the clamp brings it down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" finds the same as "A/B", and an empty path returns
        // this transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->owner_.Name() == part) {
                next = c;
                // The first sibling with the name wins; if the rest of the path fails below it,
                // others of that name aren't tried.
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindRecursive(std::string_view name) const {
    // All direct children are tested before going deeper, so a direct child wins over a deeper
    // match under an earlier sibling.
    for (Transform* c : children_)
        if (c->owner_.Name() == name) return c;
    for (Transform* c : children_)
        if (Transform* found = c->FindRecursive(name)) return found;
    return nullptr;
}

}  // namespace nova
