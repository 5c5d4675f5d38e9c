/*
 * Runs one routine from Start: play the listed particle systems, wait for the race state to report
 * the pan over, then stop them.
 */
#include "scenery/effects/PlayStartingParticleEffects.h"

#include "engine/core/Reflector.h"
#include "engine/render/ParticleSystem.h"
#include "scenery/effects/RaceEffectState.h"

namespace nova {

void PlayStartingParticleEffects::Reflect(Reflector& r) { r("sceneParticleSystems", sceneParticleSystems); }

void PlayStartingParticleEffects::Start() { StartRoutine(PlayParticleForAWhile(), "PlayParticleForAWhile"); }

// Ends when the start pan is over.
Routine PlayStartingParticleEffects::PlayParticleForAWhile() {
    for (const Ref<ParticleSystem>& ps : sceneParticleSystems)
        if (ps) ps->Play();
    // True means the pan is over, which is also the default without a race query, so outside a
    // race this condition already holds.
    co_await WaitUntil([] { return RaceEffectState::Now().isPanningCameraOut; });
    // Each Ref is tested again because a system may have gone during the wait.
    for (const Ref<ParticleSystem>& ps : sceneParticleSystems)
        if (ps) ps->Stop();
}

}  // namespace nova
