#pragma once
// Plugs the audio system into the engine's frame: after the late frame step it
// moves the listener to the active AudioListener, copies every AudioSource into
// its voice, and advances the mixer and voices by the real (unscaled) frame time,
// so mixer transitions and delays go on while the game's time scale is 0.
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineSystem.h"

#include <memory>
#include <vector>

namespace nova {

class AudioListener;
class AudioSource;

class AudioEngineSystem : public EngineSystem {
public:
    // The game: default device with silent fallbacks; clips from content/sounds and
    // the mixer from content/sounds/mixer.json.
    AudioEngineSystem();
    // Tests: any output (a loopback device to read the mix, or none).
    explicit AudioEngineSystem(AudioSystem::Output output);
    ~AudioEngineSystem() override;

    static AudioEngineSystem* Find();  // of the running engine, or nullptr

    AudioSystem& Audio() { return *audio_; }
    AudioClipPtr LoadClip(const std::string& name) { return audio_->LoadClip(name); }

    int Priority() const override { return 100; }  // after camera-driven systems
    void LateSystems(float unscaledDeltaTime) override;

    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    AudioListener* ActiveListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

private:
    void LoadContent();

    std::unique_ptr<AudioSystem> audio_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

// Registers AudioSource and AudioListener for scene files.
void RegisterAudioComponents();

}  // namespace nova
