#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObjectInfo.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace nova {
namespace {

constexpr float kFarthest = 1e6f;
// A ray origin this deep inside a shape counts as starting inside it.
constexpr float kInsideDepth = 1e-4f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct QueryFilter {
    std::uint32_t mask;
    bool triggers;
    const Rigidbody* ignore;

    bool Object(const btCollisionObject* o) const {
        auto* info = o ? static_cast<const PhysicsObjectInfo*>(o->getUserPointer()) : nullptr;
        if (!info) return false;
        if (ignore && info->body == ignore) return false;
        if (info->trigger && !triggers) return false;
        return (info->layerBits & mask) != 0;
    }
    bool Accepts(const Collider& c) const {
        if (!PhysicsWorld::IsLive(c)) return false;
        int layer = c.PhysicsLayer();
        if (layer < 0 || !((mask >> layer) & 1u)) return false;
        if (c.PhysicsTrigger() && !triggers) return false;
        return !(ignore && c.AttachedRigidbody() == ignore);
    }
};

// Remembers, for one query, which colliders contain its starting point or sphere.
class StartOverlaps {
public:
    StartOverlaps(const Vec3& center, float radius) : center_(center), radius_(radius) {}
    bool Test(const Collider& c) {
        for (int i = 0; i < n_; ++i)
            if (who_[static_cast<std::size_t>(i)] == &c) return result_[static_cast<std::size_t>(i)];
        bool r = PhysicsQueries::SphereTouches(c, center_, radius_);
        if (n_ < static_cast<int>(who_.size())) {
            who_[static_cast<std::size_t>(n_)] = &c;
            result_[static_cast<std::size_t>(n_)] = r;
            ++n_;
        }
        return r;
    }

private:
    Vec3 center_;
    float radius_;
    std::array<const Collider*, 16> who_{};
    std::array<bool, 16> result_{};
    int n_ = 0;
};

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, float length,
                std::vector<RaycastHit>* all)
        : filter_(f), from_(from), to_(to), length_(length), all_(all), start_(FromBt(from), -kInsideDepth) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c || !filter_.Accepts(*c) || start_.Test(*c)) return m_closestHitFraction;
        RaycastHit h;
        h.collider = c;
        h.rigidbody = c->AttachedRigidbody();
        h.distance = r.m_hitFraction * length_;
        h.point = FromBt(from_.lerp(to_, r.m_hitFraction));
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = Vector::Normalized(FromBt(n));
        m_collisionObject = r.m_collisionObject;
        if (all_) {
            // One hit per collider (a mesh reports every triangle): keep the nearest.
            for (RaycastHit& e : *all_)
                if (e.collider == c) {
                    if (h.distance < e.distance) e = h;
                    return m_closestHitFraction;
                }
            all_->push_back(h);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            best = h;
        }
        return m_closestHitFraction;
    }

    RaycastHit best;

private:
    const QueryFilter& filter_;
    btVector3 from_, to_;
    float length_;
    std::vector<RaycastHit>* all_;
    StartOverlaps start_;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const QueryFilter& f, const Vec3& start, float radius, float length)
        : filter_(f), length_(length), start_(start, radius) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c || !filter_.Accepts(*c) || start_.Test(*c)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best.collider = c;
        best.rigidbody = c->AttachedRigidbody();
        best.distance = r.m_hitFraction * length_;
        best.point = FromBt(r.m_hitPointLocal);  // Bullet reports it in world space
        best.normal = Vector::Normalized(FromBt(n));
        fraction = r.m_hitFraction;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }

    RaycastHit best;
    float fraction = 1.0f;
    bool found = false;

private:
    const QueryFilter& filter_;
    float length_;
    StartOverlaps start_;
};

class OverlapCallback final : public btBroadphaseAabbCallback {
public:
    OverlapCallback(const QueryFilter& f, const Vec3& center, float radius, std::vector<Collider*>& out)
        : filter_(f), center_(center), radius_(radius), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.Object(o)) return true;
        auto* info = static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
        if (info->kind == PhysicsObjectInfo::Kind::Collider) {
            Test(*info->collider);
        } else if (o->getCollisionShape()->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                if (auto* c = static_cast<Collider*>(compound->getChildShape(i)->getUserPointer())) Test(*c);
        }
        return true;
    }

private:
    void Test(Collider& c) {
        if (filter_.Accepts(c) && PhysicsQueries::SphereTouches(c, center_, radius_)) out_.push_back(&c);
    }
    const QueryFilter& filter_;
    Vec3 center_;
    float radius_;
    std::vector<Collider*>& out_;
};

// Closest point of triangle abc to p.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = va + vb + vc;
    if (!(std::fabs(denom) > 0)) return a;
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

class TriangleTouch final : public btTriangleCallback {
public:
    TriangleTouch(const btVector3& center, float radius) : center_(center), radius2_(radius * radius) {}
    void processTriangle(btVector3* t, int, int) override {
        if (touched) return;
        if ((ClosestOnTriangle(center_, t[0], t[1], t[2]) - center_).length2() <= radius2_) touched = true;
    }
    bool touched = false;

private:
    btVector3 center_;
    float radius2_;
};

}  // namespace

// ---------------------------------------------------------------- shapes

float PhysicsQueries::InnerRadius(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: return static_cast<const btCapsuleShape&>(shape).getRadius();
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return h[h.minAxis()];
        }
        default: {
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 h = (hi - lo) * 0.5f;
            return std::max(0.0f, h[h.minAxis()]);
        }
    }
}

bool PhysicsQueries::SphereTouches(const Collider& collider, const Vec3& center, float radius) {
    const btCollisionShape* shape = collider.Shape();
    if (!shape) return false;
    const btTransform world = PhysicsWorld::ShapeWorldTransform(collider);
    const btVector3 local = world.invXform(ToBt(center));
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return local.length() - static_cast<const btSphereShape*>(shape)->getRadius() <= radius;
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btVector3 q(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                        std::clamp(local.z(), -half.z(), half.z()));
            float outside = (local - q).length();
            float signedDistance = outside;
            if (!(outside > 0))
                signedDistance = -std::min({half.x() - std::fabs(local.x()), half.y() - std::fabs(local.y()),
                                            half.z() - std::fabs(local.z())});
            return signedDistance <= radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            int up = capsule->getUpAxis();
            float hh = capsule->getHalfHeight();
            btVector3 axisPoint(0, 0, 0);
            axisPoint[up] = std::clamp(local[up], -hh, hh);
            return (local - axisPoint).length() - capsule->getRadius() <= radius;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            if (radius < 0) return false;  // a surface has no inside
            btVector3 r(radius, radius, radius);
            TriangleTouch touch(local, radius);
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&touch, local - r, local + r);
            return touch.touched;
        }
        default:
            break;
    }
    if (shape->isConvex()) {
        float probeRadius = std::max(radius, 1e-3f);
        btSphereShape probe(probeRadius);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver penetration;
        btGjkPairDetector gjk(&probe, static_cast<const btConvexShape*>(shape), &simplex, &penetration);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(center));
        input.m_transformB = world;
        btPointCollector out;
        gjk.getClosestPoints(input, out, nullptr);
        if (out.m_hasResult) return out.m_distance + probeRadius <= radius;
    }
    btVector3 lo, hi;
    shape->getAabb(world, lo, hi);
    Bounds b{FromBt(lo), FromBt(hi)};
    return glm::length(b.ClosestPoint(center) - center) <= radius;
}

// ---------------------------------------------------------------- queries

bool PhysicsQueries::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                             std::uint32_t mask, QueryTriggers triggers, const Rigidbody* ignore) const {
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return false;
    float distance = std::min(maxDistance, kFarthest);
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * distance);
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, ignore};
    RayCallback cb(filter, from, to, distance, nullptr);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

int PhysicsQueries::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                               std::vector<RaycastHit>& hits, std::uint32_t mask, QueryTriggers triggers,
                               const Rigidbody* ignore) const {
    hits.clear();
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return 0;
    float distance = std::min(maxDistance, kFarthest);
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * distance);
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, ignore};
    RayCallback cb(filter, from, to, distance, &hits);
    world_.rayTest(from, to, cb);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool PhysicsQueries::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                RaycastHit& hit, std::uint32_t mask, QueryTriggers triggers,
                                const Rigidbody* ignore) const {
    if (!(radius > 0)) return Raycast(origin, direction, maxDistance, hit, mask, triggers, ignore);
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction) || !std::isfinite(radius))
        return false;
    float distance = std::min(maxDistance, kFarthest);
    Vec3 end = origin + direction / len * distance;
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, ignore};
    SweepCallback cb(filter, origin, radius, distance);
    btSphereShape sphere(radius);
    world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                           btTransform(btQuaternion::getIdentity(), ToBt(end)), cb);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

int PhysicsQueries::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                  std::uint32_t mask, QueryTriggers triggers, const Rigidbody* ignore) const {
    results.clear();
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, ignore};
    OverlapCallback cb(filter, center, radius, results);
    btVector3 r(radius, radius, radius);
    world_.getBroadphase()->aabbTest(ToBt(center) - r, ToBt(center) + r, cb);
    return static_cast<int>(results.size());
}

bool PhysicsQueries::SweepCollider(const Collider& mover, const Vec3& from, const Vec3& to, float radius,
                                   float& fraction) const {
    PhysicsWorld* world = mover.World();
    if (!world || !(radius > 0)) return false;
    float length = glm::length(to - from);
    if (!(length > 0)) return false;
    QueryFilter filter{world->CollisionMatrix().Row(mover.PhysicsLayer()), true, mover.AttachedRigidbody()};
    SweepCallback cb(filter, from, radius, length);
    btSphereShape sphere(radius);
    world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                           btTransform(btQuaternion::getIdentity(), ToBt(to)), cb);
    if (!cb.found) return false;
    fraction = cb.fraction;
    return true;
}

}  // namespace nova
