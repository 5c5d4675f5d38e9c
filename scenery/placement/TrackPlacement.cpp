/*
 * Moves its object onto the track in Awake, given a fraction along the curve, a share of half the
 * road's width, a height and an offset in the road's axes. The track and its curve must exist by
 * then.
 */
#include "scenery/placement/TrackPlacement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackInfo.h"

#include <cmath>

namespace nova {

void TrackPlacement::Reflect(Reflector& r) {
    r("at", at);
    r("lateral", lateral);
    r("height", height);
    r("offset", offset);
}

void TrackPlacement::Awake() {
    const TrackInfo* track = Engine::Get().FindObjectOfType<TrackInfo>();
    if (!track || !PlaceOn(*track))
        Log::warning("TrackPlacement on \"{}\": no track in the scene; left where it is", GetGameObject().Name());
}

bool TrackPlacement::PlaceOn(const TrackInfo& track) {
    if (!track.curve || !std::isfinite(at)) return false;
    // Wraps the fraction into one lap: 1.25 and -0.75 both become 0.25.
    const TrackFrame frame = track.curve->Frame(track.curve->DistanceAt(at - std::floor(at)));
    const Quat road = frame.Rotation();
    Transform& t = GetTransform();
    // The object's own rotation is taken as relative to the road, so a second call would add the
    // road's turn again.
    t.SetPositionAndRotation(frame.At(lateral * frame.halfWidth, height) + road * offset, road * t.LocalRotation());
    return true;
}

}  // namespace nova
