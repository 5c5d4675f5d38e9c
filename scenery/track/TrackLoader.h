#pragma once
// Reads track files. Every problem is reported with the file and the entry it
// is in ("content/tracks/X.json: points[3].width: ..."), logged as an error,
// and the load fails as a whole; nothing throws.
#include "scenery/track/TrackDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace nova {

struct TrackLoadResult {
    std::optional<TrackDescription> track;
    std::vector<std::string> errors;
    bool Ok() const { return track.has_value(); }
};

class TrackLoader {
public:
    // content/tracks/NAME.json. Names are letters, digits, '_' and '-' only.
    static TrackLoadResult LoadNamed(const std::string& name);
    static TrackLoadResult LoadFile(const std::string& path);
    // `source` names the text in messages. Does not log.
    static TrackLoadResult Parse(const std::string& text, const std::string& source);
    static bool IsValidName(const std::string& name);
};

}  // namespace nova
