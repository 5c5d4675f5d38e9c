#pragma once
// Registers the race components by name (scene files, templates), the
// methods their animations call, and the HUD's pictures.
namespace nova {
void RegisterRaceComponents();
}
