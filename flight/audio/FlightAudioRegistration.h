#pragma once
namespace nova {
// Registers SoundController and SpaceShipAudio for scene and template files.
void RegisterFlightAudioComponents();
}  // namespace nova
