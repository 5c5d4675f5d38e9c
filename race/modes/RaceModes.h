#pragma once
namespace nova {
// Registers the race-mode components and the classic race with the director's registry.
void RegisterRaceModes();
}  // namespace nova
