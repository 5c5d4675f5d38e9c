#pragma once
// Ray casts, sphere casts and sphere overlaps against the colliders of one
// physics world (see PhysicsWorld for the rules). Nothing here allocates.
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace nova {

class Collider;
class MeshCollider;
class Rigidbody;

class PhysicsQueries {
public:
    // `layerVersions` count, per layer, the objects joining or leaving the
    // world or changing layers; the queries keep per-mask object lists while
    // the mask's layers stay the same.
    using LayerVersions = std::array<std::uint64_t, 32>;
    PhysicsQueries(btCollisionWorld& world, const LayerVersions& layerVersions)
        : world_(world), layerVersions_(layerVersions) {}

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, std::uint32_t mask,
                 QueryTriggers triggers, const Rigidbody* ignore) const;
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                   std::uint32_t mask, QueryTriggers triggers, const Rigidbody* ignore) const;
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                    std::uint32_t mask, QueryTriggers triggers, const Rigidbody* ignore) const;
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, std::uint32_t mask,
                      QueryTriggers triggers, const Rigidbody* ignore) const;

    // The first point along from -> to at which a sphere of `radius` meets a
    // collider that `mover` meets in the layer matrix (not of its own body, not
    // one it already overlaps). fraction in [0, 1] along the path.
    bool SweepCollider(const Collider& mover, const Vec3& from, const Vec3& to, float radius, float& fraction) const;

    // Signed distance test: true when the sphere reaches within `radius` of the
    // collider's shape (a negative radius asks for a point that deep inside).
    static bool SphereTouches(const Collider& collider, const Vec3& center, float radius);
    // Radius of a sphere that fits inside the shape around its origin.
    static float InnerRadius(const btCollisionShape& shape);

private:
    // Rays and sphere casts whose mask selects only a few objects test those
    // directly instead of walking the broadphase (a hovering ship's rays find
    // the road this way several times a step, a computer ship's sensors the
    // obstacles, regions and other ships).
    struct DirectObjects {
        std::uint32_t mask = 0;
        bool triggers = false;
        std::uint64_t version = ~0ull;  // the sum of the mask's layer versions when listed
        bool usable = false;
        bool sweptHere = true;  // every shape is one the sphere sweep handles itself
        int count = 0;
        std::array<btCollisionObject*, 64> objects{};
        std::array<const MeshCollider*, 64> meshes{};  // the object's triangle mesh, if it is one
    };
    const DirectObjects& DirectFor(std::uint32_t mask, bool triggers) const;
    DirectObjects& Relist(DirectObjects& d, std::uint64_t version) const;
    std::uint64_t VersionOf(std::uint32_t mask) const;

    btCollisionWorld& world_;
    const LayerVersions& layerVersions_;
    // One list per mask the game asks with (hover rays, sensors, shots...).
    mutable std::array<DirectObjects, 8> direct_{};
    mutable std::size_t nextDirect_ = 0;
};

}  // namespace nova
