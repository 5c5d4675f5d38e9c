/*
 * Holds a sound as interleaved 16-bit PCM that is either given at construction or produced by a
 * decoder the first time Samples is called. ReleaseSamples puts a clip that has a decoder back in
 * the undecoded state, so the next Samples call decodes again; both change the buffer under the
 * same mutex.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace nova {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(std::max(1, channels)), samples_(std::move(samples)),
      frames_(static_cast<int64_t>(samples_.size()) / channels_), decoded_(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int64_t frames, Decoder decode)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(std::max(1, channels)),
      frames_(std::max<int64_t>(0, frames)),
      decode_(std::move(decode)) {}

int64_t AudioClip::Frames() const { return frames_; }

const std::vector<int16_t>& AudioClip::Samples() const {
    std::lock_guard<std::mutex> lock(decoding_);
    if (!decoded_ && decode_) {
        samples_ = decode_();
        // Drops a trailing partial frame: 7 values in stereo become 6, and the frame count is then
        // 3 whatever the header said.
        samples_.resize(samples_.size() / static_cast<std::size_t>(channels_) * static_cast<std::size_t>(channels_));
        frames_ = static_cast<int64_t>(samples_.size()) / channels_;
        decoded_ = true;
    }
    return samples_;
}

bool AudioClip::ReleaseSamples() {
    if (!decode_) return false;
    std::lock_guard<std::mutex> lock(decoding_);
    // Swapping with an empty vector frees the memory, which clear would keep as capacity.
    std::vector<int16_t>().swap(samples_);
    decoded_ = false;
    return true;
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, int channels,
                                                 const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

}  // namespace nova
