#pragma once
// Registers the UI's component classes (for scene files) and the properties
// clips can animate on them. Call once at start-up; calling again is harmless.
namespace nova {

void RegisterUiComponents();

}  // namespace nova
