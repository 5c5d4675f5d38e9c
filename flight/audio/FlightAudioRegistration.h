#pragma once
namespace nova {
// Registers SpaceShipAudio (the engine hum) for scene and template files.
void RegisterFlightAudioComponents();
}  // namespace nova
