#pragma once
// Puts its object at a place on the track when the scene is built, so
// scenery authored for a track stays where it belongs when the road is
// reshaped: `at` is the fraction of the lap from the start line, `lateral`
// the place across the road (-1 left edge, +1 right edge, further is off the
// road), `height` metres above the surface; `offset` (metres) and the
// object's own rotation are then applied in the road's frame there (x right,
// y up, z along the travel).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nova {

class TrackInfo;

class TrackPlacement : public Component {
public:
    float at = 0;
    float lateral = 0;
    float height = 0;
    Vec3 offset{0.0f};

    void Reflect(Reflector& r) override;
    void Awake() override;
    // Places the object on `track`; false (and the object left alone) without a usable curve.
    bool PlaceOn(const TrackInfo& track);
};

}  // namespace nova
