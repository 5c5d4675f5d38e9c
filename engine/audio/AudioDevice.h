#pragma once
// The OpenAL output. Opening order for the game:
//   1. the default device;
//   2. when the machine has no sound output at all (checked before OpenAL is first
//      touched, because OpenAL Soft picks its back-end only once per process),
//      OpenAL Soft's null back-end, so sources still play in real time, silently;
//   3. when no device opens anyway, a loopback device that the audio system renders
//      into a scratch buffer each frame: silent, sources still advance.
// Tests open a loopback device directly and read the mixed samples.
#include <string>
#include <vector>

namespace nova {

class AudioDevice {
public:
    enum class Kind { None, Hardware, Null, Loopback };

    // Sources asked of OpenAL. A race of 16 ships firing at will sounds up to
    // about 85 at once (8 ships: 36); when all are busy a further sound keeps
    // time silently.
    static constexpr int MonoSources = 120;
    static constexpr int StereoSources = 8;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Steps 1-3 above. Returns false only when no output of any kind exists.
    bool OpenForGame();
    // A loopback device with float stereo output at `sampleRate`.
    bool OpenLoopback(int sampleRate = 48000);
    void Close();

    Kind GetKind() const { return kind_; }
    bool IsOpen() const { return context_ != nullptr; }
    // True when nothing reaches a speaker (null or loopback output).
    bool IsSilent() const { return kind_ != Kind::Hardware; }
    // True when the audio system must pump the mixer itself (loopback).
    bool NeedsRendering() const { return kind_ == Kind::Loopback; }
    int SampleRate() const { return sampleRate_; }
    const std::string& Name() const { return name_; }

    // Loopback only: mixes `frames` stereo frames (interleaved L, R).
    std::vector<float> Render(int frames);
    // Makes this device's context current (there is one per process in use).
    void MakeCurrent();

    // True when OpenAL Soft should be pointed at its null back-end: no explicit
    // driver choice, and no sound hardware or sound server on a desktop machine.
    static bool NoSoundOutputLikely();
    // True once this process has called into OpenAL (its back-end choice is made).
    static bool OpenAlStarted();

private:
    bool CreateContext(const int* attributes);
    bool OpenLoopbackDevice(int sampleRate, bool announce);

    // ALCdevice* and ALCcontext*, kept opaque so OpenAL's headers stay out of ours.
    void* device_ = nullptr;
    void* context_ = nullptr;
    Kind kind_ = Kind::None;
    int sampleRate_ = 0;
    std::string name_;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace nova
