#pragma once
// Scene effects that belong to the race-start camera pan: they play from the
// scene's start until the pan is over, then stop.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class ParticleSystem;

class PlayStartingParticleEffects : public Component {
public:
    std::vector<Ref<ParticleSystem>> sceneParticleSystems;

    void Reflect(Reflector& r) override;
    void Start() override;
    Routine PlayParticleForAWhile();
};

}  // namespace nova
