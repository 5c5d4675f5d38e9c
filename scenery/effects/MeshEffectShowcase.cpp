/*
 * Replays one hull effect for as long as the object lives: an endless routine looks the hull up
 * afresh each round, spawns the effect the race or garage way, and waits for the next round. A
 * round without a hull or a spawned effect just waits `every` seconds and tries again.
 */
#include "scenery/effects/MeshEffectShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "scenery/effects/MeshEffectScript.h"

namespace nova {

void MeshEffectShowcase::Reflect(Reflector& r) {
    r("effect", effect);
    r("every", every);
    r("duration", duration);
    r("autoDestroy", autoDestroy);
    r("holdSeconds", holdSeconds);
    r("garage", garage);
}

void MeshEffectShowcase::Start() { StartRoutine(PlayAgainAndAgain(), "PlayAgainAndAgain"); }

// Ends with the object.
Routine MeshEffectShowcase::PlayAgainAndAgain() {
    for (;;) {
        MeshRenderer* hull = MeshEffectScript::HullOf(GetGameObject());
        MeshEffectScript* e =
            !hull    ? nullptr
            : garage ? MeshEffectScript::SpawnInGarage(effect, hull, &GetTransform(), duration, autoDestroy)
                     : MeshEffectScript::Spawn(effect, hull, &GetTransform(), duration, autoDestroy);
        if (e && !autoDestroy) {
            // The effect may be gone by the end of the wait, so it is held by a Ref and tested
            // before End.
            Ref<MeshEffectScript> held = e;
            co_await WaitSeconds(holdSeconds);
            if (held) held->End();
            // Keeps starts `every` seconds apart: with 3 and 2, End comes at 2 s and the next
            // start 1 s later.
            co_await WaitSeconds(every - holdSeconds);
        } else {
            co_await WaitSeconds(every);
        }
    }
}

}  // namespace nova
