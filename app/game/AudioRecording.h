#pragma once
// --audio-out FILE: the game's mix, rendered through a loopback device in step
// with the game clock and written as a 16-bit stereo WAV file when the run
// ends, so a headless or offscreen run can be listened to (and measured).
#include <string>
#include <vector>

namespace nova {

class AudioSystem;

class AudioRecording {
public:
    static constexpr int kRate = 48000;

    explicit AudioRecording(std::string path) : path_(std::move(path)) {}
    bool IsEnabled() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

    // Mixes the frames that cover the clock up to `clockSeconds`.
    void Capture(AudioSystem& audio, double clockSeconds);
    // Writes the file; false (logged) when it cannot be written.
    bool Write() const;
    std::size_t FrameCount() const { return samples_.size() / 2; }

private:
    std::string path_;
    std::vector<float> samples_;  // interleaved stereo
    long long framesMixed_ = 0;
};

}  // namespace nova
