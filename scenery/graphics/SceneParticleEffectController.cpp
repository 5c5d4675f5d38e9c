#include "scenery/graphics/SceneParticleEffectController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace nova {

void SceneParticleEffectController::Reflect(Reflector& r) {
    r("audioSource", audioSource);
    r("sceneParticleSystems", sceneParticleSystems);
}

void SceneParticleEffectController::OnTriggerEnter(Collider& other) {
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
