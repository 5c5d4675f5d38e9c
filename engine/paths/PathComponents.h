#pragma once
// Registers the waypoint-path components by name (scene files, copies) and,
// when an engine exists, runs them before other components in each physics
// step so ships steer at this step's point.
namespace nova {
void RegisterPathComponents();
}
