#pragma once
// Registers the scenery's components (moving scenery, per-scene graphics
// settings, mesh and particle effects, track placement) by name for scene files.
namespace nova {

void RegisterSceneryComponents();

}  // namespace nova
