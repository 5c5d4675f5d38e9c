#pragma once
namespace nova {

// Registers the Animator component for scene files. Idempotent.
void RegisterAnimComponents();

}  // namespace nova
