/*
 * Runs the scene's frame loop and owns every object in it, from creation through callbacks to
 * destruction. A component enters through OnComponentAttached or EndCreationBatch, passes through
 * Activate (Awake) and SetLive (OnEnable), and then waits in the pending lists and the start queue
 * until the next frame stage picks it up. The call lists and the start queue hold raw pointers, so
 * whatever frees a component has to take it out of them first; walks that run user callbacks
 * mostly hold RefBase handles, which give null once their target is gone. Destroy only marks and
 * queues, and RunDestructionStage does the freeing near the end of Step, after rendering.
 */
#include "engine/core/Engine.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cassert>

namespace nova {
namespace {
Engine* gCurrent = nullptr;
}  // namespace

// The newest engine takes over gCurrent even when another one exists. The reserves give the lists
// room up front, so ordinary frames seldom have to grow them.
Engine::Engine() : scenes_(*this) {
    if (gCurrent) Log::error("A second Engine was created; the newest one is now current");
    gCurrent = this;
    for (auto& l : lists_) {
        l.items.reserve(1024);
        l.pending.reserve(64);
    }
    startQueue_.reserve(256);
    startScratch_.reserve(256);
    destroyQueue_.reserve(64);
}

// Clear comes first because it runs OnDisable, OnDestroy and ObjectDestroyed, which may still need
// the routines, the systems and Engine::Get. The slot table holds raw pointers into systems_, so
// it is emptied before them. gCurrent is reset only if it still names this engine, so destroying
// an older engine leaves a newer one current.
Engine::~Engine() {
    Clear();
    routines_.Clear();
    systemSlots_.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

// The counter is shared by the whole process, not kept per engine, so a system class has the same
// slot in each Engine. It is atomic because the first request for two classes may come from
// different threads.
std::size_t NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Needs a running engine: the assert is the only check, and builds without asserts go on to
// dereference null. Code that may run before or after the engine's lifetime should use TryGet and
// test for null.
Engine& Engine::Get() {
    assert(gCurrent && "no Engine is running");
    return *gCurrent;
}

Engine* Engine::TryGet() { return gCurrent; }

ComponentRegistry& Engine::Registry() { return ComponentRegistry::Global(); }

// Classes without a set order count as 0, so a negative order runs before them and a positive one
// after.
int Engine::ExecutionOrderOf(const std::type_info& type) const {
    auto it = executionOrder_.find(std::type_index(type));
    return it == executionOrder_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* o = owned.get();
    // The size before the push is the index the new object is about to take; FreeObject relies on
    // this map to find the object without a search.
    objectIndex_[o] = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o->transform_.parent_ = parent;
        o->transform_.InvalidateWorld();
        parent->children_.push_back(&o->transform_);
        ++parent->childrenVersion_;
        // A child added to a tree under construction is under construction too, which makes
        // OnComponentAttached hold back its callbacks until the whole tree is ready.
        if (parent->GetGameObject().building_) o->building_ = true;
        o->RefreshActiveInHierarchy();
    } else {
        roots_.push_back(o);
    }
    return o;
}

void Engine::AddRoot(GameObject* o) { roots_.push_back(o); }

void Engine::RemoveRoot(GameObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

int Engine::RootIndex(const GameObject* o) const {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// The index counts positions after the object has been taken out. With roots A, B, C, moving A to
// 2 first leaves B, C and then inserts at 2, giving B, C, A; an index of 9 is clamped to 2 and
// gives the same result. An object that was not a root is added as one.
void Engine::SetRootIndex(GameObject* o, int index) {
    RemoveRoot(o);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, o);
}

// The mark goes on the topmost ancestor, since DestroyNonPersistentObjects looks at roots only.
// Keeping one child therefore keeps its whole tree.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& root = object->GetTransform().Root();
    root.GetGameObject().persistent_ = true;
}

// Build and Finish must both succeed before Activate lets the creation callbacks run. On failure
// the half-built tree is dropped through Abort, the reason is logged and the caller gets null.
GameObject* Engine::Instantiate(const Template& t, Transform* parent) {
    ObjectBuilder builder(*this, t.Source(), ObjectBuilder::PathScope::TemplateRoot);
    GameObject* o = builder.Build(t.Root(), parent);
    if (!o || !builder.Finish()) {
        Log::error("Cannot make a copy of {}:\n{}", t.Source(), builder.ErrorText());
        builder.Abort();
        return nullptr;
    }
    builder.Activate();
    return o;
}

GameObject* Engine::Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    // Place before the creation callbacks run, so they see the pose.
    ObjectBuilder builder(*this, t.Source(), ObjectBuilder::PathScope::TemplateRoot);
    GameObject* o = builder.Build(t.Root(), parent);
    if (!o || !builder.Finish()) {
        Log::error("Cannot make a copy of {}:\n{}", t.Source(), builder.ErrorText());
        builder.Abort();
        return nullptr;
    }
    o->GetTransform().SetPositionAndRotation(position, rotation);
    builder.Activate();
    return o;
}

// A live object is copied by writing it out as a node and building from that like a template, so
// the copy's components go through their own creation callbacks instead of taking over the
// original's lifecycle state.
GameObject* Engine::Instantiate(GameObject& original, Transform* parent) {
    Template t(WriteObjectNode(original), "copy of '" + original.Name() + "'");
    return Instantiate(t, parent);
}

GameObject* Engine::Instantiate(GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    Template t(WriteObjectNode(original), "copy of '" + original.Name() + "'");
    return Instantiate(t, position, rotation, parent);
}

namespace {
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.GetTransform().Children()) CollectSubtree(c->GetGameObject(), out);
}

// Each object's components, then its children's, depth first (as pointers or
// as handles).
template <typename Entry>
void CollectComponents(GameObject& o, std::vector<Entry>& out) {
    for (const auto& c : o.Components()) out.emplace_back(c.get());
    for (Transform* child : o.GetTransform().Children()) CollectComponents(child->GetGameObject(), out);
}
}  // namespace

// Lists kept for walking a subtree's components when objects are switched on
// and off (a routine does it every few seconds); a callback during the walk
// may start another, so each depth of nesting has a list of its own.
struct Engine::RefScratch {
    explicit RefScratch(Engine& e) : engine(e) {
        // A list is added the first time a nesting depth is reached and then kept for reuse. Each
        // one sits behind a unique_ptr, so growing the outer vector in a nested walk does not move
        // the list an outer walk is still reading.
        if (e.refScratchDepth_ == e.refScratch_.size()) e.refScratch_.push_back(std::make_unique<std::vector<RefBase>>());
        refs = e.refScratch_[e.refScratchDepth_++].get();
        refs->clear();
    }
    ~RefScratch() { --engine.refScratchDepth_; }
    Engine& engine;
    std::vector<RefBase>* refs;
};

// Wakes a finished tree in execution order; the stable sort keeps depth-first order, parents
// before children, among equal orders. Handles replace the raw pointers before the first callback
// because an Awake may free components further down the list. Objects still marked as building are
// skipped by Activate, so that mark has to be off by now.
void Engine::EndCreationBatch(GameObject* root) {
    if (!root) return;
    std::vector<Component*> components;
    CollectComponents(*root, components);
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->order_ < b->order_;
    });
    std::vector<RefBase> refs;
    refs.reserve(components.size());
    for (Component* c : components) refs.emplace_back(c);
    for (const RefBase& r : refs)
        if (auto* c = static_cast<Component*>(r.GetObject())) Activate(*c);
}

// The order is read once, here, so a later SetExecutionOrder does not affect components already
// attached. The sequence number breaks ties in the call lists: of two components with equal order,
// the one attached first runs first. The component's callback flags must be set before this call,
// since SetLive may read them straight away.
void Engine::OnComponentAttached(Component& c) {
    c.sequence_ = nextSequence_++;
    c.order_ = ExecutionOrderOf(typeid(c));
    if (c.owner_->building_) return;
    Activate(c);
}

// Awake runs once, the first time the object is active, even if the component itself is disabled;
// only OnEnable depends on enabled_. The flag is set before the call so that a nested activation
// cannot run Awake again. Awake may destroy the component or switch its object off, hence the
// handle test before c is touched again and the fresh look at ActiveInHierarchy.
void Engine::Activate(Component& c) {
    GameObject& o = *c.owner_;
    if (c.destroying_ || o.destroying_ || o.building_ || !o.ActiveInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        RefBase self(&c);
        c.Awake();
        if (!self.GetObject() || c.destroying_ || o.destroying_) return;
    }
    SetLive(c, c.enabled_ && o.ActiveInHierarchy() && !o.destroying_);
}

// Turns a component's participation in the frame on or off. live_ changes before the callbacks, so
// a nested call asking for the same state returns at once.
void Engine::SetLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    if (live) {
        c.OnEnable();
        if (!c.live_) return;  // disabled itself in OnEnable
        // New entries go to pending rather than items, because a callback may have enabled this
        // component while RunList is walking items. They join at the list's next run.
        if (c.callbacks_ & kCallFixedUpdate) lists_[kFixedList].pending.push_back(&c);
        if (c.callbacks_ & kCallUpdate) lists_[kUpdateList].pending.push_back(&c);
        if (c.callbacks_ & kCallLateUpdate) lists_[kLateList].pending.push_back(&c);
        if (!c.started_) {
            if (c.callbacks_ & kCallStart) {
                // A component disabled before its Start stays in the queue with this flag on, so
                // enabling it again does not queue it twice.
                if (!c.pendingStart_) {
                    c.pendingStart_ = true;
                    startQueue_.push_back(&c);
                }
            } else {
                c.started_ = true;
            }
        }
    } else {
        for (int k = 0; k < 3; ++k) {
            CallList& l = lists_[k];
            if (c.listIndex_[k] >= 0) {
                // The slot is nulled, not erased, since RunList may be in the middle of this list
                // and erasing would shift the entries it has yet to reach. A list index of -1
                // means the component is not in items and can at most be in pending.
                l.items[static_cast<std::size_t>(c.listIndex_[k])] = nullptr;
                c.listIndex_[k] = -1;
                l.hasHoles = true;
            } else {
                auto it = std::find(l.pending.begin(), l.pending.end(), &c);
                if (it != l.pending.end()) l.pending.erase(it);
            }
        }
        c.OnDisable();
    }
}

// Each component is judged by its own object's state at the moment it is reached, since a child
// may be switched off itself and an earlier callback may have changed things. Deactivation also
// stops the component's routines, which OnComponentEnabledChanged does not do.
void Engine::OnHierarchyActiveChanged(GameObject& o) {
    if (o.building_) return;
    RefScratch scratch(*this);
    std::vector<RefBase>& refs = *scratch.refs;
    CollectComponents(o, refs);
    for (const RefBase& r : refs) {
        auto* c = static_cast<Component*>(r.GetObject());
        if (!c) continue;
        if (c->owner_->ActiveInHierarchy()) {
            Activate(*c);
        } else {
            routines_.StopAll(*c);
            SetLive(*c, false);
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    if (!c.awoken_ || c.owner_->building_) return;
    SetLive(c, c.enabled_ && c.owner_->ActiveInHierarchy() && !c.destroying_ && !c.owner_->destroying_);
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(Object* target, float delay) {
    // A target already marked is ignored, so destroying twice queues once. A delayed target is not
    // marked yet, and so may be listed several times; the later entries find it marked or gone
    // when they come due.
    if (!target || target->destroying_) return;
    if (delay > 0.0f) {
        // The due time is on the scaled game clock, so a time scale of 0 holds it back.
        delayedDestroy_.push_back({RefBase(target), time_.time + delay});
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        MarkDestroying(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        c->destroying_ = true;
        routines_.StopAll(*c);
    }
    destroyQueue_.emplace_back(target);
}

// Takes effect at once, while the objects stay in memory: routines stop, and Due refuses the
// marked components for the rest of the frame. OnDisable and OnDestroy follow in DestroyObjectNow.
void Engine::MarkDestroying(GameObject& o) {
    std::vector<GameObject*> objects;
    CollectSubtree(o, objects);
    for (GameObject* g : objects) {
        g->destroying_ = true;
        for (const auto& c : g->Components()) {
            c->destroying_ = true;
            routines_.StopAll(*c);
        }
    }
}

// Runs OnDisable before OnDestroy, and OnDestroy only if Awake ran. Either callback may free the
// component, so the handle is tested after each. It does not free the component; the caller does
// that.
void Engine::DestroyComponentNow(Component& c) {
    RefBase self(&c);
    routines_.StopAll(c);
    if (c.live_) SetLive(c, false);
    if (!self.GetObject()) return;
    if (c.awoken_) c.OnDestroy();
    if (!self.GetObject()) return;
    if (c.pendingStart_) {
        auto it = std::find(startQueue_.begin(), startQueue_.end(), &c);
        // Nulled in place; RunStartStage passes over empty entries.
        if (it != startQueue_.end()) *it = nullptr;
        c.pendingStart_ = false;
    }
}

void Engine::DestroyObjectNow(GameObject* o) {
    // Marked again because some callers come here without going through Destroy, and children may
    // have been added since an earlier mark.
    MarkDestroying(*o);
    std::vector<GameObject*> objects;
    CollectSubtree(*o, objects);
    std::vector<RefBase> refs;
    for (GameObject* g : objects)
        for (const auto& c : g->Components()) refs.emplace_back(c.get());
    for (const RefBase& r : refs)
        if (auto* c = static_cast<Component*>(r.GetObject())) DestroyComponentNow(*c);
    // Systems are told after the components' callbacks and before the memory goes, so they can
    // still read the objects.
    for (GameObject* g : objects)
        for (auto& s : systems_) s->ObjectDestroyed(*g);
    FreeObject(o);
}

// Sends neither OnDestroy nor the systems' ObjectDestroyed. A component that is live still gets
// OnDisable, through SetLive.
void Engine::DestroyImmediateSilently(GameObject* o) {
    if (!o) return;
    std::vector<GameObject*> objects;
    CollectSubtree(*o, objects);
    for (GameObject* g : objects) {
        g->destroying_ = true;
        for (const auto& c : g->Components()) {
            c->destroying_ = true;
            routines_.StopAll(*c);
            if (c->live_) SetLive(*c, false);
            if (c->pendingStart_) {
                auto it = std::find(startQueue_.begin(), startQueue_.end(), c.get());
                if (it != startQueue_.end()) *it = nullptr;
            }
        }
    }
    FreeObject(o);
}

// Each recursive call removes its object from this children_ list, which is what ends the loop. No
// OnDestroy is sent from here; callers do that beforehand.
void Engine::FreeObject(GameObject* o) {
    // Children first, deepest first.
    while (!o->transform_.children_.empty()) FreeObject(&o->transform_.children_.back()->GetGameObject());
    if (Transform* p = o->transform_.parent_) {
        auto& s = p->children_;
        s.erase(std::find(s.begin(), s.end(), &o->transform_));
        ++p->childrenVersion_;
        o->transform_.parent_ = nullptr;
        o->transform_.InvalidateWorld();
        o->RefreshActiveInHierarchy();
    } else {
        RemoveRoot(o);
    }
    // The call lists hold raw pointers, so whatever is still listed has to be taken out before the
    // object's components are freed with it.
    for (const auto& c : o->components_) {
        for (int k = 0; k < 3; ++k)
            if (c->listIndex_[k] >= 0) {
                lists_[k].items[static_cast<std::size_t>(c->listIndex_[k])] = nullptr;
                lists_[k].hasHoles = true;
            }
        for (auto& l : lists_) {
            auto it = std::find(l.pending.begin(), l.pending.end(), c.get());
            if (it != l.pending.end()) l.pending.erase(it);
        }
    }
    auto it = objectIndex_.find(o);
    if (it == objectIndex_.end()) return;
    std::size_t index = it->second;
    objectIndex_.erase(it);
    // The last object fills the gap so that removal needs no shifting. With five objects, freeing
    // index 1 moves the one at index 4 there, updates its entry in the map and pops the back,
    // which is now the freed object. The order of objects_ is therefore not creation order.
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objectIndex_[objects_[index].get()] = index;
    }
    objects_.pop_back();
}

void Engine::RunDestructionStage() {
    if (!delayedDestroy_.empty()) {
        for (std::size_t i = 0; i < delayedDestroy_.size();) {
            if (time_.time >= delayedDestroy_[i].when) {
                Object* target = delayedDestroy_[i].target.GetObject();
                // The last entry takes this place and has not been looked at yet, so i stays where
                // it is.
                delayedDestroy_[i] = delayedDestroy_.back();
                delayedDestroy_.pop_back();
                if (target) Destroy(target, 0.0f);
            } else {
                ++i;
            }
        }
    }
    // Handlers may destroy more; keep going until the queue is empty.
    for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
        // The two lists trade places, each keeping its room.
        std::vector<RefBase>& queue = destroyWork_;
        queue.clear();
        queue.swap(destroyQueue_);
        for (const RefBase& r : queue) {
            Object* target = r.GetObject();
            if (!target) continue;
            if (auto* o = dynamic_cast<GameObject*>(target)) {
                DestroyObjectNow(o);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                RefBase self(c);
                DestroyComponentNow(*c);
                if (!self.GetObject()) continue;
                GameObject* owner = c->owner_;
                for (int k = 0; k < 3; ++k)
                    if (c->listIndex_[k] >= 0) {
                        lists_[k].items[static_cast<std::size_t>(c->listIndex_[k])] = nullptr;
                        lists_[k].hasHoles = true;
                    }
                auto& comps = owner->components_;
                auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
                // Erasing the owning pointer is what frees the component; c must not be used after
                // this.
                if (it != comps.end()) comps.erase(it);
            }
        }
        queue.clear();
    }
}

void Engine::DestroyNonPersistentObjects() {
    std::vector<RefBase> roots;
    for (GameObject* r : roots_)
        if (!r->persistent_) roots.emplace_back(r);
    for (const RefBase& r : roots)
        if (auto* o = static_cast<GameObject*>(r.GetObject())) DestroyObjectNow(o);
    // Delayed entries for surviving objects keep their due time; only those whose target is gone
    // are dropped.
    delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                         [](const Delayed& d) { return d.target.GetObject() == nullptr; }),
                          delayedDestroy_.end());
}

void Engine::Clear() {
    std::vector<RefBase> roots;
    for (GameObject* r : roots_) roots.emplace_back(r);
    for (const RefBase& r : roots)
        if (auto* o = static_cast<GameObject*>(r.GetObject())) DestroyObjectNow(o);
    // Objects made by OnDestroy handlers during the clear.
    while (!roots_.empty()) DestroyImmediateSilently(roots_.back());
    destroyQueue_.clear();
    delayedDestroy_.clear();
    startQueue_.clear();
    for (auto& l : lists_) {
        l.items.clear();
        l.pending.clear();
        l.hasHoles = false;
    }
}

// ---------------------------------------------------------------- the frame

void Engine::MergePending(ListKind kind) {
    CallList& l = lists_[kind];
    if (l.pending.empty()) return;
    // The merge and the index loop below dereference each entry, so holes must be closed first.
    // Both inputs are sorted by the same order and sequence rule, as std::merge requires.
    if (l.hasHoles) Compact(kind);
    auto order = [](const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    };
    std::sort(l.pending.begin(), l.pending.end(), order);
    // Merged into the kept second list (an in-place merge would take a
    // buffer from the heap every time).
    l.merged.clear();
    std::merge(l.items.begin(), l.items.end(), l.pending.begin(), l.pending.end(), std::back_inserter(l.merged), order);
    l.items.swap(l.merged);
    l.pending.clear();
    for (std::size_t i = 0; i < l.items.size(); ++i) l.items[i]->listIndex_[kind] = static_cast<int>(i);
}

// Moves the remaining entries down without changing their order and rewrites their indexes. It
// must not run while the same list is being walked, or entries would be skipped.
void Engine::Compact(ListKind kind) {
    CallList& l = lists_[kind];
    std::size_t w = 0;
    for (std::size_t r = 0; r < l.items.size(); ++r) {
        if (Component* c = l.items[r]) {
            c->listIndex_[kind] = static_cast<int>(w);
            l.items[w++] = c;
        }
    }
    l.items.resize(w);
    l.hasHoles = false;
}

// Whether a listed component gets its step call: still there, live, and
// started if it has a Start.
bool Engine::Due(const Component* c) {
    // Fixed steps come before the start stage in a frame, so a new component with a Start gets no
    // FixedUpdate until that Start has run.
    return c && !c->destroying_ && c->live_ && !((c->callbacks_ & kCallStart) && !c->started_);
}

void Engine::RunList(ListKind kind) {
    MergePending(kind);
    if (kind == kFixedList && profile_.Enabled()) {
        RunFixedListProfiled();
        return;
    }
    CallList& l = lists_[kind];
    // The length cannot change during the walk: components enabled meanwhile go to pending, and
    // disabled ones leave a null that Due rejects.
    const std::size_t n = l.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = l.items[i];
        if (!Due(c)) continue;
        switch (kind) {
            case kFixedList: c->FixedUpdate(); break;
            case kUpdateList: c->Update(); break;
            case kLateList: c->LateUpdate(); break;
        }
    }
}

// The fixed list as RunList runs it, each call timed for its class.
void Engine::RunFixedListProfiled() {
    CallList& l = lists_[kFixedList];
    const std::size_t n = l.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = l.items[i];
        if (!Due(c)) continue;
        profile_.Begin(typeid(*c), StepProfile::Kind::Component);
        c->FixedUpdate();
        profile_.End();
    }
}

// Components' FixedUpdate comes first, then the systems' PhysicsStep in priority order, so forces
// or moves made by components are in place for the same step; routines waiting on physics resume
// last.
void Engine::RunFixedStep() {
    RunList(kFixedList);
    if (profile_.Enabled()) {
        for (auto& s : systems_) {
            EngineSystem& system = *s;
            profile_.Begin(typeid(system), StepProfile::Kind::System);
            system.PhysicsStep(time_.fixedDeltaTime);
            profile_.End();
        }
    } else {
        for (auto& s : systems_) s->PhysicsStep(time_.fixedDeltaTime);
    }
    routines_.ResumePhysics();
}

void Engine::RunPlatformStage() {
    for (auto& s : systems_) s->PlatformEvents();
    if (pendingFocus_ >= 0) {
        bool focus = pendingFocus_ == 1;
        // Reset before the callbacks, so a focus change requested by one of them is kept for the
        // next frame. Only the latest request before a frame is delivered, since a newer one
        // overwrites the value; -1 means none.
        pendingFocus_ = -1;
        std::vector<RefBase> live;
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (c->live_) live.emplace_back(c.get());
        for (const RefBase& r : live)
            if (auto* c = static_cast<Component*>(r.GetObject())) {
                c->OnApplicationFocus(focus);
                c->OnApplicationPause(!focus);
            }
    }
}

void Engine::SetApplicationFocus(bool hasFocus) { pendingFocus_ = hasFocus ? 1 : 0; }

void Engine::RunPhysicsStage() {
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    const double fixed = time_.fixedDeltaTime;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
    // next frame. The small tolerance keeps rounding from postponing a step that is due.
    while (physicsAccumulator_ >= fixed - 1e-9 && steps < time_.maximumPhysicsStepsPerFrame) {
        physicsAccumulator_ -= fixed;
        ++steps;
        time_.fixedTime += fixed;
        time_.inFixedStep = true;
        routines_.SetClock(time_.fixedTime, time_.unscaledTime);
        if (profile_.Enabled()) {
            const std::int64_t begin = StepProfile::Now();
            RunFixedStep();
            profile_.AddStep(StepProfile::Now() - begin);
        } else {
            RunFixedStep();
        }
        time_.inFixedStep = false;
        ++time_.physicsStepCount;
    }
    // Drops the backlog when the step limit is hit, so a slow frame does not burden the following
    // ones. With a limit of 5, a step of 0.02 and 0.25 accumulated, five steps use 0.10 and the
    // remaining 0.15 is discarded.
    if (steps == time_.maximumPhysicsStepsPerFrame && physicsAccumulator_ > fixed) physicsAccumulator_ = 0;
}

void Engine::RunStartStage() {
    if (startQueue_.empty()) return;
    // Swapping lets Start callbacks queue more components without touching the list being walked;
    // those get their Start next frame.
    startScratch_.swap(startQueue_);
    std::stable_sort(startScratch_.begin(), startScratch_.end(), [](const Component* a, const Component* b) {
        // Entries nulled by destruction sort to the front, which keeps the comparison consistent
        // without dereferencing them.
        if (!a || !b) return b != nullptr && a == nullptr;
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
    for (Component* c : startScratch_) {
        if (!c) continue;
        // Cleared even when the component is skipped below, so one that is disabled now can be
        // queued again when it is next enabled.
        c->pendingStart_ = false;
        if (c->started_ || !c->live_ || c->destroying_) continue;
        c->started_ = true;
        c->Start();
    }
    startScratch_.clear();
}

void Engine::Step(double realDeltaSeconds) {
    for (auto& hook : frameHooks_) hook();
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    time_.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    time_.unscaledTime += realDeltaSeconds;
    // The cap applies to game time only. With a maximum of 0.1, a time scale of 0.5 and a real
    // frame of 0.4, deltaTime is 0.05 while the unscaled clock advances by the full 0.4.
    float capped = std::min(static_cast<float>(realDeltaSeconds), time_.maximumDeltaTime);
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    routines_.SetClock(time_.time, time_.unscaledTime);

    RunPlatformStage();
    RunPhysicsStage();
    for (auto& s : systems_) s->UiEvents();
    RunStartStage();
    RunList(kUpdateList);
    routines_.ResumeFrame(time_.time, time_.unscaledTime);
    for (auto& s : systems_) s->Animate(time_.deltaTime);
    RunList(kLateList);
    for (auto& s : systems_) s->LateSystems(time_.unscaledDeltaTime);
    for (auto& s : systems_) s->Render();
    RunDestructionStage();
    scenes_.Update();
    // No list is being walked at this point, so the holes left by this frame can be closed.
    for (int k = 0; k < 3; ++k)
        if (lists_[k].hasHoles) Compact(static_cast<ListKind>(k));
}

void Engine::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void Engine::RunSeconds(double seconds, double frameSeconds) {
    // A frame length of zero or less would never reach the end time.
    if (frameSeconds <= 0) return;
    // Aiming half a frame short absorbs rounding in the summed clock. One second at 0.1 per frame
    // ends at 0.95: nine steps reach about 0.9 and go on, ten reach about 1.0 and stop.
    double end = time_.unscaledTime + seconds - frameSeconds * 0.5;
    while (time_.unscaledTime < end) Step(frameSeconds);
}

}  // namespace nova
