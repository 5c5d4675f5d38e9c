#pragma once
namespace nova {

// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and
// MeshCollider by name for scene and template files. Call once at start-up.
void RegisterPhysicsComponents();

}  // namespace nova
