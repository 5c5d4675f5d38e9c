#pragma once
// Plays an animator controller on its object and the objects below it: the
// state machine advances at the animator stage of each frame (game time unless
// the update mode is unscaled), the current pose is written to the bound
// properties, then the events passed in that update call their methods by name
// on this object's components (MethodRegistry).
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/PropertyBinders.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace nova {

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    std::string controller;  // name under content/animations/
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;
    bool keepStateOnDisable = false;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* Controller() const;

    static int StringToHash(std::string_view name);
    bool SetBool(std::string_view name, bool v);
    bool SetBool(int hash, bool v);
    bool SetInteger(std::string_view name, int v);
    bool SetInteger(int hash, int v);
    bool SetTrigger(std::string_view name);
    bool SetTrigger(int hash);
    bool ResetTrigger(std::string_view name);
    bool ResetTrigger(int hash);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // One animator update (the system calls it; tests may too).
    void Tick(float dt);

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> component;
        const PropertyBinder* binder = nullptr;
        bool missing = false;
    };
    struct EulerState {
        Vec3 euler{0};
        Quat applied{1, 0, 0, 0};
        bool valid = false;
    };

    AnimatorStateMachine* Machine() const;
    void ApplyPose();
    void Apply(const CurveBinding& b, float value);
    Binding& Resolve(const CurveBinding& b);

    mutable std::unique_ptr<AnimatorStateMachine> machine_;
    mutable std::string loadedName_;  // the controller name last looked up
    bool resetOnEnable_ = false;
    std::unordered_map<const CurveBinding*, Binding> bindings_;
    std::unordered_map<const GameObject*, EulerState> euler_;
    std::unordered_map<const GameObject*, Vec3> pendingEuler_;
    std::unordered_map<const GameObject*, unsigned> pendingEulerMask_;
    std::unordered_set<std::string> warnedEvents_;
};

}  // namespace nova
