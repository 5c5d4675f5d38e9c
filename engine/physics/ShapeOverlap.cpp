#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace nova {
namespace {

// A sphere or capsule as its core segment (a point for a sphere) and radius.
struct Swept {
    btVector3 p0, p1;
    float radius;
};

Swept SweptOf(const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return {pose.getOrigin(), pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius()};
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    btVector3 half(0, 0, 0);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    return {pose * -half, pose * half, capsule.getRadius()};
}

// Squared distance between segments p0-p1 and q0-q1 (either may be a point).
float SegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    constexpr float kTiny = 1e-12f;
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = d1.dot(d2), denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// A point against the inner box grown by the margin.
bool PointTouchesBox(const btBoxShape& box, const btTransform& pose, const btVector3& point, float radius) {
    const btVector3 local = pose.invXform(point);
    const btVector3 h = box.getHalfExtentsWithoutMargin();
    const btVector3 outside(std::max(std::fabs(local.x()) - h.x(), 0.0f), std::max(std::fabs(local.y()) - h.y(), 0.0f),
                            std::max(std::fabs(local.z()) - h.z(), 0.0f));
    const float reach = radius + box.getMargin();
    return outside.length2() <= reach * reach;
}

// Separating axes of two sharp boxes; touching counts as overlapping.
bool BoxesOverlap(const btBoxShape& boxA, const btTransform& a, const btBoxShape& boxB, const btTransform& b) {
    const btVector3 ha = boxA.getHalfExtentsWithMargin(), hb = boxB.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    const btVector3 d = b.getOrigin() - a.getOrigin();
    auto apart = [&](const btVector3& axis) {
        float reachA = 0, reachB = 0;
        for (int i = 0; i < 3; ++i) {
            reachA += ha[i] * std::fabs(ra.getColumn(i).dot(axis));
            reachB += hb[i] * std::fabs(rb.getColumn(i).dot(axis));
        }
        return std::fabs(d.dot(axis)) > reachA + reachB;
    };
    for (int i = 0; i < 3; ++i)
        if (apart(ra.getColumn(i)) || apart(rb.getColumn(i))) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            btVector3 axis = ra.getColumn(i).cross(rb.getColumn(j));
            const float length = axis.length();
            if (length < 1e-6f) continue;  // parallel edges: the face axes decide
            if (apart(axis / length)) return false;
        }
    return true;
}

// A capsule against a box by the distance between their cores (segment and
// inner box), found by GJK: overlapping when it is within the two margins, or
// when the cores intersect. GJK's distance is good to about a tenth of a
// millimetre, so shapes that just touch (a beam's capsule drawn up to the ship
// its ray hit) count within a millimetre, as Bullet's own test counts them.
constexpr float kTouchTolerance = 1e-3f;

bool CoresWithinMargins(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                        const btTransform& poseB) {
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, results))
        return results.status == btGjkEpaSolver2::sResults::Penetrating;
    return results.distance <= a.getMargin() + b.getMargin() + kTouchTolerance;
}

}  // namespace

bool ShapeOverlap::Handles(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE;
}

ShapeOverlap::Result ShapeOverlap::Test(const btCollisionShape& a, const btTransform& poseA,
                                        const btCollisionShape& b, const btTransform& poseB) {
    if (!Handles(a) || !Handles(b)) return Result::Unknown;
    const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    bool overlapping = false;
    if (boxA && boxB) {
        overlapping = BoxesOverlap(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
    } else if (boxA || boxB) {
        const auto& box = static_cast<const btBoxShape&>(boxA ? a : b);
        const btTransform& boxPose = boxA ? poseA : poseB;
        const btCollisionShape& other = boxA ? b : a;
        const btTransform& otherPose = boxA ? poseB : poseA;
        if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            overlapping = PointTouchesBox(box, boxPose, otherPose.getOrigin(),
                                          static_cast<const btSphereShape&>(other).getRadius());
        else
            overlapping = CoresWithinMargins(box, boxPose, static_cast<const btConvexShape&>(other), otherPose);
    } else {
        const Swept sa = SweptOf(a, poseA), sb = SweptOf(b, poseB);
        const float reach = sa.radius + sb.radius;
        overlapping = SegmentDistance2(sa.p0, sa.p1, sb.p0, sb.p1) <= reach * reach;
    }
    return overlapping ? Result::Overlapping : Result::Apart;
}

}  // namespace nova
