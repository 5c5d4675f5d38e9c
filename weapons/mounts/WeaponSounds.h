#pragma once
// Sounds of the weapon mounts: sources made through the sound catalogue, in
// the "SoundFX" group, flat (the player's own weapons sound close whatever the
// camera), and played with a little random pitch and volume.
#include "engine/audio/AudioClip.h"
#include "state/audio/CatalogueClip.h"

namespace nova {

class AudioSource;
class GameObject;

class SoundController;

namespace WeaponSounds {

// A clip of the sound catalogue (null without a sound service).
AudioClipPtr Catalogue(CatalogueClip SoundController::*clip);

// A new source on `point` (null without a sound service or clip).
AudioSource* Make(const AudioClipPtr& clip, GameObject& point, bool loop);
// Plays with pitch in [pitchLow, 1] and volume in [volumeLow, 1].
void Play(AudioSource* source, float pitchLow, float volumeLow);
void Stop(AudioSource* source);

}  // namespace WeaponSounds
}  // namespace nova
