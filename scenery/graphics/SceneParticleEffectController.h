#pragma once
// A trigger on the track that switches scene effects as the player's ship
// flies through it: every listed particle system and the sound, if any, is
// toggled (a stopped one starts, a playing one stops). Computer ships pass
// through without switching anything. A trigger without an audio source of its
// own but with a `soundClip` (a clip of content/sounds) makes its source at
// start through the sound controller: a looping 3D sound on the trigger.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerHandler.h"

#include <string>
#include <vector>

namespace nova {

class AudioSource;
class ParticleSystem;

class SceneParticleEffectController : public Component, public TriggerHandler {
public:
    Ref<AudioSource> audioSource;
    std::vector<Ref<ParticleSystem>> sceneParticleSystems;
    std::string soundClip;
    float soundVolume = 0.8f;
    float soundMinDistance = 6.0f, soundMaxDistance = 70.0f;

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void Toggle();
};

}  // namespace nova
