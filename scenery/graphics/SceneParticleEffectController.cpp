/*
 * Flips a set of particle systems and one sound when an object whose root is tagged Player enters
 * the trigger. Start gets an audio source from the sound controller if none was assigned and a
 * clip is named; OnTriggerEnter filters by tag and hands over to Toggle. Each effect is flipped by
 * its own playing state, so effects that start out different stay different.
 */
#include "scenery/graphics/SceneParticleEffectController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "state/audio/SoundController.h"

namespace nova {

void SceneParticleEffectController::Reflect(Reflector& r) {
    r("audioSource", audioSource);
    r("sceneParticleSystems", sceneParticleSystems);
    r("soundClip", soundClip);
    r("soundVolume", soundVolume);
    r("soundMinDistance", soundMinDistance);
    r("soundMaxDistance", soundMaxDistance);
}

// The sound starts stopped, like the effects it goes with; it is heard from
// the trigger, fading out with distance.
void SceneParticleEffectController::Start() {
    // An assigned source wins over soundClip. With no clip or no sound controller the trigger
    // stays silent but still toggles its particles.
    if (audioSource.Get() || soundClip.empty()) return;
    SoundController* sound = SoundController::Instance();
    if (!sound) return;
    audioSource = sound->CreateSource(soundClip, sound->SoundFXGroup, &GetGameObject(), soundMinDistance,
                                      soundMaxDistance, true, 1.0f, soundVolume);
}

void SceneParticleEffectController::OnTriggerEnter(Collider& other) {
    // The tag is read on the root, so a collider on a child of the ship counts too.
    if (other.GetTransform().Root().GetGameObject().CompareTag("Player")) Toggle();
}

void SceneParticleEffectController::Toggle() {
    for (const Ref<ParticleSystem>& ref : sceneParticleSystems) {
        ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        if (ps->IsPlaying())
            ps->Stop();
        else
            ps->Play();
    }
    if (AudioSource* source = audioSource.Get()) {
        if (source->IsPlaying())
            source->Stop();
        else
            source->Play();
    }
}

}  // namespace nova
