/*
 * Keeps a Bullet world in step with the engine's bodies and colliders. Attach hands a solid
 * collider to the nearest body above it, as one child of that body's compound shape; triggers and
 * colliders without a body get a collision object of their own. Each step pushes changed settings
 * and poses into Bullet, turns the gathered forces into velocities, simulates once, pulls fast
 * bodies back to what they would have skipped, writes the poses to the transforms and then
 * dispatches contacts. The applied and synced fields hold what Bullet was last given, and
 * comparing against them is how changes are found.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ComponentSlots.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace nova {
namespace {

// Bullet multiplies the two sides' friction: bodies grip with sqrt(0.6) and a
// placed collider with the square root of its own, so two defaults rub at 0.6.
constexpr float kMinimumMass = 1e-7f;
// How far a continuous body is placed past the point where its sweep first
// touched something, so the next step sees the overlap.
constexpr float kSweepPenetration = 0.01f;

// Bullet asks this when it is about to store a broadphase pair, and does not ask again while the
// pair exists. That is why a changed matrix or kinematic state is followed by ReinsertBody or
// ReinsertCollider.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* a = o0 ? static_cast<const PhysicsObjectInfo*>(o0->getUserPointer()) : nullptr;
        auto* b = o1 ? static_cast<const PhysicsObjectInfo*>(o1->getUserPointer()) : nullptr;
        // An object that carries no info pairs with nothing.
        return a && b && PhysicsWorld::InfosMeet(*a, *b);
    }
};

// Parts of two bodies (or a part and another object) meet only when their own
// layers meet; Bullet asks this for every child of a compound shape.
bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    // The body-level test works on the union of all part layers, so it lets pairs through in which
    // only some of the parts meet. This sorts out the rest, part by part.
    auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    if (!c0 || !c1) return true;
    return PhysicsWorld::CollidersMeet(*c0, *c1);
}

// 0 on a frozen axis and 1 on a free one, to be multiplied into a velocity: FreezePositionY gives
// (1, 0, 1).
Vec3 LinearFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vec3 AngularFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rough volume of a shape, to share a body's mass between its parts.
float ShapeVolume(const btCollisionShape& shape) {
    // Only the ratios between the parts of one body matter, for the centre of mass and the shares
    // of mass, so a rough figure is enough.
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.18879f * r * r * r;
        }
        // A cylinder between the cap centres plus one whole sphere for the two caps. Radius 0.5
        // and half height 1 give 1.571 + 0.524 = 2.094.
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            float r = c.getRadius();
            return 3.14159265f * r * r * (2.0f * c.getHalfHeight()) + 4.18879f * r * r * r;
        }
        // Any other shape counts as its bounding box in its own frame, so a hull or mesh weighs in
        // heavier than it fills. A flat one can come out as 0, which the callers have to allow
        // for.
        default: {
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 d = hi - lo;
            return std::max(0.0f, d.x() * d.y() * d.z());
        }
    }
}

// Number of ancestors; a root has depth 0.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

// Pose of a collider's shape: the object's pose moved by the scaled centre.
void ShapePose(const Collider& c, const Vec3& scale, Vec3& position, Quat& rotation) {
    // The centre is scaled per axis, then turned, then moved. Centre (0, 1, 0) at scale 2 on an
    // unrotated object at (5, 0, 0) gives (5, 2, 0).
    const Transform& t = c.GetTransform();
    rotation = t.Rotation();
    position = t.Position() + rotation * (c.center * scale);
}

// Pose of a collider's shape relative to its body's object.
void RelativePose(const Collider& c, const Rigidbody& body, const Vec3& scale, Vec3& position, Quat& rotation) {
    // On the body's own object the world pose cancels out. Taking the short way keeps the result
    // free of rounding that would change as the body moves, and SyncColliders compares this result
    // exactly.
    if (&c.GetGameObject() == &body.GetGameObject()) {
        position = c.center * scale;
        rotation = Quat(1, 0, 0, 0);
        return;
    }
    // Only the body's rotation and position are taken out, not its scale: the scale is already in
    // the offset, and a Bullet transform carries none.
    const Transform& bt = body.GetTransform();
    Quat inverse = glm::inverse(bt.Rotation());
    Vec3 p;
    Quat q;
    ShapePose(c, scale, p, q);
    rotation = nova::Rotation::Normalized(inverse * q);
    position = inverse * (p - bt.Position());
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() {
    BulletAllocator::Install();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(BulletAllocator::PoolSizes());
    tracker_ = std::make_unique<ContactTracker>();
    dispatcher_ = std::make_unique<TriggerDispatcher>(configuration_.get(), *tracker_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Moving objects' broadphase volumes reach ahead along their motion, so a
    // ship is re-sorted into the tree every few steps, not every step.
    static_cast<btDbvtBroadphase*>(broadphase_.get())->m_prediction = 1.0f;
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    world_->setGravity(btVector3(0, 0, 0));  // gravity is integrated per body, see IntegrateVelocities
    world_->setForceUpdateAllAabbs(false);   // placed colliders are kept inactive, see BuildOwnObject
    filter_ = std::make_unique<PairFilter>();
    // The pair cache keeps the bare pointer, so filter_ has to live as long as pairs can still be
    // made.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // These two hooks are globals of Bullet, shared by every world in the process. ChildShapesMeet
    // therefore finds the matrix through the collider's own world.
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
    // The queries hold a reference to layerVersions_ and see each count that LayersChanged raises.
    queries_ = std::make_unique<PhysicsQueries>(*world_, layerVersions_);
    bodies_.reserve(64);
    colliders_.reserve(256);
    sweeps_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    while (!colliders_.empty()) RemoveCollider(*colliders_.back());
    while (!bodies_.empty()) RemoveBody(*bodies_.back());
    // The Bullet world uses the dispatcher, broadphase, solver and configuration while it is torn
    // down, so it goes before them.
    world_.reset();
}

// Null when there is no engine; callers have to check.
PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::TryGet();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

// The objects in Bullet are refiltered at the start of the next step, so any number of changes
// before it cost one pass. CollidersMeet reads the new matrix at once.
void PhysicsWorld::SetCollisionMatrix(const LayerMatrix& matrix) {
    matrix_ = matrix;
    matrixDirty_ = true;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool meet) {
    matrix_.Set(layerA, layerB, meet);
    matrixDirty_ = true;
}

// The matrix is read into a copy, so a failed read leaves the current one in force.
bool PhysicsWorld::LoadLayerSettings(const std::string& path) {
    if (!Layers::LoadFromFile(path)) return false;
    LayerMatrix m = matrix_;
    if (!m.LoadFromFile(path)) return false;
    SetCollisionMatrix(m);
    return true;
}

// ---------------------------------------------------------------- helpers

bool PhysicsWorld::IsLive(const Collider& c) {
    // Decides whether a collider may be attached again: one that is disabled or on its way out
    // must not get a new shape.
    return c.IsActiveAndEnabled() && !c.IsDestroying() && !c.GetGameObject().IsDestroying();
}

// Uses the layers last applied, not the objects' current ones, so the answer agrees with the
// filter bits until SyncColliders takes a new layer over. A collider outside any world meets
// nothing.
bool PhysicsWorld::CollidersMeet(const Collider& a, const Collider& b) {
    return a.world_ && a.world_->matrix_.Meets(a.appliedLayer_, b.appliedLayer_);
}

bool PhysicsWorld::InfosMeet(const PhysicsObjectInfo& a, const PhysicsObjectInfo& b) {
    // A placed trigger therefore notices only things that belong to a body, never another placed
    // collider.
    if (!a.body && !b.body) return false;         // two static things
    if (a.body && a.body == b.body) return false;  // parts of one body
    // With several layers on each side this asks whether some pair of them meets. A body with
    // parts on layers 3 and 5 passes against layer 7 as soon as row 3 holds bit 7, even if row 5
    // does not.
    if (!(a.meetsBits & b.layerBits)) return false;
    // Solid against solid needs a body that moves by physics.
    if (!a.trigger && !b.trigger && !a.dynamicBody && !b.dynamicBody) return false;
    // Left over are pairs with a trigger on at least one side, which may involve a kinematic body,
    // and solid pairs with at least one dynamic body.
    return true;
}

// A collider with its own object is named by its info and the child index is ignored. For a body
// the index picks the compound's child, whose user pointer Attach set; an index out of range or a
// body without parts gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    auto* info = static_cast<const PhysicsObjectInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    if (info->kind == PhysicsObjectInfo::Kind::Collider) return info->collider;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape || !shape->isCompound()) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Prefers the pose Bullet holds, which runs ahead of the transform between the simulation and
// WriteBackPoses. Child transforms are relative to the centre of mass, as is the body's world
// transform, so their product is the shape's pose. The transform is used only when Bullet holds no
// shape for the collider.
btTransform PhysicsWorld::ShapeWorldTransform(const Collider& c) {
    if (c.object_) return c.object_->getWorldTransform();
    if (c.body_ && c.body_->body_ && c.childIndex_ >= 0)
        return c.body_->body_->getWorldTransform() * c.body_->compound_->getChildTransform(c.childIndex_);
    Vec3 p;
    Quat q;
    ShapePose(c, c.GetTransform().LossyScale(), p, q);
    return ToBt(p, q);
}

// Starts on the collider's own object and climbs. Bodies that are not registered here or are being
// destroyed are passed over, so the collider goes to the next one up.
Rigidbody* PhysicsWorld::NearestBody(const Collider& c, const Rigidbody* except) const {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        for (int i = 0; i < o.ComponentCount(); ++i) {
            Component* component = o.ComponentAt(i);
            if (!component) continue;
            if (auto* rb = component->CachedInterface<Rigidbody, kRigidbodySlot>())
                if (rb->world_ == this && rb != except && !rb->IsDestroying()) return rb;
        }
    }
    return nullptr;
}

// Collects parents before children, which need not be the order of joining, so AddBody sorts the
// result by id.
void PhysicsWorld::CollectRegisteredColliders(const Transform& root, std::vector<Collider*>& out) const {
    const GameObject& o = root.GetGameObject();
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (auto* c = ComponentCast<Collider>(o.ComponentAt(i)); c && c->world_ == this) out.push_back(c);
    for (const Transform* child : root.Children()) CollectRegisteredColliders(*child, out);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider& c) {
    // Adding twice does nothing. Ids only grow and new colliders go to the end, which keeps
    // colliders_ sorted by id; the binary search in RemoveCollider relies on that.
    if (c.world_) return;
    c.world_ = this;
    c.id_ = nextColliderId_++;
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.world_ != this) return;
    Detach(c);
    // The list is in joining order, which is the order of the ids.
    colliders_.erase(std::lower_bound(colliders_.begin(), colliders_.end(), c.id_,
                                      [](const Collider* a, std::uint32_t id) { return a->id_ < id; }));
    tracker_->Forget(c);
    c.world_ = nullptr;
}

// The id and the place in colliders_ stay the same, so SyncColliders can call this in the middle
// of its loop.
void PhysicsWorld::RebuildCollider(Collider& c) {
    if (c.world_ != this) return;
    Detach(c);
    Attach(c);
}

// Records the state the shape is built from, then chooses where the shape goes. SyncColliders
// later compares the component against this record.
void PhysicsWorld::Attach(Collider& c) {
    Vec3 scale = c.GetTransform().LossyScale();
    c.poseKnown_ = false;
    c.appliedLayer_ = c.GetGameObject().Layer();
    c.appliedTrigger_ = c.isTrigger;
    c.appliedKey_ = c.Key(scale);
    c.syncedScale_ = scale;
    Rigidbody* body = NearestBody(c, nullptr);
    c.body_ = body;
    // A trigger never becomes a part, because Bullet's no-contact-response flag applies to a whole
    // object and would make the solid parts passable too.
    bool part = body && !c.isTrigger;
    c.shape_ = c.CreateShape(scale, part);
    // ColliderOf and ChildShapesMeet get back from shape to collider through this pointer.
    if (c.shape_) c.shape_->setUserPointer(&c);
    if (part) {
        body->solids_.push_back(&c);
        RebuildBody(*body);
    } else {
        if (body) body->followers_.push_back(&c);
        BuildOwnObject(c);
    }
}

// Undoes Attach. Both the compound and the own object hold bare pointers to the shape, so the body
// is rebuilt without it and the object removed before the shape is freed.
void PhysicsWorld::Detach(Collider& c) {
    if (Rigidbody* body = c.body_) {
        auto drop = [&c](std::vector<Collider*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
        drop(body->followers_);
        std::size_t before = body->solids_.size();
        drop(body->solids_);
        if (body->solids_.size() != before) RebuildBody(*body);
    }
    RemoveOwnObject(c);
    c.shape_.reset();
    c.body_ = nullptr;
    c.childIndex_ = -1;
}

void PhysicsWorld::BuildOwnObject(Collider& c) {
    // A collider without a shape stays registered but has no object; the other methods check
    // object_ for this.
    if (!c.shape_) return;
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    o.setUserPointer(&c.info_);
    // A collider that follows a body moves every step: Bullet refreshes its
    // bounds. A placed one stays where it is until game code moves it, and
    // SyncColliders refreshes its bounds then (Bullet skips inactive objects).
    o.setActivationState(c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setFriction(std::sqrt(std::max(0.0f, c.friction)));
    // Bullet still finds the contacts of such an object, but the solver does not push on them.
    if (c.isTrigger) o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    Vec3 p;
    Quat q;
    ShapePose(c, c.syncedScale_, p, q);
    o.setWorldTransform(ToBt(p, q));
    c.syncedPosition_ = p;
    c.syncedRotation_ = q;
    // The filter is asked as soon as the object enters the broadphase, so its info has to be
    // filled in first.
    UpdateFilterInfo(c);
    world_->addCollisionObject(&o);
}

void PhysicsWorld::RemoveOwnObject(Collider& c) {
    if (!c.object_) return;
    // The queries keep lists of bare object pointers; raising the versions makes them list anew
    // instead of using the object freed here.
    LayersChanged(c.info_.layerBits);
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
}

void PhysicsWorld::UpdateFilterInfo(Collider& c) {
    PhysicsObjectInfo& info = c.info_;
    const std::uint32_t before = info.layerBits;
    info.kind = PhysicsObjectInfo::Kind::Collider;
    info.body = c.body_;
    info.collider = &c;
    // A negative layer gives no bits, so nothing can meet the collider.
    info.layerBits = c.appliedLayer_ >= 0 ? (1u << c.appliedLayer_) : 0u;
    info.meetsBits = matrix_.Row(c.appliedLayer_);
    info.trigger = c.appliedTrigger_;
    info.dynamicBody = c.body_ && !c.body_->appliedKinematic_;
    // Both the layer left and the layer joined have changed. Going from layer 2 to layer 5 passes
    // 4 | 32 = 36 and raises two counts.
    LayersChanged(before | info.layerBits);
}

// The counts only go up, so the sum over a mask grows whenever one of its layers changes, and two
// changes cannot cancel out.
void PhysicsWorld::LayersChanged(std::uint32_t layerBits) {
    for (int layer = 0; layer < 32; ++layer)
        if ((layerBits >> layer) & 1u) ++layerVersions_[static_cast<std::size_t>(layer)];
}

// Taking the object out drops its stored pairs, and putting it back makes Bullet ask the filter
// afresh.
void PhysicsWorld::ReinsertCollider(Collider& c) {
    if (!c.object_) return;
    world_->removeCollisionObject(c.object_.get());
    world_->addCollisionObject(c.object_.get());
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_) return;
    body.world_ = this;
    body.compound_ = std::make_unique<BodyShape>();
    body.empty_ = std::make_unique<btEmptyShape>();
    // Mass 1 and the empty shape are placeholders; RebuildBody below sets the real ones.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body.empty_.get(), btVector3(1, 1, 1));
    body.body_ = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body.body_;
    rb.setUserPointer(&body.info_);
    rb.setDamping(0, 0);
    rb.setSleepingThresholds(0, 0);
    // Forces reach Bullet as plain velocities, which do not wake a sleeping body, so the body is
    // kept from ever falling asleep.
    rb.setActivationState(DISABLE_DEACTIVATION);
    // Bullet reads friction from the object, so this one value holds for all solid parts of the
    // body.
    rb.setFriction(std::sqrt(std::max(0.0f, body.friction)));
    rb.setRestitution(0);
    body.info_.kind = PhysicsObjectInfo::Kind::Body;
    body.info_.body = &body;
    body.info_.collider = nullptr;
    body.pending_.Clear();
    body.hasMovePosition_ = body.hasMoveRotation_ = false;
    body.appliedMass_ = body.mass;
    body.appliedKinematic_ = body.isKinematic;
    body.appliedConstraints_ = body.constraints;
    body.appliedAutomaticCenter_ = body.automaticCenterOfMass;
    body.requestedCenterOfMass_ = body.centerOfMass;
    // RebuildBody places the body at the synced pose, so this has to be set before it runs.
    body.syncedPosition_ = body.GetTransform().Position();
    body.syncedRotation_ = body.GetTransform().Rotation();
    body.depth_ = Depth(body.GetTransform());
    bodies_.push_back(&body);
    // Sorting waits for the next WriteBackPoses, so many bodies added together cost one sort.
    bodiesUnsorted_ = true;

    // Colliders below the new body that belonged elsewhere now belong to it.
    // They are found in the body's own subtree (a shot's is a handful of
    // objects, the world holds thousands of colliders) and taken in the order
    // they joined the world, as the world's list holds them.
    std::vector<Collider*> below = std::move(belowScratch_);
    below.clear();
    CollectRegisteredColliders(body.GetTransform(), below);
    std::sort(below.begin(), below.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    // A collider under a deeper body of its own fails the NearestBody test and stays there. Detach
    // also takes it out of its former body, which is rebuilt without it.
    for (Collider* c : below)
        if (c->body_ != &body && IsLive(*c) && NearestBody(*c, nullptr) == &body) {
            Detach(*c);
            Attach(*c);
        }
    belowScratch_ = std::move(below);
    // Needed even if no collider changed hands: for a body without solids, this is what puts it
    // into the Bullet world.
    RebuildBody(body);
    // These are the velocities RemoveBody saved, so a body switched off and on again carries on at
    // its old speed.
    rb.setLinearVelocity(ToBt(body.velocity_));
    rb.setAngularVelocity(ToBt(body.angularVelocity_));
    ApplyConstraintFactors(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world_ != this) return;
    LayersChanged(body.info_.layerBits);
    // Has to be read before the Bullet body is freed further down.
    body.velocity_ = FromBt(body.body_->getLinearVelocity());
    body.angularVelocity_ = FromBt(body.body_->getAngularVelocity());
    if (body.body_->getBroadphaseHandle()) world_->removeRigidBody(body.body_.get());

    // The list's storage is kept for the next body switched off.
    std::vector<Collider*> moved = std::move(removedScratch_);
    moved.clear();
    moved.reserve(body.solids_.size() + body.followers_.size());
    moved.insert(moved.end(), body.solids_.begin(), body.solids_.end());
    moved.insert(moved.end(), body.followers_.begin(), body.followers_.end());
    body.solids_.clear();
    body.followers_.clear();
    for (Collider* c : moved) {
        RemoveOwnObject(*c);
        c->body_ = nullptr;
        c->childIndex_ = -1;
    }
    // The rigid body points to the compound and the compound to the shapes, so the user goes
    // before what it uses.
    body.body_.reset();
    for (Collider* c : moved) c->shape_.reset();
    body.compound_.reset();
    body.empty_.reset();
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
    // From here on NearestBody passes over this body, so the Attach calls below cannot hand the
    // colliders back to it.
    body.world_ = nullptr;
    // Colliders that stay enabled move to the next body up, or become static.
    // The others are on their way out and wait for their own OnDisable.
    for (Collider* c : moved)
        if (IsLive(*c)) Attach(*c);
    removedScratch_ = std::move(moved);
}

// Builds the compound, centre of mass, inertia and filter bits anew from solids_. The btRigidBody
// itself stays, and its velocities with it. It is out of the world meanwhile, because Bullet works
// out bounds, pairs and its moving or static standing when a body is added.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    if (rb.getBroadphaseHandle()) world_->removeRigidBody(&rb);
    btCompoundShape& compound = *body.compound_;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    // Where the parts are, and the centre of mass.
    Vec3 weighted(0.0f);
    float volume = 0;
    for (Collider* c : body.solids_) {
        if (!c->shape_) continue;
        RelativePose(*c, body, c->syncedScale_, c->syncedPosition_, c->syncedRotation_);
        float v = ShapeVolume(*c->shape_);
        weighted += c->syncedPosition_ * v;
        volume += v;
    }
    // Without any volume the centre is the object's origin. Volume 1 at x = 0 and volume 3 at x =
    // 4 give 12 / 4 = 3, so the two children end up at -3 and 1 below.
    Vec3 com = body.automaticCenterOfMass ? (volume > 0 ? weighted / volume : Vec3(0.0f)) : body.centerOfMass;
    if (!Finite(com)) com = Vec3(0.0f);
    body.appliedCenterOfMass_ = com;
    body.appliedAutomaticCenter_ = body.automaticCenterOfMass;
    body.requestedCenterOfMass_ = body.centerOfMass;
    for (Collider* c : body.solids_) {
        // A collider without a shape keeps -1, which the other methods read as not being in the
        // compound. For the rest, the count before adding is the index the new child gets.
        c->childIndex_ = -1;
        if (!c->shape_) continue;
        c->childIndex_ = compound.getNumChildShapes();
        compound.addChildShape(ToBt(c->syncedPosition_ - com, c->syncedRotation_), c->shape_.get());
    }
    // A Bullet body must have some shape; the empty one touches nothing, so a body without solids
    // still moves.
    rb.setCollisionShape(compound.getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(&compound)
                                                           : body.empty_.get());
    // Uses the part poses and centre of mass found above. The filter bits come next, as they
    // depend on the kinematic state applied here and are read once the body is added.
    UpdateMassProperties(body);
    UpdateBodyFilterInfo(body);
    // The object origin stays where it is; the body frame sits at the centre of mass.
    PlaceBody(body, body.syncedPosition_, body.syncedRotation_, false);
    world_->addRigidBody(&rb);
    // Adding a body gives it the world's gravity. It has to stay zero, or gravity would count
    // twice with IntegrateVelocities.
    rb.setGravity(btVector3(0, 0, 0));
    ApplyConstraintFactors(body);
}

void PhysicsWorld::UpdateMassProperties(Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    float mass = body.mass;
    // Written as a negated comparison so that NaN is caught too.
    if (!(mass > kMinimumMass) || !std::isfinite(mass)) {
        if (!warnedBadValues_)
            Log::warning("Rigidbody on '{}': mass {} is not a positive number; using {}", body.GetGameObject().Name(),
                         mass, kMinimumMass);
        warnedBadValues_ = true;
        mass = kMinimumMass;
    }
    // Keeps the value asked for, not the replacement: a mass of 0 then compares equal in
    // SyncBodies and is not worked out again every step.
    body.appliedMass_ = body.mass;
    body.appliedKinematic_ = body.isKinematic;
    // Inertia about the centre of mass, summed over the parts (diagonal kept).
    glm::mat3 tensor(0.0f);
    float volume = 0;
    int parts = 0;
    for (Collider* c : body.solids_)
        if (c->shape_) {
            volume += ShapeVolume(*c->shape_);
            ++parts;
        }
    for (Collider* c : body.solids_) {
        if (!c->shape_) continue;
        // Mass 10 over volumes 1 and 3 gives shares of 2.5 and 7.5. If every volume is 0 the parts
        // share equally.
        float share = volume > 0 ? mass * ShapeVolume(*c->shape_) / volume : mass / static_cast<float>(parts);
        btVector3 local;
        c->shape_->calculateLocalInertia(share, local);
        // The shape's inertia is given along its own axes; R * I * transpose(R) turns it into the
        // body's axes.
        glm::mat3 r = glm::mat3_cast(c->syncedRotation_);
        glm::mat3 own = r * glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0), glm::vec3(0, 0, local.z())) *
                        glm::transpose(r);
        // Parallel axis theorem: a part away from the centre of mass adds to the axes it is away
        // from. A share of 2 at (3, 0, 0) adds (0, 18, 18) to the diagonal.
        Vec3 d = c->syncedPosition_ - body.appliedCenterOfMass_;
        glm::mat3 shift = share * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        tensor += own + shift;
    }
    Vec3 inertia = parts > 0 ? Vec3(tensor[0][0], tensor[1][1], tensor[2][2]) : Vec3(0.1f * mass);
    // Bullet takes an inertia of 0 as one that cannot be turned, so each axis gets a small floor.
    // NaN ends up there as well.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-9f)) inertia[i] = 1e-9f;
    body.inertia_ = inertia;

    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    // With mass 0 Bullet lets no contact push the body; it goes where PlaceBody puts it.
    if (body.isKinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        rb.setMassProps(mass, ToBt(inertia));
    }
    // Refreshes the world inverse inertia, which IntegrateVelocities multiplies torques by.
    rb.updateInertiaTensor();
}

void PhysicsWorld::UpdateBodyFilterInfo(Rigidbody& body) {
    PhysicsObjectInfo& info = body.info_;
    const std::uint32_t before = info.layerBits;
    info.layerBits = 0;
    info.meetsBits = 0;
    for (Collider* c : body.solids_) {
        if (!c->shape_ || c->appliedLayer_ < 0) continue;
        // Unions over the parts, so the body pairs when any part could; ChildShapesMeet then
        // filters the single parts.
        info.layerBits |= 1u << c->appliedLayer_;
        info.meetsBits |= matrix_.Row(c->appliedLayer_);
    }
    info.trigger = false;
    // Reads the applied state, so after a kinematic change UpdateMassProperties has to run first.
    // The followers copy this flag and are updated along with the body.
    info.dynamicBody = !body.appliedKinematic_;
    LayersChanged(before | info.layerBits);
    for (Collider* c : body.followers_) UpdateFilterInfo(*c);
}

void PhysicsWorld::ReinsertBody(Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    if (rb.getBroadphaseHandle()) world_->removeRigidBody(&rb);
    world_->addRigidBody(&rb);
    rb.setGravity(btVector3(0, 0, 0));
    // Followers have their own objects and pairs, so the body's reinsertion does not cover them.
    for (Collider* c : body.followers_) ReinsertCollider(*c);
}

// The factors keep the solver from pushing along frozen axes; IntegrateVelocities applies the same
// ones to the velocities it sets.
void PhysicsWorld::ApplyConstraintFactors(Rigidbody& body) {
    body.appliedConstraints_ = body.constraints;
    body.body_->setLinearFactor(ToBt(LinearFactor(body.constraints)));
    body.body_->setAngularFactor(ToBt(AngularFactor(body.constraints)));
}

// Takes the pose of the object's origin, while Bullet's body frame sits at the centre of mass.
// With the centre at (0, 1, 0) and a quarter turn about z, an origin at (5, 0, 0) puts the frame
// at (4, 0, 0).
void PhysicsWorld::PlaceBody(Rigidbody& body, const Vec3& position, const Quat& rotation, bool move) {
    btRigidBody& rb = *body.body_;
    Quat q = nova::Rotation::Normalized(rotation);
    btTransform t = ToBt(position + q * body.appliedCenterOfMass_, q);
    rb.setCenterOfMassTransform(t);
    // A kinematic body that moves keeps its previous pose as the start of the
    // motion, so Bullet gives it the matching velocity; everything else jumps.
    if (!(move && body.appliedKinematic_)) rb.setInterpolationWorldTransform(t);
}

// Parents come before children. WriteBackPoses needs this, since setting a parent's pose carries
// its children along and a child must be written after that.
void PhysicsWorld::SortBodies() {
    for (Rigidbody* b : bodies_) b->depth_ = Depth(b->GetTransform());
    std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return a->depth_ < b->depth_;
    });
    bodiesUnsorted_ = false;
}

void PhysicsWorld::ApplyMatrixChange() {
    matrixDirty_ = false;
    for (Rigidbody* b : bodies_) {
        UpdateBodyFilterInfo(*b);
        ReinsertBody(*b);
    }
    // Parts have no object and followers were handled with their body, so only placed colliders
    // remain.
    for (Collider* c : colliders_)
        if (c->object_ && !c->body_) {
            UpdateFilterInfo(*c);
            ReinsertCollider(*c);
        }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PhysicsStep(float dt) {
    // Also turns away NaN. Pending forces and a changed matrix then wait for the next valid step.
    if (!(dt > 0)) return;
    if (matrixDirty_) ApplyMatrixChange();
    // Changes by game code go in before the forces, because IntegrateVelocities works with the
    // constraints and world inertia these calls apply.
    SyncBodies(dt);
    SyncColliders();
    IntegrateVelocities(dt);
    sweeps_.clear();
    for (Rigidbody* b : bodies_)
        if (b->collisionDetectionMode == CollisionDetectionMode::Continuous && !b->appliedKinematic_) {
            const btTransform& t = b->body_->getWorldTransform();
            // Start of this step's path, at the centre of mass. The held flag is copied and
            // cleared, so a body stopped by a sweep in one step stays put in the next and is free
            // again in the one after.
            sweeps_.push_back({b, FromBt(t.getOrigin()), FromBt(t.getRotation()), b->heldBySweep_});
            b->heldBySweep_ = false;
        } else {
            b->heldBySweep_ = false;
        }
    // Zero substeps makes Bullet take a single step of exactly dt instead of cutting the time into
    // fixed slices.
    world_->stepSimulation(dt, 0, dt);
    // Comes before the write-back so that the transforms get the corrected pose.
    SweepContinuousBodies();
    WriteBackPoses();
    ++steps_;
    tracker_->Collect(*dispatcher_);
    // Runs last, when the transforms hold this step's poses and no loop over bodies_ or sweeps_ is
    // under way.
    tracker_->Dispatch();
}

void PhysicsWorld::SyncBodies(float /*dt*/) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& body = *bodies_[i];
        // The applied state changes first, then the filter bits made from it, and the reinsertion
        // makes Bullet use them. The mass is taken over on the way, so the other branch only
        // handles a change of mass alone.
        if (body.isKinematic != body.appliedKinematic_) {
            UpdateMassProperties(body);
            UpdateBodyFilterInfo(body);
            ReinsertBody(body);
            if (body.isKinematic) {
                body.body_->setLinearVelocity(btVector3(0, 0, 0));
                body.body_->setAngularVelocity(btVector3(0, 0, 0));
            }
        } else if (body.mass != body.appliedMass_) {
            UpdateMassProperties(body);
        }
        if (body.constraints != body.appliedConstraints_) ApplyConstraintFactors(body);
        // A requested centre counts only while the automatic one is off; changing it otherwise
        // costs no rebuild.
        if (body.automaticCenterOfMass != body.appliedAutomaticCenter_ ||
            (!body.automaticCenterOfMass && body.centerOfMass != body.requestedCenterOfMass_))
            RebuildBody(body);

        const Transform& t = body.GetTransform();
        Vec3 p = t.Position();
        Quat q = t.Rotation();
        // WriteBackPoses stored what the transform held after the last step, so a difference means
        // something else has moved it since.
        if (p != body.syncedPosition_ || q != body.syncedRotation_) {
            PlaceBody(body, p, q, false);  // moved by game code: a teleport
            body.syncedPosition_ = p;
            body.syncedRotation_ = q;
        }
        if (body.hasMovePosition_ || body.hasMoveRotation_) {
            // The half that was not requested keeps the body's current value.
            Vec3 mp = body.hasMovePosition_ ? body.movePosition_ : body.Position();
            Quat mq = body.hasMoveRotation_ ? body.moveRotation_ : body.Rotation();
            // A target that is not finite is dropped, and the request is used up all the same.
            if (Finite(mp) && std::isfinite(mq.w) && std::isfinite(mq.x) && std::isfinite(mq.y) && std::isfinite(mq.z))
                PlaceBody(body, mp, mq, true);
            body.hasMovePosition_ = body.hasMoveRotation_ = false;
        }
    }
}

void PhysicsWorld::SyncColliders() {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (!IsLive(c)) continue;
        // Either change can alter which object the shape belongs to or its filter bits, so the
        // collider is built anew.
        if (c.isTrigger != c.appliedTrigger_ || c.GetGameObject().Layer() != c.appliedLayer_) {
            RebuildCollider(c);
            continue;
        }
        const Transform& t = c.GetTransform();
        Vec3 scale = t.LossyScale();
        bool resized = false;
        if (Collider::ShapeKey key = c.Key(scale); key != c.appliedKey_) {
            // Resizing in place spares the collider a new object; a shape that cannot take the new
            // size is rebuilt.
            if (c.shape_ && c.ResizeShape(*c.shape_, scale)) {
                c.appliedKey_ = key;
                c.syncedScale_ = scale;
                resized = true;
            } else {
                RebuildCollider(c);
                continue;
            }
        }
        // The pose follows from the transform's world pose (for a part of a
        // body, relative to the body, which is an ancestor) and the centre.
        const bool unmoved = c.poseKnown_ && c.poseVersion_ == t.WorldVersion() && c.poseCenter_ == c.center;
        if (unmoved && !resized) continue;
        c.poseKnown_ = true;
        c.poseVersion_ = t.WorldVersion();
        c.poseCenter_ = c.center;
        if (c.object_) {
            Vec3 p;
            Quat q;
            ShapePose(c, scale, p, q);
            // A resized shape needs new bounds even where its pose is the same.
            if (resized || p != c.syncedPosition_ || q != c.syncedRotation_) {
                c.object_->setWorldTransform(ToBt(p, q));
                c.syncedPosition_ = p;
                c.syncedRotation_ = q;
                if (!c.body_) world_->updateSingleAabb(c.object_.get());  // the step does the followers'
            }
        } else if (c.body_ && c.childIndex_ >= 0) {
            Rigidbody& body = *c.body_;
            // A new size changes the part's volume, and with it the body's centre of mass and
            // inertia.
            if (resized) {
                c.syncedScale_ = scale;
                RebuildBody(body);
                continue;
            }
            Vec3 p;
            Quat q;
            RelativePose(c, body, scale, p, q);
            if (p != c.syncedPosition_ || q != c.syncedRotation_) {
                c.syncedPosition_ = p;
                c.syncedRotation_ = q;
                // Children are stored relative to the centre of mass; the last argument makes the
                // compound recompute its bounds.
                body.compound_->updateChildTransform(c.childIndex_, ToBt(p - body.appliedCenterOfMass_, q), true);
            }
        }
    }
}

void PhysicsWorld::IntegrateVelocities(float dt) {
    for (Rigidbody* bp : bodies_) {
        Rigidbody& body = *bp;
        btRigidBody& rb = *body.body_;
        // Taken and cleared before the kinematic test, so forces on a kinematic body are dropped
        // and do not burst out when it turns dynamic.
        const Rigidbody::Accumulated a = body.pending_;
        body.pending_.Clear();
        if (body.appliedKinematic_) continue;
        float mass = body.mass > kMinimumMass && std::isfinite(body.mass) ? body.mass : kMinimumMass;
        float invMass = 1.0f / mass;
        Vec3 g = body.useGravity ? gravity_ : Vec3(0.0f);
        // Forces and accelerations act over dt, impulses and velocity changes at once. At mass 2
        // and dt 0.02, a force of 10 adds 0.1 and an impulse of 4 adds 2.
        Vec3 dv = (a.force * invMass + a.acceleration + g) * dt + a.impulse * invMass + a.velocityChange;
        btVector3 angular = rb.getInvInertiaTensorWorld() * ToBt(a.torque * dt + a.angularImpulse);
        Vec3 dw = FromBt(angular) + a.angularAcceleration * dt + a.angularVelocityChange;
        // One bad value spoils the sum, so the body's whole change for this step is dropped,
        // gravity included.
        if (!Finite(dv) || !Finite(dw)) {
            if (!warnedBadValues_)
                Log::error("Rigidbody on '{}': a force or torque is not a finite number; ignored this step",
                           body.GetGameObject().Name());
            warnedBadValues_ = true;
            dv = dw = Vec3(0.0f);
        }
        Vec3 lf = LinearFactor(body.appliedConstraints_);
        Vec3 af = AngularFactor(body.appliedConstraints_);
        // Drag 2 at dt 0.02 keeps 0.96 of the speed, this step's change included. The clamp makes
        // drag of 1 / dt or more stop the body rather than reverse it.
        float linearKeep = std::clamp(1.0f - body.drag * dt, 0.0f, 1.0f);
        float angularKeep = std::clamp(1.0f - body.angularDrag * dt, 0.0f, 1.0f);
        Vec3 v = (FromBt(rb.getLinearVelocity()) + dv) * linearKeep * lf;
        Vec3 w = (FromBt(rb.getAngularVelocity()) + dw) * angularKeep * af;
        float limit = std::max(0.0f, body.maxAngularVelocity);
        float speed = glm::length(w);
        // Scales the spin and keeps its axis: limit 7 at speed 14 halves it. A limit of 0 stops
        // it.
        if (speed > limit) w *= speed > 0 ? limit / speed : 0.0f;
        if (!Finite(v)) v = Vec3(0.0f);
        if (!Finite(w)) w = Vec3(0.0f);
        rb.setLinearVelocity(ToBt(v));
        rb.setAngularVelocity(ToBt(w));
    }
}

void PhysicsWorld::SweepContinuousBodies() {
    for (const SweepStart& s : sweeps_) {
        Rigidbody& body = *s.body;
        if (body.world_ != this) continue;
        btRigidBody& rb = *body.body_;
        btTransform start = ToBt(s.position, s.rotation);
        if (s.held) {
            // Last step's sweep left the body touching something; it stays there
            // for this step, so the step's events see it where it touched.
            btTransform held = rb.getWorldTransform();
            held.setOrigin(start.getOrigin());
            rb.setCenterOfMassTransform(held);
            rb.setInterpolationWorldTransform(held);
            continue;
        }
        btTransform end = rb.getWorldTransform();
        Vec3 motion = FromBt(end.getOrigin()) - s.position;
        float length = glm::length(motion);
        if (!(length > 0)) continue;
        // Above the [0, 1] range of a sweep's fraction, so it stands for no hit.
        float first = 2.0f;
        auto sweep = [&](Collider& c, const btTransform& local) {
            if (!c.shape_ || !IsLive(c)) return;
            float radius = PhysicsQueries::InnerRadius(*c.shape_);
            // A part that moved no farther than its inner radius still overlaps its old place, so
            // it cannot have skipped anything.
            if (length <= radius) return;
            // Uses the part's own start and end, so the path includes what the body's turning
            // adds.
            Vec3 from = FromBt((start * local).getOrigin());
            Vec3 to = FromBt((end * local).getOrigin());
            float f = 1.0f;
            if (queries_->SweepCollider(c, from, to, radius, f)) first = std::min(first, f);
        };
        for (Collider* c : body.solids_)
            if (c->childIndex_ >= 0) sweep(*c, body.compound_->getChildTransform(c->childIndex_));
        // A follower's object still stands where SyncColliders put it before the step, so it is
        // measured against the start pose.
        for (Collider* c : body.followers_)
            if (c->object_) sweep(*c, start.inverse() * c->object_->getWorldTransform());
        if (first > 1.0f) continue;
        // A path of 5 first touched at 0.4 gives 2.0 + 0.01 = 2.01. The cap keeps the body from
        // going past where the step took it; rotation and velocity stay as the step left them.
        float advance = std::min(length, first * length + kSweepPenetration);
        btTransform placed = end;
        placed.setOrigin(ToBt(s.position + motion * (advance / length)));
        rb.setCenterOfMassTransform(placed);
        rb.setInterpolationWorldTransform(placed);
        body.heldBySweep_ = true;
    }
}

void PhysicsWorld::WriteBackPoses() {
    if (bodiesUnsorted_) SortBodies();
    for (Rigidbody* bp : bodies_) {
        Rigidbody& body = *bp;
        Transform& t = body.GetTransform();
        t.SetPositionAndRotation(body.Position(), body.Rotation());
        // Read back from the transform instead of copied from the body: rounding in a parent's
        // frame would otherwise look like a move by game code and teleport the body.
        body.syncedPosition_ = t.Position();
        body.syncedRotation_ = t.Rotation();
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, QueryTriggers triggers, const Rigidbody* ignore) {
    // None of the queries syncs first, so a collider moved by game code since the last step still
    // has its old pose in Bullet.
    return queries_->Raycast(origin, direction, maxDistance, hit, layerMask, triggers, ignore);
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits, std::uint32_t layerMask, QueryTriggers triggers,
                             const Rigidbody* ignore) {
    return queries_->RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers, ignore);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers,
                              const Rigidbody* ignore) {
    return queries_->SphereCast(origin, radius, direction, maxDistance, hit, layerMask, triggers, ignore);
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                std::uint32_t layerMask, QueryTriggers triggers, const Rigidbody* ignore) {
    return queries_->OverlapSphere(center, radius, results, layerMask, triggers, ignore);
}

}  // namespace nova
