/*
 * Asks the engine to destroy its object in Awake if gles2Device is already set by then.
 */
#include "scenery/moving/DestroyPlanet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace nova {

void DestroyPlanet::Awake() {
    if (gles2Device) Engine::Get().Destroy(&GetGameObject());
}

}  // namespace nova
