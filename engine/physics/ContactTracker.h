#pragma once
// Turns Bullet's contact manifolds into enter / stay / exit events per collider
// pair and delivers them after the step.
//
// Pairs are found each step from the manifold points at distance zero or less
// (Bullet also keeps points a little apart, which are not contacts). A pair
// touching for k consecutive steps gets one enter, k - 1 stays and one exit in
// the first step it no longer touches. Pairs with a collider that is disabled,
// deactivated or destroyed are dropped without an exit.
//
// Delivery: trigger events first, then contact events; within each, exits,
// then enters, then stays, each in a stable pair order. For one event the
// trigger's side is served first (its own object, then its body's object),
// then the other side (the collider's object, then its body's object).
// Handlers are the components of each receiving object that derive from the
// handler mix-in (the cast is made once per component and kept); components
// being destroyed and objects no longer active are skipped.
#include "engine/physics/Collision.h"

#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class btDispatcher;

namespace nova {

class Collider;
class GameObject;

class ContactTracker {
public:
    ContactTracker();

    // A trigger pair found overlapping during this step's collision pass
    // (decided without a manifold, see TriggerDispatcher).
    void AddOverlap(Collider* a, Collider* b) { overlaps_.push_back({a, b}); }
    // Builds this step's pairs from the dispatcher's manifolds and the
    // overlaps reported, and queues the events.
    void Collect(btDispatcher& dispatcher);
    // Delivers the queued events.
    void Dispatch();
    // Drops every pair of a collider leaving the world (no exit).
    void Forget(const Collider& collider);

    std::size_t PairCount() const { return previous_.size(); }

private:
    struct Pair {
        std::uint64_t key = 0;   // lower collider id in the high word
        Collider* a = nullptr;   // the side served first
        Collider* b = nullptr;
        bool trigger = false;
        int count = 0;
        std::array<ContactPoint, Collision::kMaxContacts> points{};  // normals from b towards a
    };
    enum class Phase : std::uint8_t { Exit, Enter, Stay };
    struct Event {
        std::uint64_t order;   // group, phase, pair
        Phase phase;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
        int count;
        std::array<ContactPoint, Collision::kMaxContacts> points;
    };

    void AddPoint(Collider* c0, Collider* c1, const ContactPoint& p);
    static bool Counts(const Collider* c0, const Collider* c1);
    void Deliver(const Event& e);
    void DeliverTrigger(GameObject& receiver, Collider& other, Phase phase);
    void DeliverContact(GameObject& receiver, const Collision& collision, Phase phase);

    std::vector<std::pair<Collider*, Collider*>> overlaps_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Event> events_;
    bool dispatching_ = false;
};

}  // namespace nova
