/*
 * Ties five physics component types to name strings in the global component registry. Scene and
 * template files refer to these strings, so changing one breaks files that use it.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace nova {

void RegisterPhysicsComponents() {
    auto& r = ComponentRegistry::Global();
    r.Add<Rigidbody>("Rigidbody");
    r.Add<BoxCollider>("BoxCollider");
    r.Add<SphereCollider>("SphereCollider");
    r.Add<CapsuleCollider>("CapsuleCollider");
    r.Add<MeshCollider>("MeshCollider");
}

}  // namespace nova
