/*
 * Turns a time into a camera pose from a list of keys. Evaluate clamps outside the route; inside
 * it, it finds the two keys around the time, then curves the position and slerps the rotation
 * between them.
 */
#include "scenery/track/FlyOverRoute.h"

#include "engine/core/Reflector.h"

#include <algorithm>

namespace nova {

void FlyOverKey::Reflect(Reflector& r) {
    r("time", time);
    r("position", position);
    r("rotation", rotation);
}

void FlyOverRoute::Reflect(Reflector& r) {
    r("keys", keys);
    r("enableMainCameraAt", enableMainCameraAt);
}

bool FlyOverRoute::Evaluate(float time, Vec3& position, Quat& rotation) const {
    // The outputs stay untouched, so callers must test the result.
    if (keys.empty()) return false;
    if (keys.size() == 1 || time <= keys.front().time) {
        position = keys.front().position;
        rotation = keys.front().rotation;
        return true;
    }
    if (time >= keys.back().time) {
        position = keys.back().position;
        rotation = keys.back().rotation;
        return true;
    }
    // With keys at 0, 2, 5 and 9, time 5.5 stops at i = 2, giving t = 0.5 / 4 = 0.125. Inner keys
    // sharing a time make a cut, as the search moves on to the last of them.
    std::size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].time <= time) ++i;
    const FlyOverKey& a = keys[i];
    const FlyOverKey& b = keys[i + 1];
    const float span = b.time - a.time;
    const float t = span > 0 ? Mathf::Clamp01((time - a.time) / span) : 1.0f;
    // Catmull-Rom through the neighbouring keys (ends repeat themselves).
    const Vec3& p0 = keys[i > 0 ? i - 1 : i].position;
    const Vec3& p3 = keys[std::min(i + 2, keys.size() - 1)].position;
    const Vec3& p1 = a.position;
    const Vec3& p2 = b.position;
    const float t2 = t * t, t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1, so the path passes through the keys themselves.
    position = 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
    rotation = Rotation::Slerp(a.rotation, b.rotation, t);
    return true;
}

}  // namespace nova
