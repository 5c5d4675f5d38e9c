/*
 * Keeps keys sorted by time as they are added and blends linearly between neighbours on
 * evaluation, with one pair of templates serving both float and colour curves.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace nova {

namespace {
template <typename V>
void Insert(std::vector<std::pair<float, V>>& keys, float t, const V& v) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Inserting before the first key at or after t keeps the order; an equal time replaces that
    // key's value, so two keys never share a time.
    auto it = std::find_if(keys.begin(), keys.end(), [t](const auto& k) { return k.first >= t; });
    if (it != keys.end() && it->first == t) it->second = v;
    else keys.insert(it, {t, v});
}
template <typename V>
V Eval(const std::vector<std::pair<float, V>>& keys, float t) {
    // front() needs at least one key, which the constructors supply.
    if (keys.size() == 1 || t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            // Keys (0, 2) and (1, 4) at t = 0.25 give f = 0.25 and a result of 2.5.
            float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * f;
        }
    return keys.back().second;
}
}  // namespace

void FloatCurve::AddKey(float time, float value) { Insert(keys_, time, value); }
float FloatCurve::Evaluate(float t) const { return Eval(keys_, t); }
void ColorGradient::AddKey(float time, const glm::vec4& c) { Insert(keys_, time, c); }
glm::vec4 ColorGradient::Evaluate(float t) const { return Eval(keys_, t); }

}  // namespace nova
