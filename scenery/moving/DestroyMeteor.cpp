/*
 * Logs the name of the object that entered, then asks the engine to destroy this component's own
 * object, not the other.
 */
#include "scenery/moving/DestroyMeteor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace nova {

void DestroyMeteor::OnTriggerEnter(Collider& other) {
    Log::info("meteor yok et: {}", other.GetGameObject().Name());
    Engine::Get().Destroy(&GetGameObject());
}

}  // namespace nova
