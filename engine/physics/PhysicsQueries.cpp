/*
 * Answers rays, sphere casts, sphere overlaps and collider sweeps against the Bullet world. Each
 * query builds a QueryFilter that refuses whole objects first and then single colliders. Raycast
 * and SphereCast walk a cached short list of objects when it is usable and Bullet's broadphase
 * otherwise; the other queries go straight to Bullet. Sphere sweeps hold back the shapes with an
 * exact formula and finish them in SweepDeferred, after Bullet's own part, against one shared
 * nearest fraction. Rays and sweeps leave out the colliders that already hold their start, which
 * StartOverlaps remembers.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsObjectInfo.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriangleGrid.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace nova {
namespace {

// A query's box grown by a centimetre: an object whose box misses it cannot
// be met, so the exact tests are skipped for it (the slack leaves every case
// near the edge to them). Grown once per query, then checked against every
// listed object (inlined: a million times a race).
struct QueryBox {
    btVector3 lo, hi;
    QueryBox(const btVector3& boxLo, const btVector3& boxHi) {
        constexpr btScalar kSlack = 0.01f;
        const btVector3 slack(kSlack, kSlack, kSlack);
        lo = boxLo - slack;
        hi = boxHi + slack;
    }
    // The comparisons are strict, so boxes that share just a face still count as meeting and go on
    // to the exact test.
    [[gnu::always_inline]] bool Misses(const btVector3& lo1, const btVector3& hi1) const {
        return lo.x() > hi1.x() || lo1.x() > hi.x() || lo.y() > hi1.y() || lo1.y() > hi.y() || lo.z() > hi1.z() ||
               lo1.z() > hi.z();
    }
};

// Whether a pose leaves every point where it is.
bool IsIdentity(const btTransform& t) {
    // Compares exactly, without tolerance: a pose turned by the smallest angle answers false and
    // takes the general path through its inverse. A loose test would run rays against a mesh that
    // stands slightly elsewhere.
    const btMatrix3x3& b = t.getBasis();
    const btVector3& o = t.getOrigin();
    return o.x() == 0 && o.y() == 0 && o.z() == 0 && b[0].x() == 1 && b[1].y() == 1 && b[2].z() == 1 &&
           b[0].y() == 0 && b[0].z() == 0 && b[1].x() == 0 && b[1].z() == 0 && b[2].x() == 0 && b[2].y() == 0;
}

// Longest path of a ray or sphere cast. An infinite maxDistance is cut to this, which keeps the
// end point finite; otherwise a zero component of the direction times infinity would give NaN.
constexpr float kFarthest = 1e6f;
// A ray origin this deep inside a shape counts as starting inside it.
constexpr float kInsideDepth = 1e-4f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Works in two stages because one body can carry colliders on several layers. A body with
// colliders on layers 2 and 5 passes Object for a mask of layer 5, and Accepts then turns down its
// collider on layer 2. The callbacks hold the filter by reference, so it must outlive them.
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
        // A negative layer is refused before the shift, as shifting by a negative count is
        // undefined.
        if (layer < 0 || !((mask >> layer) & 1u)) return false;
        if (c.PhysicsTrigger() && !triggers) return false;
        return !(ignore && c.AttachedRigidbody() == ignore);
    }
};

// Remembers, for one query, which colliders contain its starting point or sphere.
class StartOverlaps {
public:
    StartOverlaps(const Vec3& center, float radius) : center_(center), radius_(radius) {}
    // Center and radius are fixed for the object's life, so the collider's address is enough as a
    // key. A mesh may report many triangles, and this spares repeating the overlap test for each.
    // Once 16 colliders are stored, further ones are tested anew at each call, with the same
    // answer.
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
    // Only the first n_ are read (not cleared: every query builds one).
    std::array<const Collider*, 16> who_;
    std::array<bool, 16> result_;
    int n_ = 0;
};

// For a compound Bullet puts the child's index in m_triangleIndex, which ColliderOf needs to find
// the collider; for a mesh the field holds the triangle. -1 stands for an object with a single
// shape.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Has two modes. With all_ null it keeps the nearest hit and lowers m_closestHitFraction, so
// Bullet can skip what lies farther. With a list it leaves the fraction alone, because a lower one
// would make Bullet drop the farther hits the list needs.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    // The start is tested with a negative radius, so a collider is left out only when the origin
    // lies at least kInsideDepth inside it. An origin 0.00005 under a sphere's surface has a
    // signed distance of -0.00005, which is above -0.0001, so that sphere can still be hit.
    RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, float length,
                std::vector<RaycastHit>* all)
        : filter_(f), from_(from), to_(to), length_(length), all_(all), start_(FromBt(from), -kInsideDepth) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // A refused hit returns the fraction unchanged, so it cannot hide an accepted collider
        // behind it.
        if (!c || !filter_.Accepts(*c) || start_.Test(*c)) return m_closestHitFraction;
        RaycastHit h;
        h.collider = c;
        h.rigidbody = c->AttachedRigidbody();
        h.distance = r.m_hitFraction * length_;
        h.point = FromBt(from_.lerp(to_, r.m_hitFraction));
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = Vector::Normalized(FromBt(n));
        // hasHit tests this pointer, so it is set only after the collider has passed the filters.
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

// First contact of a sphere (radius r) moving from s along the unit direction
// d, up to distance t, with basic shapes in their own frame. Each test keeps
// the earliest contact: its distance, the touched point and the normal there.
struct RaySweep {
    // d must have unit length: Ball takes the leading term of its quadratic as 1, and t is read as
    // a distance.
    btVector3 s, d;
    float r;
    // Both limit and result: it starts as the farthest distance allowed, and Take lowers it. The
    // tests refuse a contact at t or beyond, so shapes may come in any order, and on a tie the
    // first one stays.
    float t;
    bool hit = false;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};

    void Take(float at, const btVector3& p, const btVector3& n) {
        hit = true;
        t = at;
        point = p;
        normal = n;
    }
    // A segment thickened by `radius` (r plus the shape's own rounding).
    void Segment(const btVector3& p0, const btVector3& p1, float radius, float shapeRadius) {
        // Taking away the parts along e leaves a circle in the plane across the segment, and the
        // smaller root of the quadratic is the entry. Starting 5 above the segment and moving
        // straight down with radius 1 gives a = 1, b = -10, c = 24, disc = 4 and at = (10 - 2) / 2
        // = 4.
        btVector3 e = p1 - p0;
        float len = e.length();
        if (!(len > 1e-9f)) return;
        e /= len;
        btVector3 m = s - p0;
        btVector3 dp = d - e * d.dot(e), mp = m - e * m.dot(e);
        float a = dp.dot(dp), b = 2 * mp.dot(dp), c = mp.dot(mp) - radius * radius;
        if (a < 1e-12f || c <= 0) return;  // parallel, or starting inside the cylinder
        float disc = b * b - 4 * a * c;
        if (disc < 0) return;
        float at = (-b - std::sqrt(disc)) / (2 * a);
        if (at < 0 || at >= t) return;
        float along = (m + d * at).dot(e);
        // The cylinder is open at its ends. Callers add a Ball at each end to catch contacts
        // beyond them.
        if (along < 0 || along > len) return;
        btVector3 q = p0 + e * along;
        // The centre is then radius away from q, so n has unit length. The touched point lies only
        // shapeRadius out: for a capsule of 0.5 and a sphere of 0.2, radius is 0.7 and the point
        // is 0.5 from the axis.
        btVector3 n = (s + d * at - q) / radius;
        Take(at, q + n * shapeRadius, n);
    }
    void Ball(const btVector3& p, float radius, float shapeRadius) {
        // The same quadratic with half the linear term. From 5 away, straight at a total radius of
        // 1, b = -5, c = 24, disc = 1 and at = 5 - 1 = 4. A start inside (c <= 0) or a path
        // leading away (b > 0) gives no contact.
        btVector3 m = s - p;
        float b = m.dot(d), c = m.dot(m) - radius * radius;
        if (c <= 0 || b > 0) return;
        float disc = b * b - c;
        if (disc < 0) return;
        float at = -b - std::sqrt(disc);
        if (at < 0 || at >= t) return;
        btVector3 n = (s + d * at - p) / radius;
        Take(at, p + n * shapeRadius, n);
    }
    void Triangle(const btVector3* v) {
        btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
        float area = n.length();
        // The negated comparison refuses a NaN area as well as a collapsed triangle, before the
        // division.
        if (!(area > 1e-12f)) return;
        n /= area;
        const btVector3 wound = n;  // follows the winding, for the inside test
        float dist = (s - v[0]).dot(n);
        // Turns the normal toward the start, so a triangle can be met from both sides and the
        // reported normal faces the mover.
        if (dist < 0) {
            n = -n;
            dist = -dist;
        }
        // Approach to the plane per unit of path: 1 head-on, 0 along the plane, negative when
        // leading away. With dist 5, r 1 and approach 1, the face is reached at 4.
        float approach = -d.dot(n);
        // The distance to the plane changes linearly along the path: a path that
        // stays farther than r from the plane cannot touch the triangle.
        if (dist >= r && dist - approach * t >= r) return;
        // A start nearer to the plane than r that does not touch the triangle lies beside it, so
        // an edge or corner is met before the face and the tests below suffice.
        if (dist >= r && approach > 1e-9f) {
            float at = (dist - r) / approach;
            // Every point within r of the triangle lies within r of its plane:
            // nothing is reached before the plane's offset is.
            if (at >= t) return;
            {
                btVector3 q = s + d * at - n * r;
                bool inside = true;
                // The cross products follow the winding, so they are measured against wound; n may
                // have been flipped, and inner points would then fail. The small negative bound
                // keeps a point on an edge shared by two triangles from slipping between them.
                for (int e = 0; e < 3 && inside; ++e)
                    inside = (v[(e + 1) % 3] - v[e]).cross(q - v[e]).dot(wound) >= -1e-7f;
                if (inside) {
                    Take(at, q, n);
                    return;  // the face is reached before its edges
                }
            }
        }
        for (int e = 0; e < 3; ++e) Segment(v[e], v[(e + 1) % 3], r, 0);
        for (int e = 0; e < 3; ++e) Ball(v[e], r, 0);
    }
    // A box of half extents h: its faces grown by r, then its rounded edges and corners.
    void Box(const btVector3& h) {
        // Clips the path against three slabs of half width h + r; axis is the one entered last.
        // With h = (1, 1, 1), r = 0.5 and a path straight down from (0, 5, 0), the y slab is
        // entered at 3.5, p is (0, 1.5, 0) and the touched point is (0, 1, 0).
        float enter = 0, leave = t;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            float e = h[i] + r;
            // A path parallel to the slab would divide by almost zero below. It either stays
            // within the slab or misses the box.
            if (std::fabs(d[i]) < 1e-12f) {
                if (s[i] < -e || s[i] > e) return;
                continue;
            }
            float t0 = (-e - s[i]) / d[i], t1 = (e - s[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            leave = std::min(leave, t1);
            if (enter > leave) return;
        }
        if (axis < 0 || enter >= t) return;  // starts inside, or too far
        btVector3 p = s + d * enter;
        // The grown box has square corners while the true swept shape has rounded ones, so
        // entering it is a contact only where the other two coordinates lie over the flat face.
        int outside = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis && std::fabs(p[i]) > h[i]) ++outside;
        if (outside == 0) {
            btVector3 n(0, 0, 0);
            n[axis] = p[axis] > 0 ? 1.0f : -1.0f;
            Take(enter, p - n * r, n);
            return;
        }
        // The path has entered beside a flat face, so only the 12 rounded edges and 8 corners can
        // still be met. k is the edge's direction; sa and sb pick one of its four places.
        for (int k = 0; k < 3; ++k) {
            int a = (k + 1) % 3, b = (k + 2) % 3;
            for (int sa = -1; sa <= 1; sa += 2)
                for (int sb = -1; sb <= 1; sb += 2) {
                    btVector3 p0(0, 0, 0), p1(0, 0, 0);
                    p0[a] = p1[a] = sa * h[a];
                    p0[b] = p1[b] = sb * h[b];
                    p0[k] = -h[k];
                    p1[k] = h[k];
                    Segment(p0, p1, r, 0);
                }
        }
        // The bits of c choose the signs: c = 5 is the corner (+x, -y, +z).
        for (int c = 0; c < 8; ++c)
            Ball(btVector3((c & 1) ? h.x() : -h.x(), (c & 2) ? h.y() : -h.y(), (c & 4) ? h.z() : -h.z()), r, 0);
    }
};

// Holds the sweep by reference, so each triangle is tested against the distance left by those
// before it.
class MeshSweep final : public btTriangleCallback {
public:
    explicit MeshSweep(RaySweep& sweep) : sweep_(sweep) {}
    void processTriangle(btVector3* v, int, int) override { sweep_.Triangle(v); }

private:
    RaySweep& sweep_;
};

// Sweeps a sphere against one collider in the collider's frame; false when the
// shape is not one of the kinds handled here.
bool SweepShape(const Collider& c, const Vec3& start, const Vec3& direction, float radius, RaySweep& out) {
    // The shape must not be null; SweepDeferred checks this before calling.
    const btCollisionShape* shape = c.Shape();
    const btTransform world = PhysicsWorld::ShapeWorldTransform(c);
    // The copy takes over the limit t, so a shape beyond the nearest hit so far reports nothing.
    // The pose must be free of scale: only then is the transposed basis its inverse and t the same
    // length in both frames.
    RaySweep local = out;
    local.s = world.invXform(ToBt(start));
    local.d = world.getBasis().transpose() * ToBt(direction);
    local.r = radius;
    local.hit = false;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            float R = static_cast<const btSphereShape*>(shape)->getRadius();
            local.Ball(btVector3(0, 0, 0), R + radius, R);
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            float R = capsule->getRadius();
            btVector3 top(0, 0, 0), bottom(0, 0, 0);
            // A capsule is a cylinder around its inner segment plus a ball at each end;
            // getHalfHeight leaves the caps out.
            top[capsule->getUpAxis()] = capsule->getHalfHeight();
            bottom[capsule->getUpAxis()] = -capsule->getHalfHeight();
            local.Segment(bottom, top, R + radius, R);
            local.Ball(top, R + radius, R);
            local.Ball(bottom, R + radius, R);
            break;
        }
        case BOX_SHAPE_PROXYTYPE:
            local.Box(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
            break;
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            // Asks for the triangles around the whole path. Without growing the box by the radius,
            // a triangle beside the path but within the sphere's reach would be missed.
            btVector3 lo = local.s, hi = local.s, end = local.s + local.d * local.t;
            lo.setMin(end);
            hi.setMax(end);
            btVector3 r(radius, radius, radius);
            MeshSweep mesh(local);
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&mesh, lo - r, hi + r);
            break;
        }
        default:
            return false;
    }
    // On a miss out stays as it was, yet the result is true: it says that the kind of shape is
    // handled, not that it was met.
    if (local.hit) {
        out.hit = true;
        out.t = local.t;
        out.point = world * local.point;
        out.normal = world.getBasis() * local.normal;
    }
    return true;
}

// Must name the same kinds as the switch in SweepShape. A kind listed only here would be held back
// from Bullet and then skipped by SweepDeferred, so no sweep would meet it.
bool HandledShape(int type) {
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE ||
           type == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// Each child of a compound must qualify, because an object goes as a whole to Bullet or to
// SweepDeferred. A compound nested inside another is not a handled kind.
bool SweptHere(const btCollisionShape& shape) {
    if (!shape.isCompound()) return HandledShape(shape.getShapeType());
    auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (!HandledShape(compound.getChildShape(i)->getShapeType())) return false;
    return true;
}

// Gathers the nearest hit from two sources: Bullet's convex cast through addSingleResult, and the
// objects held back by needsCollision. Both write best, fraction and found, so the caller runs
// SweepDeferred last and reads the result after it.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const QueryFilter& f, const Vec3& start, float radius, float length)
        : filter_(f), length_(length), start_(start, radius) {}

    // More than a test: it also puts handled objects on the deferred list, which is why that list
    // is mutable.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.Object(o)) return false;
        // Spheres, capsules, boxes and triangle meshes are swept here exactly, and
        // much faster than Bullet's iterative convex cast; only objects with
        // other shapes (convex hulls) are left to Bullet.
        const btCollisionShape* shape = o->getCollisionShape();
        bool ours = HandledShape(shape->getShapeType());
        if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            ours = true;
            for (int i = 0; i < compound->getNumChildShapes() && ours; ++i)
                ours = HandledShape(compound->getChildShape(i)->getShapeType());
        }
        // With the list full, true leaves the object to Bullet's cast. SphereCast's direct path
        // ignores this answer, so it depends on a free slot for each object it passes in.
        if (!ours || deferredCount_ == static_cast<int>(deferred_.size())) return true;
        deferred_[static_cast<std::size_t>(deferredCount_++)] = o;
        return false;
    }

    // Sweeps the sphere against the objects kept back above.
    void SweepDeferred(const Vec3& start, const Vec3& direction, float radius) {
        for (int i = 0; i < deferredCount_; ++i) {
            const btCollisionObject* o = deferred_[static_cast<std::size_t>(i)];
            const btCollisionShape* shape = o->getCollisionShape();
            int parts = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
            for (int k = 0; k < parts; ++k) {
                Collider* c = PhysicsWorld::ColliderOf(o, shape->isCompound() ? k : -1);
                // Colliders the sphere touches at its start are passed over, as in
                // addSingleResult, so a sphere resting against one is not stopped at distance 0.
                if (!c || !c->Shape() || !filter_.Accepts(*c) || start_.Test(*c)) continue;
                RaySweep sweep{};
                // Starts from the nearest hit so far, as a distance. With a length of 10 and a
                // Bullet hit at fraction 0.4, t is 4: a box at 5 is refused, and one at 3 lowers
                // fraction to 0.3.
                sweep.t = found ? fraction * length_ : length_;
                if (!SweepShape(*c, start, direction, radius, sweep) || !sweep.hit) continue;
                best.collider = c;
                best.rigidbody = c->AttachedRigidbody();
                best.distance = sweep.t;
                best.point = FromBt(sweep.point);
                best.normal = Vector::Normalized(FromBt(sweep.normal));
                fraction = length_ > 0 ? sweep.t / length_ : 0.0f;
                found = true;
            }
        }
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c || !filter_.Accepts(*c) || start_.Test(*c)) return m_closestHitFraction;
        // Testing found lets a first hit at fraction 1, the very end of the path, count although
        // it equals the starting value.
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
    // SweepDeferred lowers this but not m_closestHitFraction, so Bullet's cast has to be over by
    // then.
    float fraction = 1.0f;
    bool found = false;

private:
    const QueryFilter& filter_;
    float length_;
    StartOverlaps start_;
    mutable std::array<const btCollisionObject*, 64> deferred_{};
    mutable int deferredCount_ = 0;
};

class OverlapCallback final : public btBroadphaseAabbCallback {
public:
    OverlapCallback(const QueryFilter& f, const Vec3& center, float radius, std::vector<Collider*>& out)
        : filter_(f), center_(center), radius_(radius), out_(out) {}

    // Returns true throughout so that the broadphase goes on. It offers objects by their boxes
    // alone, hence the exact test of each collider.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.Object(o)) return true;
        auto* info = static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
        // A single-collider object names its collider in the info; a body's compound names one per
        // child in the child's user pointer, and a null there is skipped.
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

class TriangleTouch final : public btTriangleCallback {
public:
    TriangleTouch(const btVector3& center, float radius) : center_(center), radius2_(radius * radius) {}
    void processTriangle(btVector3* t, int, int) override {
        // The callback has no way to stop the walk, so triangles after the first touch are just
        // passed over.
        if (touched) return;
        if ((TriangleGrid::ClosestPoint(center_, t[0], t[1], t[2]) - center_).length2() <= radius2_) touched = true;
    }
    bool touched = false;

private:
    btVector3 center_;
    float radius2_;
};

}  // namespace

// ---------------------------------------------------------------- shapes

float PhysicsQueries::InnerRadius(const btCollisionShape& shape) {
    // Radius of the largest sphere that fits inside, exact for the three named kinds: a box with
    // half extents (2, 0.5, 3) gives 0.5.
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: return static_cast<const btCapsuleShape&>(shape).getRadius();
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return h[h.minAxis()];
        }
        default: {
            // For other shapes, half the thinnest side of the local bounds is an upper estimate; a
            // tetrahedron, for example, holds a smaller sphere than its bounds do.
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 h = (hi - lo) * 0.5f;
            return std::max(0.0f, h[h.minAxis()]);
        }
    }
}

bool PhysicsQueries::SphereTouches(const Collider& collider, const Vec3& center, float radius) {
    // Compares the signed distance from the centre to the surface with radius. A negative radius
    // therefore asks for depth, which is how StartOverlaps tests a ray's origin.
    const btCollisionShape* shape = collider.Shape();
    if (!shape) return false;
    // A surface has no inside (the rays ask this of the road at every hit).
    if (radius < 0 && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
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
            // Inside the box the clamped point is the centre itself, so the depth is measured to
            // the nearest face. With half extents of 1 and a centre at (0.2, 0, 0.9) the gaps are
            // 0.8, 1 and 0.1, giving -0.1.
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
            // Beyond the segment's ends the clamp stops at the cap's centre, so one formula covers
            // both cylinder and caps.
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
        // The radius can be zero or negative here, so the probe sphere gets a small positive one
        // of its own.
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
        // m_distance runs from surface to surface and is negative on overlap; adding the probe's
        // radius gives the centre's distance. With radius -0.0001, probe 0.001 and m_distance
        // -0.0012 this is -0.0002, so the centre counts as inside.
        if (out.m_hasResult) return out.m_distance + probeRadius <= radius;
    }
    // For other shapes, or when GJK gives no result, the world bounds stand in for the shape, so
    // an empty corner of them can count as touched. A negative radius gives false, as no length is
    // below zero.
    btVector3 lo, hi;
    shape->getAabb(world, lo, hi);
    Bounds b{FromBt(lo), FromBt(hi)};
    return glm::length(b.ClosestPoint(center) - center) <= radius;
}

// ---------------------------------------------------------------- queries

std::uint64_t PhysicsQueries::VersionOf(std::uint32_t mask) const {
    std::uint64_t sum = 0;  // the versions only grow, so the sum changes whenever one does
    // Each step clears the lowest set bit, so only the mask's layers are visited: mask 10 (binary
    // 1010) adds the versions of layers 1 and 3.
    for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1)
        sum += layerVersions_[static_cast<std::size_t>(std::countr_zero(bits))];
    return sum;
}

const PhysicsQueries::DirectObjects& PhysicsQueries::DirectFor(std::uint32_t mask, bool triggers) const {
    // Reuses the list for this mask and trigger choice, rebuilds it in place when the version
    // differs, or else takes over the slots in turn. The ignored body is not part of the key,
    // since needsCollision checks it per query. The returned reference points into the cache, so a
    // later call may overwrite it.
    const std::uint64_t version = VersionOf(mask);
    for (DirectObjects& d : direct_)
        if (d.mask == mask && d.triggers == triggers) {
            if (d.version == version) return d;
            return Relist(d, version);
        }
    DirectObjects& d = direct_[nextDirect_];
    nextDirect_ = (nextDirect_ + 1) % direct_.size();
    d.mask = mask;
    d.triggers = triggers;
    return Relist(d, version);
}

PhysicsQueries::DirectObjects& PhysicsQueries::Relist(DirectObjects& d, std::uint64_t version) const {
    // Copied first because the reset below wipes d, including the key that DirectFor has just set.
    const std::uint32_t mask = d.mask;
    const bool triggers = d.triggers;
    d = DirectObjects{};
    d.mask = mask;
    d.triggers = triggers;
    d.version = version;
    d.usable = true;
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    for (int i = 0; i < objects.size() && d.usable; ++i) {
        btCollisionObject* o = objects[i];
        auto* info = static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
        if (!info || !(info->layerBits & mask) || (info->trigger && !triggers)) continue;
        // Too many objects: the broadphase does better. (Moving objects may be
        // listed: their bounds are read from the broadphase at each query.)
        if (d.count == static_cast<int>(d.objects.size())) {
            // This ends the loop with a list that is full but incomplete, so callers must check
            // usable before reading it.
            d.usable = false;
            continue;
        }
        // Only a MeshCollider builds a triangle mesh shape.
        const bool mesh = info->kind == PhysicsObjectInfo::Kind::Collider &&
                          o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
        d.meshes[static_cast<std::size_t>(d.count)] = mesh ? static_cast<const MeshCollider*>(info->collider) : nullptr;
        d.objects[static_cast<std::size_t>(d.count++)] = o;
        // One object with another kind of shape turns this off for the whole list, and SphereCast
        // then leaves the search to Bullet. Raycast does not depend on it.
        d.sweptHere = d.sweptHere && SweptHere(*o->getCollisionShape());
    }
    return d;
}

bool PhysicsQueries::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                             std::uint32_t mask, QueryTriggers triggers, const Rigidbody* ignore) const {
    // Only the heading of direction counts, not its length. The negated comparisons also refuse
    // NaN. When the result is false, hit is left as it was.
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return false;
    float distance = std::min(maxDistance, kFarthest);
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * distance);
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, ignore};
    RayCallback cb(filter, from, to, distance, nullptr);
    const DirectObjects& direct = DirectFor(mask, filter.triggers);
    if (direct.usable) {
        const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        btVector3 segLo = from, segHi = from;
        segLo.setMin(to);
        segHi.setMax(to);
        const QueryBox box(segLo, segHi);
        for (int i = 0; i < direct.count; ++i) {
            btCollisionObject* o = direct.objects[static_cast<std::size_t>(i)];
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            // An object without a proxy is not in the broadphase, so it is passed over here as
            // well. The box test comes before the filter because it rules objects out with a few
            // comparisons.
            if (!proxy || box.Misses(proxy->m_aabbMin, proxy->m_aabbMax) || !cb.needsCollision(proxy)) continue;
            const MeshCollider* mesh = direct.meshes[static_cast<std::size_t>(i)];
            const TriangleGrid* grid = mesh ? mesh->Grid() : nullptr;
            if (!grid) {
                // btRayAabb takes along as the farthest fraction to consider and overwrites it,
                // hence the copy. Boxes beyond the nearest hit so far are dropped.
                btScalar along = cb.m_closestHitFraction;
                btVector3 normal;
                if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, along, normal)) continue;
                btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
                continue;
            }
            // The grid checks each triangle's own bounds: no slab test of the
            // whole mesh's box first. The track's meshes mostly stand at the
            // origin, unturned: there the mesh's frame is the world's.
            const btTransform& pose = o->getWorldTransform();
            TriangleGrid::Hit h;
            h.fraction = cb.m_closestHitFraction;
            const bool placed = IsIdentity(pose);
            if (placed) {
                if (!grid->Raycast(from, to, h)) continue;
            } else {
                // A pose that only turns and shifts keeps fractions along the segment, so
                // h.fraction needs no conversion and just the normal is turned back below.
                const btTransform toLocal = pose.inverse();
                if (!grid->Raycast(toLocal * from, toLocal * to, h)) continue;
            }
            // Puts the grid's hit in Bullet's form, so addSingleResult applies the same filter,
            // start test and nearest-hit choice to it. The normal is already in world space, hence
            // true.
            btCollisionWorld::LocalShapeInfo shape{0, h.triangle};
            btCollisionWorld::LocalRayResult result(o, &shape, placed ? h.normal : pose.getBasis() * h.normal,
                                                    h.fraction);
            cb.addSingleResult(result, true);
        }
    } else {
        world_.rayTest(from, to, cb);
    }
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

int PhysicsQueries::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                               std::vector<RaycastHit>& hits, std::uint32_t mask, QueryTriggers triggers,
                               const Rigidbody* ignore) const {
    // Cleared before the checks, so a refused call leaves an empty list rather than the hits of an
    // earlier query.
    hits.clear();
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return 0;
    float distance = std::min(maxDistance, kFarthest);
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * distance);
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, ignore};
    RayCallback cb(filter, from, to, distance, &hits);
    world_.rayTest(from, to, cb);
    // The callback stores one hit per collider in the order Bullet finds them, which is not by
    // distance.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool PhysicsQueries::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                RaycastHit& hit, std::uint32_t mask, QueryTriggers triggers,
                                const Rigidbody* ignore) const {
    // A zero, negative or NaN radius becomes a plain ray.
    if (!(radius > 0)) return Raycast(origin, direction, maxDistance, hit, mask, triggers, ignore);
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction) || !std::isfinite(radius))
        return false;
    float distance = std::min(maxDistance, kFarthest);
    Vec3 end = origin + direction / len * distance;
    QueryFilter filter{mask, triggers == QueryTriggers::Collide, ignore};
    SweepCallback cb(filter, origin, radius, distance);
    const DirectObjects& direct = DirectFor(mask, filter.triggers);
    // Both flags are needed: this branch never runs Bullet's convex cast, so a listed convex hull
    // would not be swept at all.
    if (direct.usable && direct.sweptHere) {
        // needsCollision keeps each of these back for SweepDeferred.
        const btVector3 from = ToBt(origin), to = ToBt(end), grow(radius, radius, radius);
        btVector3 segLo = from, segHi = from;
        segLo.setMin(to);
        segHi.setMax(to);
        segLo -= grow;
        segHi += grow;
        const QueryBox box(segLo, segHi);
        for (int i = 0; i < direct.count; ++i) {
            btBroadphaseProxy* proxy = direct.objects[static_cast<std::size_t>(i)]->getBroadphaseHandle();
            if (!proxy || box.Misses(proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            btScalar along = 1;
            btVector3 normal;
            // The sphere's path against a box is treated as its centre's path against the box
            // grown by the radius. The grown corners are square, so some objects pass here that
            // the exact sweep then rejects.
            if (btRayAabb(from, to, proxy->m_aabbMin - grow, proxy->m_aabbMax + grow, along, normal))
                cb.needsCollision(proxy);
        }
    } else {
        btSphereShape sphere(radius);
        world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                               btTransform(btQuaternion::getIdentity(), ToBt(end)), cb);
    }
    // Needed after both branches, since the held-back objects are swept only here. It expects a
    // direction of unit length.
    cb.SweepDeferred(origin, direction / len, radius);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

int PhysicsQueries::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                  std::uint32_t mask, QueryTriggers triggers, const Rigidbody* ignore) const {
    results.clear();
    // A radius of zero is allowed and asks which colliders hold or touch the point; a negative,
    // NaN or infinite one finds nothing.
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
    // Equal end points and a NaN length are refused before the division below.
    if (!(length > 0)) return false;
    // The mover's row of the collision matrix serves as the layer mask, so the sweep meets what
    // the mover's layer can meet. Triggers are included, and the mover's own body is ignored.
    QueryFilter filter{world->CollisionMatrix().Row(mover.PhysicsLayer()), true, mover.AttachedRigidbody()};
    SweepCallback cb(filter, from, radius, length);
    // A sphere of the given radius stands in for the mover's real shape, so parts reaching beyond
    // it are not swept.
    btSphereShape sphere(radius);
    world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                           btTransform(btQuaternion::getIdentity(), ToBt(to)), cb);
    cb.SweepDeferred(from, (to - from) / length, radius);
    if (!cb.found) return false;
    // Share of the way to the end point: a hit after 1 on a path of 4 gives 0.25. Without a hit
    // the caller's value stays.
    fraction = cb.fraction;
    return true;
}

}  // namespace nova
