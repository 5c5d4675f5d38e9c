#pragma once
// Decoded sound: 16-bit interleaved PCM, decoded once and shared by every source
// that plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nova {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // Builds a clip from float samples in [-1, 1] (interleaved when channels > 1).
    static std::shared_ptr<AudioClip> FromFloats(std::string name, int sampleRate, int channels,
                                                 const std::vector<float>& samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(double(Frames()) / sampleRate_); }
    const std::vector<int16_t>& Samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace nova
