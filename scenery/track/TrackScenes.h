#pragma once
// Race scenes for the tracks: every content/tracks/NAME.json becomes a scene
// named NAME (the levels' `trackName`), built by TrackBuilder when loaded.
#include <functional>
#include <string>
#include <vector>

namespace nova {

class Engine;

// Lap markers to build for a track. Unset: the current level's lap count when
// the level is raced on that track (GameController), else three.
using TrackLapCount = std::function<int(const std::string& trackName)>;

// Registers the track components and one scene builder per track file with
// Engine::Get().Scenes(). Returns the track names registered.
std::vector<std::string> RegisterTrackScenes(TrackLapCount laps = {});
// The current level's lap count if it is raced on `trackName`, else three.
int CurrentLevelLaps(const std::string& trackName);
// The track components by name (TrackInfo, TrackShape, TrackVisual, ...).
void RegisterTrackComponents();
// Names of the track files in content/tracks/, sorted.
std::vector<std::string> TrackNames();

}  // namespace nova
