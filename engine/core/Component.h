#pragma once
// Base of every behaviour attached to a scene object. The engine calls the
// virtual hooks in the order written in docs/architecture.md; a class that does
// not override a per-step hook costs nothing in that step.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nova {

class GameObject;
class Transform;
class Reflector;

enum CallbackFlag : std::uint32_t {
    kCallFixedUpdate = 1u << 0,
    kCallUpdate = 1u << 1,
    kCallLateUpdate = 1u << 2,
    kCallStart = 1u << 3,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Editor-set fields, for scene files and copies.
    virtual void Reflect(Reflector& /*r*/) {}

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentExact() const;

    // Timed routines owned by this component. Starting runs the routine at once
    // up to its first wait. They end when they return, when stopped, or
    // silently when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(std::string_view name);
    void StopAllRoutines();
    int RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

    // This component as the mix-in interface I its class also derives from, or
    // null. The cast runs once per component and slot and its answer is kept
    // (a component's class never changes), so the engine's event deliveries
    // that look for a mix-in on every event cost an index after the first.
    // Each use owns one slot below kInterfaceSlots (I may also be a class
    // derived from Component).
    static constexpr int kInterfaceSlots = 3;
    template <typename I, int Slot>
    I* CachedInterface();

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class ObjectBuilder;

    GameObject* owner_ = nullptr;
    std::uint32_t callbacks_ = 0;
    int order_ = 0;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // enabled, awake and active in hierarchy
    bool pendingStart_ = false;
    int listIndex_[3] = {-1, -1, -1};
    std::vector<std::uint32_t> routines_;  // scheduler slots
    static constexpr std::int32_t kInterfaceUnknown = INT32_MIN, kInterfaceNone = INT32_MAX;
    std::int32_t interfaceOffset_[kInterfaceSlots] = {kInterfaceUnknown, kInterfaceUnknown, kInterfaceUnknown};
};

template <typename I, int Slot>
I* Component::CachedInterface() {
    static_assert(Slot >= 0 && Slot < kInterfaceSlots);
    std::int32_t& offset = interfaceOffset_[Slot];
    if (offset == kInterfaceNone) return nullptr;
    char* self = reinterpret_cast<char*>(this);
    if (offset != kInterfaceUnknown) return reinterpret_cast<I*>(self + offset);
    I* found = dynamic_cast<I*>(this);
    offset = found ? static_cast<std::int32_t>(reinterpret_cast<char*>(found) - self) : kInterfaceNone;
    return found;
}

// Which per-step hooks a class overrides, found at compile time.
template <typename T>
constexpr std::uint32_t CallbackFlagsOf() {
    std::uint32_t f = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= kCallFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= kCallUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= kCallLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) f |= kCallStart;
    return f;
}

}  // namespace nova
