#pragma once
namespace nova {
// Registers the game-state components for scene files. Call once at start-up.
void RegisterStateComponents();
}  // namespace nova
