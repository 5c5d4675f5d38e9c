#pragma once
// The audio side of the engine: the device, the clip cache, the mixer, the
// listener, the global pause and every live voice. Update runs once a frame on
// the real clock (the game's time scale does not slow sound or mixer transitions).
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Math.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace nova {

class AudioVoice;

class AudioSystem {
public:
    enum class Output {
        Game,      // default device, null or silent fallbacks (see AudioDevice)
        Loopback,  // tests: nothing advances unless Render is called
        None       // no OpenAL at all; voices keep time only
    };

    explicit AudioSystem(Output output = Output::Game, int loopbackRate = 48000);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recently created system still alive, or nullptr.
    static AudioSystem* Current();

    AudioDevice& Device() { return device_; }
    AudioClipCache& Clips() { return clips_; }
    // A clip of the clip folder (see AudioClipCache::Load). A whole clip read
    // from a file keeps no samples of its own: it decodes again the first time
    // it plays, into OpenAL, which then holds the only copy (without output
    // it never needs them). A race so never holds the sounds it does not play
    // (the menu's, most weapons').
    AudioClipPtr LoadClip(const std::string& name);
    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }
    void SetMixer(AudioMixer mixer) { mixer_ = std::move(mixer); }
    bool LoadMixer(const std::string& path);

    // Global pause: every voice without ignoreListenerPause holds; voices started
    // during the pause begin when it lifts.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }

    void SetListener(const Vec3& position, const Quat& rotation);
    const Vec3& ListenerPosition() const { return listenerPosition_; }

    void Update(float realDeltaSeconds);
    // Loopback only: mixes and returns interleaved stereo float frames.
    std::vector<float> Render(int frames);

    size_t VoiceCount() const { return voices_.size(); }
    size_t SourcesInUse() const { return sourcesInUse_; }

    // For AudioVoice.
    void Register(AudioVoice* voice);
    void Unregister(AudioVoice* voice);
    unsigned AcquireSource();  // 0 when none is available
    void ReleaseSource(unsigned source);
    unsigned BufferFor(const AudioClipPtr& clip);
    bool HasOutput() const { return device_.IsOpen(); }
    void MakeCurrent() { device_.MakeCurrent(); }

private:
    AudioDevice device_;
    AudioClipCache clips_;
    AudioMixer mixer_;
    bool paused_ = false;
    bool pumpSilently_ = false;
    Vec3 listenerPosition_{0, 0, 0};
    std::vector<AudioVoice*> voices_;
    std::vector<AudioVoice*> walking_;  // Update's copy of voices_
    std::vector<unsigned> freeSources_;
    std::vector<unsigned> allSources_;
    size_t sourcesInUse_ = 0;
    bool sourceLimitReported_ = false;
    std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, unsigned>> buffers_;
    std::vector<float> scratch_;
    AudioSystem* previous_ = nullptr;
};

}  // namespace nova
