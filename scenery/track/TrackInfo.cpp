/*
 * Hands the track's name and four numbers to a Reflector, leaving the curve out.
 */
#include "scenery/track/TrackInfo.h"

#include "engine/core/Reflector.h"

namespace nova {

void TrackInfo::Reflect(Reflector& r) {
    r("trackName", trackName);
    r("length", length);
    r("laps", laps);
    r("checkpointCount", checkpointCount);
    r("pathCount", pathCount);
}

}  // namespace nova
