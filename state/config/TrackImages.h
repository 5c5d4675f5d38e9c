#pragma once
// Pictures of one track for the career screen.
#include <string>
#include <string_view>
#include <vector>

namespace nova {

struct TrackImages {
    std::string trackName;
    std::string smallTrackImage;  // level button
    std::string largeTrackImage;  // mission panel

    /// Position of the first entry named trackName, else 0 (the career screen's rule).
    static int IndexForTrack(const std::vector<TrackImages>& images, std::string_view trackName);
};

}  // namespace nova
