/*
 * Collects the mixed sound in memory while a run goes on and turns it into one WAV file at the
 * end. Capture asks the audio system for just the frames that have come due since its last call,
 * and Write puts a header in front of them and stores them as 16-bit integers.
 */
#include "app/game/AudioRecording.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace nova {

namespace {

// RIFF fields are little-endian; shifting byte by byte gives that order on any host.
void Put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

void AudioRecording::Capture(AudioSystem& audio, double clockSeconds) {
    // Counting from the whole clock keeps rounding from adding up: 0.5 s is frame 24000.
    const long long due = static_cast<long long>(std::floor(clockSeconds * kRate));
    if (due <= framesMixed_) return;
    const std::vector<float> mixed = audio.Render(static_cast<int>(due - framesMixed_));
    samples_.insert(samples_.end(), mixed.begin(), mixed.end());
    framesMixed_ = due;
}

bool AudioRecording::Write() const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 2, 2);  // stereo
    Put(out, kRate, 4);
    Put(out, kRate * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float s : samples_) {
        // Without the clamp a loud 1.5 would not fit 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put(out, static_cast<std::uint16_t>(v), 2);
    }
    if (!out) {
        Log::error("novacircuit: could not write the sound to {}", path_);
        return false;
    }
    Log::info("novacircuit: {:.2f} s of sound written to {}", static_cast<double>(FrameCount()) / kRate, path_);
    return true;
}

}  // namespace nova
