#pragma once
// The physics system: a Bullet world holding every enabled Rigidbody and
// Collider, stepped once per fixed step after the components' FixedUpdate.
// The app adds it once: engine.AddSystem<PhysicsWorld>().
//
// One step:
//   1. bodies take poses set by game code (teleports), pending MovePosition /
//      MoveRotation, and changed settings (mass, kinematic, constraints, centre);
//   2. colliders take changed layers, sizes, trigger flags and poses;
//   3. forces, gravity and drag are integrated into the velocities;
//   4. Bullet finds contacts, solves them and integrates the poses;
//   5. continuous bodies are swept along their path and stopped just inside
//      the first collider they would otherwise have skipped; they hold that
//      pose through the next step, whose events report the touch;
//   6. objects take their bodies' poses (parents first);
//   7. trigger events, then contact events, are dispatched.
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btTransform;

namespace nova {

class Collider;
class Transform;
class ContactTracker;
class PhysicsQueries;
class Rigidbody;
struct PhysicsObjectInfo;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's physics world, or null.
    static PhysicsWorld* Find();

    void PhysicsStep(float fixedDeltaTime) override;

    // Gravity for bodies with useGravity; takes effect at the next step.
    const Vec3& Gravity() const { return gravity_; }
    void SetGravity(const Vec3& g) { gravity_ = g; }

    // The layer collision matrix. Changes take effect at the next step.
    const LayerMatrix& CollisionMatrix() const { return matrix_; }
    void SetCollisionMatrix(const LayerMatrix& matrix);
    void SetLayerCollision(int layerA, int layerB, bool meet);
    // Reads layer names ("layers", as Layers::LoadFromFile) and the matrix
    // ("meets", as LayerMatrix) from one file; false with a logged error.
    bool LoadLayerSettings(const std::string& path);

    // Queries. Directions need not be unit length (zero gives no hit). Hits
    // on colliders of `ignore` (the caster's own body) and on colliders that
    // already contain the ray origin or overlap the start sphere are skipped.
    // Nothing is allocated: list results go into the caller's vector (cleared
    // first, sorted nearest first; reserve it once to keep it allocation-free).
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                 const Rigidbody* ignore = nullptr);
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                   std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                   const Rigidbody* ignore = nullptr);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                    std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                    const Rigidbody* ignore = nullptr);
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                      std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                      const Rigidbody* ignore = nullptr);

    // Registration, called by the components when they are enabled and disabled.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Rebuilds a collider's shape now (after a mesh change).
    void RebuildCollider(Collider& collider);

    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }
    long long StepCount() const { return steps_; }

    // Engine-internal helpers shared by the queries and the event tracker.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static btTransform ShapeWorldTransform(const Collider& collider);
    static bool IsLive(const Collider& collider);
    // Whether two colliders' layers meet in their world's matrix.
    static bool CollidersMeet(const Collider& a, const Collider& b);
    static bool InfosMeet(const PhysicsObjectInfo& a, const PhysicsObjectInfo& b);

private:
    void Attach(Collider& c);
    void Detach(Collider& c);
    void ReattachBodyColliders(Rigidbody& body, Rigidbody* except);
    Rigidbody* NearestBody(const Collider& c, const Rigidbody* except) const;
    // This world's colliders on `root` and every object below it.
    void CollectRegisteredColliders(const Transform& root, std::vector<Collider*>& out) const;
    void BuildOwnObject(Collider& c);
    void RemoveOwnObject(Collider& c);
    void RebuildBody(Rigidbody& body);
    void UpdateMassProperties(Rigidbody& body);
    void ReinsertBody(Rigidbody& body);
    void ReinsertCollider(Collider& c);
    void UpdateFilterInfo(Collider& c);
    void UpdateBodyFilterInfo(Rigidbody& body);
    void ApplyMatrixChange();
    void SortBodies();

    void SyncBodies(float dt);
    void SyncColliders();
    void IntegrateVelocities(float dt);
    void SweepContinuousBodies();
    void WriteBackPoses();
    void PlaceBody(Rigidbody& body, const Vec3& position, const Quat& rotation, bool keepKinematicVelocity);
    void ApplyConstraintFactors(Rigidbody& body);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<PhysicsQueries> queries_;
    // Per layer, bumped whenever an object on that layer joins or leaves the
    // world or changes layers (the queries keep per-mask object lists).
    std::array<std::uint64_t, 32> layerVersions_{};
    void LayersChanged(std::uint32_t layerBits);
    std::unique_ptr<ContactTracker> tracker_;

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    LayerMatrix matrix_;
    bool matrixDirty_ = false;
    std::vector<Rigidbody*> bodies_;     // parents before children
    std::vector<Collider*> removedScratch_;  // RemoveBody's list, kept between calls
    std::vector<Collider*> belowScratch_;    // AddBody's list, kept between calls
    std::vector<Collider*> colliders_;   // every collider in the world
    struct SweepStart {
        Rigidbody* body;
        Vec3 position;   // centre of mass before the step
        Quat rotation;
        bool held;       // stopped by last step's sweep: stays put for this step
    };
    std::vector<SweepStart> sweeps_;
    std::uint32_t nextColliderId_ = 1;
    long long steps_ = 0;
    bool bodiesUnsorted_ = false;
    bool warnedBadValues_ = false;
};

}  // namespace nova
