#pragma once
// Values over a normalised time (particle lifetime, trail age, line length).
// Keys live inside the object (at most kMaxKeys), so curves and gradients are
// copied, assigned and rebuilt without touching the heap.
#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <utility>

namespace nova {

class FloatCurve {
public:
    static constexpr std::size_t kMaxKeys = 8;
    FloatCurve(float constant = 1.0f) : count_(1) { keys_[0] = {0.0f, constant}; }  // NOLINT: a constant converts
    static FloatCurve Linear(float from, float to) {
        FloatCurve c(from);
        c.AddKey(1.0f, to);
        return c;
    }
    // Keys stay ordered by time; times are clamped to [0, 1]. A key at the time
    // of an existing one replaces its value. False (and a logged warning) when
    // the curve already holds kMaxKeys other keys.
    bool AddKey(float time, float value);
    float Evaluate(float t) const;
    std::size_t KeyCount() const { return count_; }

private:
    std::array<std::pair<float, float>, kMaxKeys> keys_{};
    std::size_t count_;
};

class ColorGradient {
public:
    static constexpr std::size_t kMaxKeys = 8;
    ColorGradient(const glm::vec4& constant = glm::vec4(1.0f)) : count_(1) { keys_[0] = {0.0f, constant}; }  // NOLINT
    static ColorGradient Linear(const glm::vec4& from, const glm::vec4& to) {
        ColorGradient g(from);
        g.AddKey(1.0f, to);
        return g;
    }
    bool AddKey(float time, const glm::vec4& colour);
    glm::vec4 Evaluate(float t) const;
    std::size_t KeyCount() const { return count_; }

private:
    std::array<std::pair<float, glm::vec4>, kMaxKeys> keys_{};
    std::size_t count_;
};

}  // namespace nova
