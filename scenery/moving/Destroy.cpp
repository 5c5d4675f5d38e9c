/*
 * Hands its object to the engine at Start, to be destroyed after destroyTime, so it needs no
 * Update.
 */
#include "scenery/moving/Destroy.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"

namespace nova {

void Destroy::Reflect(Reflector& r) { r("destroyTime", destroyTime); }

void Destroy::Start() { Engine::Get().Destroy(&GetGameObject(), destroyTime); }

}  // namespace nova
