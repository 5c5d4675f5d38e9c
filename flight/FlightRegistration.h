#pragma once
namespace nova {

// Registers the flight, controls and camera components by name for scene and
// template files. Call once at start-up; calling again is harmless.
void RegisterFlightComponents();

}  // namespace nova
