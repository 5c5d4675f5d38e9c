#pragma once
// On the race scene's "Track" object: what was built and the track's curve,
// for code that needs places along the road (minimap, re-placing, tools).
#include "engine/core/Component.h"
#include "scenery/track/TrackCurve.h"

#include <memory>
#include <string>

namespace nova {

class TrackInfo : public Component {
public:
    std::string trackName;
    float length = 0;        // metres per lap
    int laps = 0;            // lap markers built
    int checkpointCount = 0;
    int pathCount = 0;

    void Reflect(Reflector& r) override;

    // The curve the track was built from (null in a copy).
    std::shared_ptr<const TrackCurve> curve;
};

}  // namespace nova
