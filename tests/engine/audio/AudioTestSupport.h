#pragma once
// Helpers for tests that listen to the loopback device.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <vector>

namespace nova::audiotest {

constexpr int Rate = 48000;

// A mono sine tone; long enough to outlast any measurement unless given a length.
inline AudioClipPtr Tone(float hz = 440.0f, float seconds = 2.0f, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * i / Rate);
    return AudioClip::FromFloats("tone", Rate, 1, s);
}

inline float Rms(const std::vector<float>& interleaved) {
    if (interleaved.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : interleaved) sum += double(v) * v;
    return static_cast<float>(std::sqrt(sum / interleaved.size()));
}

// Lets OpenAL's gain smoothing settle, then measures 0.1 s.
inline float SettledRms(AudioSystem& audio) {
    audio.Update(0.0f);
    audio.Render(Rate / 20);
    return Rms(audio.Render(Rate / 10));
}

}  // namespace nova::audiotest
