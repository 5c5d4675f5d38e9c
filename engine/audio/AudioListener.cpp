/*
 * Enters the component in the engine's listener list while it is enabled, and passes the global
 * pause to the current audio system. Without a system, calls do nothing and Paused is false.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioEngineSystem.h"

namespace nova {

void AudioListener::OnEnable() {
    if (auto* system = AudioEngineSystem::Find()) system->AddListener(this);
}

void AudioListener::OnDisable() {
    if (auto* system = AudioEngineSystem::Find()) system->RemoveListener(this);
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(paused);
}

bool AudioListener::Paused() {
    AudioSystem* audio = AudioSystem::Current();
    return audio && audio->IsPaused();
}

}  // namespace nova
