#pragma once
// A curve of keyframes over time with linear or constant (step) interpolation.
// Before the first key it holds the first value, after the last the last one.
#include <vector>

namespace nova {

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class CurveInterpolation { Linear, Constant };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation);

    float Evaluate(float time) const;
    bool Empty() const { return keys_.empty(); }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    CurveInterpolation Interpolation() const { return interpolation_; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
    CurveInterpolation interpolation_ = CurveInterpolation::Linear;
};

}  // namespace nova
