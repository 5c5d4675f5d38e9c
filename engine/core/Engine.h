#pragma once
// The running engine: every scene object, the frame loop, the clocks, the
// routine scheduler, the plugged-in systems and the scene manager.
//
// One frame (Step):
//   1. platform events            6. routines resume
//   2. physics steps              7. animators
//   3. UI pointer events          8. late frame step (+ late systems)
//   4. before the first frame     9. render
//   5. frame step                10. deferred destruction, pending scene activation
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StepProfile.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <typeinfo>
#include <vector>

namespace nova {

class ComponentRegistry;
class Template;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys an object (with its children) or a component at the end of the
    // frame, or after `delay` seconds of game time.
    void Destroy(Object* target, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<GameObject*>& Roots() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Copies of templates and of live objects; creation callbacks run inside.
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Scene-wide lookups by type among active objects.
    template <typename T>
    T* FindObjectOfType(bool exact = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool exact = false) const;

    // The frame.
    void Step(double realDeltaSeconds);
    void RunFrames(int frames, double frameSeconds);
    void RunSeconds(double seconds, double frameSeconds);  // game seconds at time scale 1
    // Called at the very start of every frame (tests inject input here).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    TimeState& Clock() { return time_; }
    const TimeState& Clock() const { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    // Time per component class and per system in the fixed steps (off by default).
    StepProfile& Profile() { return profile_; }
    const StepProfile& Profile() const { return profile_; }
    SceneManager& Scenes() { return scenes_; }
    ComponentRegistry& Registry();

    // Focus lost (false) and regained (true); delivered at the next frame's stage 1.
    void SetApplicationFocus(bool hasFocus);

    // Systems.
    template <typename S, typename... Args>
    S& AddSystem(Args&&... args);
    template <typename S>
    S* GetSystem() const;

    // Per-class order of creation, before-the-first-frame and step callbacks
    // (lower runs first; default 0).
    template <typename T>
    void SetExecutionOrder(int order) {
        executionOrder_[std::type_index(typeid(T))] = order;
    }
    int ExecutionOrderOf(const std::type_info& type) const;

    // Frees every object now, persistent ones included (tests and shutdown).
    void Clear();

    // Engine-internal (used by GameObject, Transform, the loader).
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);
    int RootIndex(const GameObject* o) const;
    void SetRootIndex(GameObject* o, int index);
    void OnComponentAttached(Component& c);
    void OnHierarchyActiveChanged(GameObject& o);
    void OnComponentEnabledChanged(Component& c);
    void BeginCreationBatch() { ++creationBatch_; }
    void EndCreationBatch(GameObject* root);
    void DestroyNonPersistentObjects();
    void DestroyObjectNowPublic(GameObject* o) { DestroyObjectNow(o); }
    void NotifySceneActivated() {
        for (auto& s : systems_) s->SceneActivated();
    }
    // Frees an object tree that never got its creation callbacks (failed builds).
    void DestroyImmediateSilently(GameObject* o);

private:
    enum ListKind { kFixedList = 0, kUpdateList = 1, kLateList = 2 };
    struct CallList {
        std::vector<Component*> items;
        std::vector<Component*> pending;
        std::vector<Component*> merged;  // room for merging the two
        bool hasHoles = false;
    };

    void RunPlatformStage();
    void RunPhysicsStage();
    void RunStartStage();
    void RunList(ListKind kind);
    void RunFixedListProfiled();
    void RunFixedStep();
    void RunDestructionStage();
    void MergePending(ListKind kind);
    void Compact(ListKind kind);
    void SetLive(Component& c, bool live);
    void RefreshSubtree(GameObject& o);
    void Activate(Component& c);
    void FreeObject(GameObject* o);
    void DestroyComponentNow(Component& c);
    void DestroyObjectNow(GameObject* o);
    void MarkDestroying(GameObject& o);
    static bool Due(const Component* c);

    TimeState time_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    StepProfile profile_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<const GameObject*, std::size_t> objectIndex_;
    std::vector<GameObject*> roots_;
    CallList lists_[3];
    std::vector<Component*> startQueue_;
    std::vector<Component*> startScratch_;
    std::vector<RefBase> destroyQueue_;
    std::vector<RefBase> destroyWork_;  // the queue being worked through
    struct RefScratch;
    std::vector<std::unique_ptr<std::vector<RefBase>>> refScratch_;
    std::size_t refScratchDepth_ = 0;
    struct Delayed {
        RefBase target;
        double when;
    };
    std::vector<Delayed> delayedDestroy_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // GetSystem's answers by the asked class's slot (see SystemSlot); emptied when a system is added.
    struct SystemSlotEntry {
        EngineSystem* system = nullptr;
        bool known = false;
    };
    mutable std::vector<SystemSlotEntry> systemSlots_;
    std::vector<std::function<void()>> frameHooks_;
    std::unordered_map<std::type_index, int> executionOrder_;
    std::uint64_t nextSequence_ = 0;
    int creationBatch_ = 0;
    int pendingFocus_ = -1;
    double physicsAccumulator_ = 0;
};

template <typename T>
T* Engine::FindObjectOfType(bool exact) const {
    T* found = nullptr;
    for (GameObject* root : roots_) {
        if (root->VisitComponentsInChildren([&](Component& c) {
                if (exact ? typeid(c) != typeid(T) : ComponentCast<T>(&c) == nullptr) return false;
                found = static_cast<T*>(&c);
                return true;
            }))
            break;
    }
    return found;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool exact) const {
    std::vector<T*> out;
    for (GameObject* root : roots_)
        root->VisitComponentsInChildren([&](Component& c) {
            if (exact ? typeid(c) == typeid(T) : ComponentCast<T>(&c) != nullptr) out.push_back(static_cast<T*>(&c));
            return false;
        });
    return out;
}

// A small number for each system class GetSystem is asked for, so that every
// lookup after the first is an index instead of a walk comparing class names.
std::size_t NextSystemSlot();
template <typename S>
std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
}

template <typename S, typename... Args>
S& Engine::AddSystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    systemSlots_.clear();
    systems_.push_back(std::move(s));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    return ref;
}

template <typename S>
S* Engine::GetSystem() const {
    const std::size_t slot = SystemSlot<S>();
    if (slot < systemSlots_.size() && systemSlots_[slot].known) return static_cast<S*>(systemSlots_[slot].system);
    S* found = nullptr;
    for (const auto& s : systems_)  // the exact class first: no cast walk for the usual lookups
        if (typeid(*s) == typeid(S)) {
            found = static_cast<S*>(s.get());
            break;
        }
    if (!found)
        for (const auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) {
                found = p;
                break;
            }
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1);
    systemSlots_[slot] = {found, true};
    return found;
}

}  // namespace nova
