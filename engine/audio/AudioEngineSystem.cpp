/*
 * Holds the AudioSystem of the running engine and feeds it once a frame from the components in the
 * scene. Sources and listeners sit in two lists of plain pointers that this class does not own, so
 * a component must be removed before it dies. In the late step the last listener in its list sets
 * the ears, sources copy their settings into their voices, and then the audio system updates with
 * those values.
 */
#include "engine/audio/AudioEngineSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace nova {

AudioEngineSystem::AudioEngineSystem() : audio_(std::make_unique<AudioSystem>(AudioSystem::Output::Game)) {
    LoadContent();
}

AudioEngineSystem::AudioEngineSystem(AudioSystem::Output output) : audio_(std::make_unique<AudioSystem>(output)) {
    LoadContent();
}

AudioEngineSystem::~AudioEngineSystem() = default;

void AudioEngineSystem::LoadContent() {
    audio_->Clips().SetFolder(ContentPath::Resolve("sounds"));
    audio_->LoadMixer(ContentPath::Resolve("sounds/mixer.json"));  // logs and keeps the bare master on failure
}

AudioEngineSystem* AudioEngineSystem::Find() {
    Engine* engine = Engine::TryGet();
    return engine ? engine->GetSystem<AudioEngineSystem>() : nullptr;
}

void AudioEngineSystem::LateSystems(float unscaledDeltaTime) {
    // With no listener enabled, the last position and rotation given stay in force.
    if (AudioListener* listener = ActiveListener()) {
        const Transform& t = listener->GetTransform();
        audio_->SetListener(t.Position(), t.Rotation());
    }
    // A stopped voice takes its source's settings when it is played again.
    for (AudioSource* s : sources_)
        if (const AudioVoice* v = s->Voice(); !v || !v->IsStopped()) s->Sync();
    // Has to come last, because the voices hand OpenAL the values that Sync has just copied.
    audio_->Update(unscaledDeltaTime);
}

void AudioEngineSystem::AddSource(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioEngineSystem::RemoveSource(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// Removing first moves a listener that is already listed to the back: with A, B listed, adding A
// gives B, A, and A is the one heard.
void AudioEngineSystem::AddListener(AudioListener* listener) {
    RemoveListener(listener);
    listeners_.push_back(listener);
}

void AudioEngineSystem::RemoveListener(AudioListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void RegisterAudioComponents() {
    ComponentRegistry::Global().Add<AudioSource>("AudioSource");
    ComponentRegistry::Global().Add<AudioListener>("AudioListener");
}

}  // namespace nova
