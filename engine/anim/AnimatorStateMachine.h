#pragma once
// The running side of an animator controller, free of scene objects: parameter
// values, the current state (and the cross-fade to the next) per layer, state
// time, and the events crossed by each update.
//
// Timing rules:
// - parameter writes land at once in the values but act only at the next
//   Update, where transitions are evaluated;
// - a trigger stays set until a transition that tests it fires;
// - Update advances the current state by dt, fires the events it passed, then
//   takes at most one transition; during a cross-fade the current state is
//   still the source, and no other transition is taken;
// - before the first Update the current state is the default state at time 0.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace nova {

class AnimatorStateMachine {
public:
    using EventSink = std::function<void(const AnimationEvent&)>;
    using SampleSink = std::function<void(const CurveBinding&, float value)>;

    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* Controller() const { return controller_.get(); }
    const std::shared_ptr<const AnimatorController>& SharedController() const { return controller_; }

    // Parameters by name or by AnimatorHash(name). Unknown names and wrong
    // types are logged and ignored (false).
    bool SetBool(std::string_view name, bool value);
    bool SetBool(int hash, bool value);
    bool SetInteger(std::string_view name, int value);
    bool SetInteger(int hash, int value);
    bool SetTrigger(std::string_view name);
    bool SetTrigger(int hash);
    bool ResetTrigger(std::string_view name);
    bool ResetTrigger(int hash);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    bool IsTriggerSet(int hash) const;

    // Jumps to a state at the next Update (cancelling any cross-fade).
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Back to the default states and parameter values.
    void Reset();

    void Update(float dt, const EventSink& events);
    // Current pose: every bound curve of the current state (blended with the
    // next one during a cross-fade), layers in order.
    void Sample(const SampleSink& sink) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    AnimatorStateInfo CurrentState(int layer = 0) const;
    AnimatorStateInfo NextState(int layer = 0) const;  // invalid unless in a transition
    bool IsInTransition(int layer = 0) const;

private:
    struct Playing {
        int state = -1;
        float time = 0;        // seconds of clip progress (|speed| applied)
        bool fresh = true;     // entered and not yet advanced
        bool startFired = false;  // the events at the entry time have fired
    };
    struct LayerRun {
        Playing current;
        Playing next;
        bool inTransition = false;
        float elapsed = 0;
        float duration = 0;
        int pendingPlay = -1;
        float pendingTime = 0;
    };

    int ParameterIndex(int hash, AnimatorParameterType type, const char* what, std::string_view name) const;
    bool Write(int hash, AnimatorParameterType type, int value, std::string_view name);
    const AnimatorState& State(int layer, int index) const;
    float ClipLength(int layer, int state) const;
    float Normalized(int layer, const Playing& p) const;
    void Advance(int layer, Playing& p, float dt, const EventSink& events);
    void FireEvents(int layer, const Playing& p, float from, float to, bool includeFrom, const EventSink& events) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Consume(const AnimatorTransition& t);
    void Enter(int layer, Playing& p, int state, float normalizedTime, float extraSeconds, const EventSink& events);
    void UpdateLayer(int layer, float dt, const EventSink& events);
    AnimatorStateInfo Info(int layer, const Playing& p) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> values_;
    std::vector<LayerRun> layers_;
};

}  // namespace nova
