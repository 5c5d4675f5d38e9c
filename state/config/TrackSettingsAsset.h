#pragma once
// The per-track settings.
#include "state/config/TrackSettings.h"

#include <string_view>
#include <vector>

namespace nova {

struct TrackSettingsAsset {
    std::vector<TrackSettings> trackSettings;

    /// Position of the last entry named trackName, else 0.
    int IndexForTrack(std::string_view trackName) const;
};

}  // namespace nova
