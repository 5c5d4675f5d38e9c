#pragma once
// The authored side of an animator: parameters, clips, and per layer the
// states and transitions. Loaded from content/animations/*.json (format in
// docs/architecture.md, "Animator controllers"). Immutable once loaded, so
// many animators may share one.
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace nova {

enum class AnimatorParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    int defaultValue = 0;  // bool as 0/1
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct TransitionCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    int threshold = 0;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;  // state index, or AnyState
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 1;   // normalized time of the source state
    float duration = 0;   // seconds of cross-fade
    float offset = 0;     // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<TransitionCondition> conditions;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    int clip = -1;  // index into clips; -1: an empty state
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order
};

class AnimatorController {
public:
    // Null (with a logged error naming the file and field) when the file cannot
    // be used at all; smaller faults are logged and the offending item skipped.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& doc, const std::string& source);
    static std::shared_ptr<const AnimatorController> FromString(const std::string& text, const std::string& source);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    int FindParameter(int hash) const;
    int FindState(int layer, int hash) const;
    int FindClip(const std::string& clipName) const;
    // Length in seconds of a state's clip at speed 1 (1 for an empty state).
    float ClipLength(const AnimatorState& state) const;
};

}  // namespace nova
