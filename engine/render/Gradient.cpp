/*
 * Keeps short sorted key lists and blends linearly between neighbours; both curve types share the
 * two templates. The constructors put a key at time 0 and added times are clamped, so there is at
 * least one key and the first sits at 0.
 */
#include "engine/render/Gradient.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace nova {

namespace {
template <typename V, std::size_t N>
bool Insert(std::array<std::pair<float, V>, N>& keys, std::size_t& count, float t, const V& v, const char* what) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto end = keys.begin() + static_cast<std::ptrdiff_t>(count);
    auto it = std::find_if(keys.begin(), end, [t](const auto& k) { return k.first >= t; });
    if (it != end && it->first == t) {
        it->second = v;
        return true;
    }
    // Checked after the replacement above, so a full curve still takes new values at existing
    // times.
    if (count == N) {
        Log::warning("{}: already {} keys, the key at {} is left out", what, N, t);
        return false;
    }
    // Opens a slot: adding 0.5 to keys at 0 and 1 moves the key at 1 up one place.
    std::move_backward(it, end, end + 1);
    *it = {t, v};
    ++count;
    return true;
}
template <typename V, std::size_t N>
V Eval(const std::array<std::pair<float, V>, N>& keys, std::size_t count, float t) {
    if (count == 1 || t <= keys[0].first) return keys[0].second;
    if (t >= keys[count - 1].first) return keys[count - 1].second;
    for (std::size_t i = 1; i < count; ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            // Keys (0, 2) and (0.5, 4) at t = 0.25 give f = 0.5, so the result is 3.
            float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * f;
        }
    return keys[count - 1].second;
}
}  // namespace

bool FloatCurve::AddKey(float time, float value) { return Insert(keys_, count_, time, value, "FloatCurve"); }
float FloatCurve::Evaluate(float t) const { return Eval(keys_, count_, t); }
bool ColorGradient::AddKey(float time, const glm::vec4& c) { return Insert(keys_, count_, time, c, "ColorGradient"); }
glm::vec4 ColorGradient::Evaluate(float t) const { return Eval(keys_, count_, t); }

}  // namespace nova
