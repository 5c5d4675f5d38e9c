#pragma once
// Decoded sound: 16-bit interleaved PCM, decoded once and shared by every source
// that plays it. A clip may defer its decoding until its samples are first
// asked for (runs without sound output never need them; length is known from
// the file's header). A long clip (music) can be played as a stream instead, read a
// piece at a time while it plays. A clip read from a file can let its samples
// go (OpenAL holds its own copy) and decodes them again when next asked.
#include "engine/audio/AudioStream.h"

#include <cstdint>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nova {

class AudioClip {
public:
    using Decoder = std::function<std::vector<int16_t>()>;
    using StreamOpener = std::function<AudioStreamPtr()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // A clip of `frames` frames whose samples come from `decode` on first use.
    AudioClip(std::string name, int sampleRate, int channels, int64_t frames, Decoder decode);
    // Builds a clip from float samples in [-1, 1] (interleaved when channels > 1).
    static std::shared_ptr<AudioClip> FromFloats(std::string name, int sampleRate, int channels,
                                                 const std::vector<float>& samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const;
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(double(Frames()) / sampleRate_); }
    const std::vector<int16_t>& Samples() const;
    bool Decoded() const { return !decode_ || decoded_; }
    // How to decode a clip made from samples again (from its file).
    void SetDecoder(Decoder decode) { decode_ = std::move(decode); }
    // Drops the samples of a clip that can decode them again; false (samples
    // kept) for one made in code. Length and format stay.
    bool ReleaseSamples();

    // Voices play a clip with a stream opener from the stream, never decoding it whole.
    void SetStreamOpener(StreamOpener open) { openStream_ = std::move(open); }
    bool Streams() const { return static_cast<bool>(openStream_); }
    AudioStreamPtr OpenStream() const { return openStream_ ? openStream_() : nullptr; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    mutable std::vector<int16_t> samples_;
    mutable std::atomic<int64_t> frames_{0};  // from the header, then from the decoded samples
    Decoder decode_;
    StreamOpener openStream_;
    mutable std::mutex decoding_;
    mutable std::atomic<bool> decoded_{false};  // samples_ holds the decoded clip
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace nova
