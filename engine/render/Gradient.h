#pragma once
// Values over a normalised time (particle lifetime, trail age, line length).
#include <glm/glm.hpp>

#include <utility>
#include <vector>

namespace nova {

class FloatCurve {
public:
    FloatCurve(float constant = 1.0f) : keys_{{0.0f, constant}} {}  // NOLINT: a constant converts
    static FloatCurve Linear(float from, float to) {
        FloatCurve c(from);
        c.AddKey(1.0f, to);
        return c;
    }
    // Keys stay ordered by time; times are clamped to [0, 1].
    void AddKey(float time, float value);
    float Evaluate(float t) const;

private:
    std::vector<std::pair<float, float>> keys_;
};

class ColorGradient {
public:
    ColorGradient(const glm::vec4& constant = glm::vec4(1.0f)) : keys_{{0.0f, constant}} {}  // NOLINT
    static ColorGradient Linear(const glm::vec4& from, const glm::vec4& to) {
        ColorGradient g(from);
        g.AddKey(1.0f, to);
        return g;
    }
    void AddKey(float time, const glm::vec4& colour);
    glm::vec4 Evaluate(float t) const;

private:
    std::vector<std::pair<float, glm::vec4>> keys_;
};

}  // namespace nova
