/*
 * Builds and resizes a Bullet box through one chain, in which Key gives scaled full edges,
 * HalfExtents halves and clamps them and MarginFor sets the margin, so a resized box matches a
 * newly built one.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflector.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
constexpr float kMinimumHalfExtent = 1e-4f;

btVector3 HalfExtents(const Collider::ShapeKey& key) {
    return btVector3(std::max(key[0] * 0.5f, kMinimumHalfExtent), std::max(key[1] * 0.5f, kMinimumHalfExtent),
                     std::max(key[2] * 0.5f, kMinimumHalfExtent));
}

// Bullet rounds box corners by the margin; keep it well inside small boxes.
float MarginFor(const btVector3& half) { return std::min(0.04f, 0.2f * half[half.minAxis()]); }
}  // namespace

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r("size", size);
}

// The absolute values keep a mirrored (negative) scale from giving negative edges.
Collider::ShapeKey BoxCollider::Key(const Vec3& scale) const {
    return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z), 0.0f};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale, bool) {
    btVector3 half = HalfExtents(Key(scale));
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(MarginFor(half));
    return box;
}

bool BoxCollider::ResizeShape(btCollisionShape& shape, const Vec3& scale) {
    auto& box = static_cast<btBoxShape&>(shape);
    btVector3 half = HalfExtents(Key(scale));
    float margin = MarginFor(half);
    // Bullet's setMargin adjusts the stored dimensions to keep the old size, so the new ones are
    // set after it. They exclude the margin: a half extent of 0.5 with margin 0.04 is stored as
    // 0.46.
    box.setMargin(margin);
    box.setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
    return true;
}

}  // namespace nova
