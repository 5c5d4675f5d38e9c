#pragma once
// The slots of Component::CachedInterface that the physics code uses, in one
// place so that no two uses share a slot.
namespace nova {

inline constexpr int kTriggerHandlerSlot = 0;
inline constexpr int kCollisionHandlerSlot = 1;
inline constexpr int kRigidbodySlot = 2;

}  // namespace nova
