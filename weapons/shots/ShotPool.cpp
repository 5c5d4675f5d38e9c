/*
 * Lends out shots and effects by template name and takes them back for the next use. `Take` reuses
 * a free object of the name's stock or builds one; `Give` returns it at once or queues it for
 * `Update` to return when its game time has come. Objects in the pool are switched off and hang
 * under the pool's own object. Each built object carries its stock's name, which is how it finds
 * its way back.
 */
#include "weapons/shots/ShotPool.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceLookup.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace nova {

namespace {
Ref<ShotPool>& Registered() {
    static Ref<ShotPool> pool;
    return pool;
}
}  // namespace

ShotPool* ShotPool::Existing() { return FindRegisteredInstance(Registered()); }

// The first caller creates the pool; later callers get the registered one until it is destroyed.
ShotPool& ShotPool::Scene() {
    if (ShotPool* p = Existing()) return *p;
    GameObject* root = Engine::Get().CreateObject("Shots");
    ShotPool* pool = root->AddComponent<ShotPool>();
    Registered() = pool;
    return *pool;
}

void ShotPool::Awake() {
    due_.reserve(64);
    dueScratch_.reserve(64);
}

void ShotPool::OnDestroy() {
    // Clears the registration only if it is this pool's, so a late destroy can't unregister a
    // successor.
    if (Registered().Get() == this) Registered() = nullptr;
}

ShotPool::Stock* ShotPool::StockOf(const std::string& name) {
    Stock& stock = stocks_[name];
    // A failed load is remembered, so a missing template is looked for and logged once rather than
    // at each shot.
    if (!stock.source && !stock.failed) {
        stock.source = Template::Load(name);
        if (!stock.source) {
            stock.failed = true;
            Log::error("ShotPool: template '{}' not found; the shot is not fired", name);
        }
        stock.free.reserve(16);
    }
    return stock.failed ? nullptr : &stock;
}

GameObject* ShotPool::Build(Stock& stock, const std::string& name) {
    GameObject* o = Engine::Get().Instantiate(*stock.source, &GetTransform());
    if (!o) return nullptr;
    o->AddComponent<PooledObject>()->stock = name;
    ++built_;
    return o;
}

GameObject* ShotPool::Take(const std::string& name, const Vec3& position, const Quat& rotation) {
    Stock* stock = StockOf(name);
    if (!stock) return nullptr;
    GameObject* o = nullptr;
    // Objects in the free list may have been destroyed meanwhile; their references give null and
    // are dropped until a live one turns up or the list is empty.
    while (!o && !stock->free.empty()) {
        o = stock->free.back().Get();
        stock->free.pop_back();
    }
    if (o) {
        // It may have been given a different parent during its last use, so it is hung under the
        // pool again before it is placed and switched on.
        o->GetTransform().SetParent(&GetTransform(), false);
        o->GetTransform().SetPositionAndRotation(position, rotation);
        o->SetActive(true);
        // Taken again, it starts as a new one would: its effects play anew.
        o->VisitComponentsInChildren([](Component& c) {
            if (auto* ps = dynamic_cast<ParticleSystem*>(&c); ps && ps->Main().playOnAwake) ps->Play(false);
            return false;
        });
    } else {
        o = Build(*stock, name);
        if (!o) return nullptr;
        o->GetTransform().SetPositionAndRotation(position, rotation);
    }
    ++stock->out;
    return o;
}

void ShotPool::Prewarm(const std::string& name, int count) {
    Stock* stock = StockOf(name);
    if (!stock) return;
    // Counts what is already free, so several launchers asking for one missile each leave one in
    // stock, not one per launcher.
    for (int i = static_cast<int>(stock->free.size()); i < count; ++i) {
        GameObject* o = Build(*stock, name);
        if (!o) return;
        o->SetActive(false);
        stock->free.push_back(o);
    }
}

// Only looks: the object stays in the free list and may go out with the next `Take`.
GameObject* ShotPool::Spare(const std::string& name) {
    Stock* stock = StockOf(name);
    if (!stock) return nullptr;
    for (const Ref<GameObject>& f : stock->free)
        if (GameObject* o = f.Get()) return o;
    return nullptr;
}

void ShotPool::Give(GameObject& object, float after) {
    if (after > 0.0f) {
        const auto* pooled = object.GetComponent<PooledObject>();
        const auto it = pooled ? stocks_.find(pooled->stock) : stocks_.end();
        // The stock is stored beside the object so that the count in use can still be corrected if
        // the object is gone by then. An object given at 12.0 s with a delay of 2 s is due at 14.0
        // s.
        due_.push_back({&object, it == stocks_.end() ? nullptr : &it->second, Time::GameTime() + after});
        return;
    }
    PutBack(object);
}

void ShotPool::PutBack(GameObject& object) {
    auto* pooled = object.GetComponent<PooledObject>();
    auto it = pooled ? stocks_.find(pooled->stock) : stocks_.end();
    // An object that no stock here built, or that is already being destroyed, can't be reused and
    // is destroyed instead.
    if (it == stocks_.end() || object.IsDestroying()) {
        Engine::Get().Destroy(&object);
        return;
    }
    Stock& stock = it->second;
    // Returning an object twice must not list it twice, or two later shots would share one object.
    for (const Ref<GameObject>& f : stock.free)
        if (f.Get() == &object) return;  // already back
    object.SetActive(false);
    if (object.GetTransform().Parent() != &GetTransform()) object.GetTransform().SetParent(&GetTransform(), false);
    stock.free.push_back(&object);
    if (stock.out > 0) --stock.out;
}

void ShotPool::Update() {
    if (due_.empty()) return;
    const double now = Time::GameTime();
    // Entries not yet due are gathered in the scratch list, which then changes places with the
    // queue; both keep their memory, so a steady flow of shots needs no new allocation.
    dueScratch_.clear();
    for (const Due& d : due_) {
        if (d.at > now) {
            dueScratch_.push_back(d);
            continue;
        }
        if (GameObject* o = d.object.Get())
            PutBack(*o);
        else if (d.stock && d.stock->out > 0)
            --d.stock->out;  // destroyed with what it was fastened to
    }
    due_.swap(dueScratch_);
}

int ShotPool::Waiting(const std::string& name) const {
    auto it = stocks_.find(name);
    return it == stocks_.end() ? 0 : static_cast<int>(it->second.free.size());
}

// Sums the objects out over all stocks; one waiting for its delayed return still counts as in use.
int ShotPool::InUse() const {
    int n = 0;
    for (const auto& [name, stock] : stocks_) n += stock.out;
    return n;
}

}  // namespace nova
