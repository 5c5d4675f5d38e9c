/*
 * Mixes sounds into a two-channel buffer and closes loops on it. Both `Add` overloads enlarge the
 * buffer before writing, so tails may run past the intended loop length until `FoldLoop` wraps
 * them back to the start. Folding therefore belongs after the last `Add`.
 */
#include "tools/soundgen/Stereo.h"

#include <algorithm>

namespace soundgen {

void Stereo::Add(const Mono& sound, int start, float gain, float pan) {
    if (start < 0) return;
    int end = start + static_cast<int>(sound.size());
    if (end > FrameCount()) Resize(end);
    // Pan 0 gives 45 degrees, where cosine and sine are both about 0.7071, so the 1.4142 factor
    // leaves each side at `gain`; pan -1 puts 1.4142 times `gain` on the left alone.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * Pi / 4.0;
    float gl = gain * static_cast<float>(std::cos(angle)) * 1.41421356f;
    float gr = gain * static_cast<float>(std::sin(angle)) * 1.41421356f;
    for (size_t i = 0; i < sound.size(); ++i) {
        left[start + i] += sound[i] * gl;
        right[start + i] += sound[i] * gr;
    }
}

void Stereo::Add(const Stereo& other, int start, float gain) {
    if (start < 0) return;
    int end = start + other.FrameCount();
    if (end > FrameCount()) Resize(end);
    for (int i = 0; i < other.FrameCount(); ++i) {
        left[start + i] += other.left[i] * gain;
        right[start + i] += other.right[i] * gain;
    }
}

void FoldLoop(Mono& sound, int length) {
    if (static_cast<int>(sound.size()) < length) sound.resize(length, 0.0f);
    // With length 4, sample 9 lands on 1; `length` must be positive.
    for (size_t i = length; i < sound.size(); ++i) sound[i % length] += sound[i];
    sound.resize(length);
}

void Stereo::FoldLoop(int length) {
    soundgen::FoldLoop(left, length);
    soundgen::FoldLoop(right, length);
}

float Stereo::Peak() const {
    float peak = 0.0f;
    for (int i = 0; i < FrameCount(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    return peak;
}

void Stereo::Scale(float gain) {
    for (auto& s : left) s *= gain;
    for (auto& s : right) s *= gain;
}

}  // namespace soundgen
