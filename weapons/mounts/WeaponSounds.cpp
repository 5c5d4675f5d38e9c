/*
 * Makes and plays the weapons' sounds through the sound controller. Without a controller or clip
 * `Make` returns null, and `Play` and `Stop` accept that null, so weapons can call them unchecked.
 */
#include "weapons/mounts/WeaponSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "state/audio/SoundController.h"

namespace nova::WeaponSounds {

AudioClipPtr Catalogue(CatalogueClip SoundController::*clip) {
    SoundController* sound = SoundController::Instance();
    return sound ? (sound->*clip).clip : nullptr;
}

AudioSource* Make(const AudioClipPtr& clip, GameObject& point, bool loop) {
    SoundController* sound = SoundController::Instance();
    if (!sound || !clip) return nullptr;
    return sound->InitializeSoundFXAudioSource(clip, "SoundFX", &point, 0, 0, loop, 0, 1);
}

void Play(AudioSource* source, float pitchLow, float volumeLow) {
    if (!source) return;
    // With a low pitch of 0.9 each play lands between 0.9 and 1.0, so repeated sounds differ
    // slightly.
    source->pitch = Random::Range(pitchLow, 1.0f);
    source->volume = Random::Range(volumeLow, 1.0f);
    source->Play();
}

void Stop(AudioSource* source) {
    if (source && source->IsPlaying()) source->Stop();
}

}  // namespace nova::WeaponSounds
