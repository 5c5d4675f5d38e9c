/*
 * Turns a cast result into its game object, preferring the body, and gives null when neither
 * pointer is set.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace nova {

GameObject* RaycastHit::GameObjectHit() const {
    if (rigidbody) return &rigidbody->GetGameObject();
    return collider ? &collider->GetGameObject() : nullptr;
}

}  // namespace nova
