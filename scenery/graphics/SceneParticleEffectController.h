#pragma once
// A trigger on the track that switches scene effects as the player's ship
// flies through it: every listed particle system and the sound, if any, is
// toggled (a stopped one starts, a playing one stops). Computer ships pass
// through without switching anything.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerHandler.h"

#include <vector>

namespace nova {

class AudioSource;
class ParticleSystem;

class SceneParticleEffectController : public Component, public TriggerHandler {
public:
    Ref<AudioSource> audioSource;
    std::vector<Ref<ParticleSystem>> sceneParticleSystems;

    void Reflect(Reflector& r) override;
    void OnTriggerEnter(Collider& other) override;
    void Toggle();
};

}  // namespace nova
