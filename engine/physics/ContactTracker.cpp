/*
 * Compares the collider pairs touching in this step with those of the step before and queues the
 * differences as events for handlers. Collect gathers manifold points and reported overlaps into
 * current_, sorts and merges them by key, walks the result beside previous_ and swaps the two
 * lists. Dispatch belongs between two Collects, because Collect appends to events_ without
 * clearing it. previous_ keeps raw pointers from step to step, so Forget has to run before a
 * collider is freed.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ComponentSlots.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerHandler.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace nova {
namespace {

// Which side of a pair is served first: a trigger before a solid, then a
// collider without a body (a placed volume) before one with a body, then the
// older collider.
bool ServedFirst(const Collider& x, const Collider& y, std::uint32_t idX, std::uint32_t idY) {
    if (x.PhysicsTrigger() != y.PhysicsTrigger()) return x.PhysicsTrigger();
    bool xBody = x.AttachedRigidbody() != nullptr, yBody = y.AttachedRigidbody() != nullptr;
    if (xBody != yBody) return !xBody;
    return idX < idY;
}

}  // namespace

ContactTracker::ContactTracker() {
    overlaps_.reserve(256);
    previous_.reserve(256);
    current_.reserve(256);
    events_.reserve(256);
}

// The normal in p points from c1 towards c0 and is turned round when c1 becomes side a. Only the
// last entry is checked for the same pair; a pair that turns up again after another one gets a
// second entry, which Collect merges.
void ContactTracker::AddPoint(Collider* c0, Collider* c1, const ContactPoint& p) {
    std::uint32_t id0 = c0->id_, id1 = c1->id_;
    // The key does not depend on the argument order: ids 7 and 3 give 3 << 32 | 7 both ways.
    std::uint64_t key = id0 < id1 ? (std::uint64_t(id0) << 32 | id1) : (std::uint64_t(id1) << 32 | id0);
    Pair* pair = nullptr;
    if (!current_.empty() && current_.back().key == key) {
        pair = &current_.back();
    } else {
        current_.emplace_back();
        pair = &current_.back();
        pair->key = key;
        bool first0 = ServedFirst(*c0, *c1, id0, id1);
        pair->a = first0 ? c0 : c1;
        pair->b = first0 ? c1 : c0;
        pair->trigger = c0->appliedTrigger_ || c1->appliedTrigger_;
        pair->count = 0;
    }
    // Points beyond the limit are dropped by order of arrival, not by depth.
    if (pair->count >= Collision::kMaxContacts) return;
    ContactPoint cp = p;
    if (pair->a != c0) cp.normal = -cp.normal;
    pair->points[static_cast<std::size_t>(pair->count++)] = cp;
}

bool ContactTracker::Counts(const Collider* c0, const Collider* c1) {
    return c0 && c1 && c0 != c1 && PhysicsWorld::IsLive(*c0) && PhysicsWorld::IsLive(*c1);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            if (pt.getDistance() > 0) continue;  // close, but not touching
            Collider* c0 = PhysicsWorld::ColliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(o1, pt.m_index1);
            if (!Counts(c0, c1)) continue;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(pt.m_normalWorldOnB);  // from o1 towards o0
            cp.separation = pt.getDistance();
            AddPoint(c0, c1, cp);
        }
    }
    // Trigger pairs carry no points: their events name only the other collider.
    for (const auto& [c0, c1] : overlaps_)
        if (Counts(c0, c1)) AddPoint(c0, c1, ContactPoint{});
    overlaps_.clear();
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Several manifolds can belong to one collider pair (parts against a mesh): merge them.
    std::size_t w = 0;
    // Compacts in place: w counts the entries kept while r reads ahead. Sorted keys 5, 5, 9 become
    // 5, 9: the second 5 adds its points to entry 0, 9 moves from index 2 to 1, and the list is
    // cut to two.
    for (std::size_t r = 0; r < current_.size(); ++r) {
        if (w > 0 && current_[w - 1].key == current_[r].key) {
            Pair& into = current_[w - 1];
            const Pair& from = current_[r];
            for (int i = 0; i < from.count && into.count < Collision::kMaxContacts; ++i) {
                ContactPoint cp = from.points[static_cast<std::size_t>(i)];
                if (from.a != into.a) cp.normal = -cp.normal;
                into.points[static_cast<std::size_t>(into.count++)] = cp;
            }
        } else {
            if (w != r) current_[w] = current_[r];
            ++w;
        }
    }
    current_.resize(w);

    auto queue = [this](Phase phase, const Pair& p) {
        Event e;
        // Sorting by this one number gives the delivery order. Bit 62 puts solids after triggers,
        // bits 60 and 61 hold the phase, and the pair key fills the rest. A trigger's stay starts
        // at 2 << 60, a solid's exit at 4 << 60 and a solid's enter at 5 << 60.
        e.order = (std::uint64_t(p.trigger ? 0 : 1) << 62) | (std::uint64_t(phase) << 60) | (p.key & ((1ull << 60) - 1));
        e.phase = phase;
        e.trigger = p.trigger;
        // The event holds a Ref where the pair had a raw pointer, because a handler served earlier
        // may destroy the collider before this event's turn.
        e.a = p.a;
        e.b = p.b;
        // An ended pair still holds the points of its last touching step; the zero count hides
        // them from handlers.
        e.count = phase == Phase::Exit ? 0 : p.count;
        e.points = p.points;
        events_.push_back(e);
    };
    std::size_t i = 0, j = 0;
    // Both lists are sorted and free of duplicate keys, so one walk finds the differences.
    // Previous keys 3, 5 and current keys 5, 8 queue an exit for 3, a stay for 5 and an enter for
    // 8.
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            const Pair& gone = previous_[i++];
            // Pairs whose collider is on its way out end silently.
            if (PhysicsWorld::IsLive(*gone.a) && PhysicsWorld::IsLive(*gone.b)) queue(Phase::Exit, gone);
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            queue(Phase::Enter, current_[j++]);
        } else {
            ++i;
            queue(Phase::Stay, current_[j++]);
        }
    }
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.order < y.order; });
    previous_.swap(current_);
}

// remove_if keeps the remaining order, which the walk in Collect relies on. A pair forgotten here
// that touches again later starts with a new enter.
void ContactTracker::Forget(const Collider& collider) {
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [&collider](const Pair& p) { return p.a == &collider || p.b == &collider; }),
                    previous_.end());
}

void ContactTracker::Dispatch() {
    // A handler that calls Dispatch returns here at once; otherwise the nested call would begin
    // again at the first event and clear the list under the outer loop.
    if (dispatching_) return;
    dispatching_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
    events_.clear();
    dispatching_ = false;
}

void ContactTracker::Deliver(const Event& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    if (e.trigger) {
        auto serve = [&](Collider& self, Collider& other) {
            GameObject& own = self.GetGameObject();
            DeliverTrigger(own, other, e.phase);
            // Without the second test, handlers on an object that has both the collider and the
            // body would get the event twice.
            if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != &own)
                DeliverTrigger(body->GetGameObject(), other, e.phase);
        };
        serve(*a, *b);
        serve(*b, *a);
        return;
    }
    Collision c;
    // Stored normals run from b to a, so sign is 1 for a and -1 for b, and each side sees them
    // point towards itself. The points are copied afresh from the event for each side, so the flip
    // does not carry over. Velocities are read at delivery, not at the moment of contact.
    auto serve = [&](Collider& self, Collider& other, float sign) {
        c.thisCollider = &self;
        c.collider = &other;
        c.rigidbody = other.AttachedRigidbody();
        c.gameObject = c.rigidbody ? &c.rigidbody->GetGameObject() : &other.GetGameObject();
        Rigidbody* mine = self.AttachedRigidbody();
        c.relativeVelocity = (mine ? mine->Velocity() : Vec3(0.0f)) - (c.rigidbody ? c.rigidbody->Velocity() : Vec3(0.0f));
        c.contactCount = e.count;
        for (int i = 0; i < e.count; ++i) {
            c.contacts[static_cast<std::size_t>(i)] = e.points[static_cast<std::size_t>(i)];
            c.contacts[static_cast<std::size_t>(i)].normal *= sign;
        }
        GameObject& own = self.GetGameObject();
        DeliverContact(own, c, e.phase);
        if (mine && &mine->GetGameObject() != &own) DeliverContact(mine->GetGameObject(), c, e.phase);
    };
    serve(*a, *b, 1.0f);
    serve(*b, *a, -1.0f);
}

void ContactTracker::DeliverTrigger(GameObject& receiver, Collider& other, Phase phase) {
    // The count taken here leaves out components that handlers add during the loop, while the
    // second test in the loop condition covers a list that has shrunk.
    const int n = receiver.ComponentCount();
    for (int i = 0; i < n && i < receiver.ComponentCount(); ++i) {
        if (!receiver.ActiveInHierarchy()) return;
        Component* component = receiver.ComponentAt(i);
        if (!component || component->IsDestroying()) continue;
        auto* h = component->CachedInterface<TriggerHandler, kTriggerHandlerSlot>();
        if (!h) continue;
        switch (phase) {
            case Phase::Enter: h->OnTriggerEnter(other); break;
            case Phase::Stay: h->OnTriggerStay(other); break;
            case Phase::Exit: h->OnTriggerExit(other); break;
        }
    }
}

void ContactTracker::DeliverContact(GameObject& receiver, const Collision& collision, Phase phase) {
    const int n = receiver.ComponentCount();
    for (int i = 0; i < n && i < receiver.ComponentCount(); ++i) {
        if (!receiver.ActiveInHierarchy()) return;
        Component* component = receiver.ComponentAt(i);
        if (!component || component->IsDestroying()) continue;
        // The separate slot keeps this cast apart from the TriggerHandler one, since a component
        // can be both.
        auto* h = component->CachedInterface<CollisionHandler, kCollisionHandlerSlot>();
        if (!h) continue;
        switch (phase) {
            case Phase::Enter: h->OnCollisionEnter(collision); break;
            case Phase::Stay: h->OnCollisionStay(collision); break;
            case Phase::Exit: h->OnCollisionExit(collision); break;
        }
    }
}

}  // namespace nova
