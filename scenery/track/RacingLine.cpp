#include "scenery/track/RacingLine.h"

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
// Box filter over a closed table, `radius` entries each side.
std::vector<float> Smooth(const std::vector<float>& v, int radius) {
    const int n = static_cast<int>(v.size());
    std::vector<float> out(v.size(), 0.0f);
    if (n == 0) return out;
    double sum = 0;
    for (int k = -radius; k <= radius; ++k) sum += v[static_cast<std::size_t>(((k % n) + n) % n)];
    for (int i = 0; i < n; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<float>(sum / (2 * radius + 1));
        sum += v[static_cast<std::size_t>(((i + radius + 1) % n + n) % n)];
        sum -= v[static_cast<std::size_t>(((i - radius) % n + n) % n)];
    }
    return out;
}

constexpr float kInsideGain = 55.0f;  // a bend of 55 m radius takes the full inside

struct Lane {
    float lane;     // fraction of the usable half width
    float follow;   // how much of the racing line the ship takes where its lane leaves room
    float weave;    // fraction of the usable half width
    float waveLength;
    float phase;
};
// Seven lanes spread across the road; more ships reuse them with a shifted weave.
constexpr Lane kLanes[] = {
    {0.0f, 0.8f, 0.08f, 310, 0.0f},    {-0.55f, 0.7f, 0.08f, 260, 1.3f}, {0.55f, 0.7f, 0.08f, 280, 2.1f},
    {-0.27f, 0.9f, 0.10f, 190, 3.7f},  {0.27f, 0.9f, 0.10f, 230, 4.4f},  {-0.82f, 0.6f, 0.06f, 350, 5.2f},
    {0.82f, 0.6f, 0.06f, 330, 0.7f},
};
}  // namespace

RacingLine::RacingLine(const TrackCurve& curve, std::vector<TrackObstacleSpot> obstacles)
    : curve_(curve), obstacles_(std::move(obstacles)) {
    if (!curve.Valid()) return;
    const int n = std::max(8, static_cast<int>(curve.Length() / kSpacing));
    std::vector<float> k(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) k[static_cast<std::size_t>(i)] = curve.Curvature(curve.Length() * i / n);
    // Curvature over a bend's length, then the offset, then smoothed again so
    // the line eases across the road instead of stepping.
    k = Smooth(Smooth(k, 12), 12);
    std::vector<float> off(k.size());
    for (std::size_t i = 0; i < k.size(); ++i) off[i] = Mathf::Clamp(k[i] * kInsideGain, -1.0f, 1.0f);
    offset_ = Smooth(Smooth(off, 10), 10);
}

float RacingLine::Sample(const std::vector<float>& table, float distance) const {
    if (table.empty()) return 0.0f;
    const float x = curve_.Wrap(distance) / curve_.Length() * static_cast<float>(table.size());
    const std::size_t i = static_cast<std::size_t>(x) % table.size();
    const float f = x - std::floor(x);
    return table[i] + (table[(i + 1) % table.size()] - table[i]) * f;
}

float RacingLine::Usable(float distance) const {
    return std::max(0.0f, curve_.Frame(distance).halfWidth - kShipMargin);
}

float RacingLine::Offset(float distance) const { return Sample(offset_, distance) * Usable(distance); }

float RacingLine::ShipOffset(int index, float distance) const {
    const int count = static_cast<int>(std::size(kLanes));
    const Lane& lane = kLanes[((index % count) + count) % count];
    const float extraPhase = static_cast<float>(index / count) * 2.4f;
    const float weave = lane.weave * std::sin(2 * Mathf::Pi * distance / lane.waveLength + lane.phase + extraPhase);
    // The lane, pulled towards the racing line the more room it leaves.
    const float f = lane.lane + Sample(offset_, distance) * lane.follow * (1.0f - std::abs(lane.lane)) + weave;
    return ClearOfObstacles(Mathf::Clamp(f, -1.0f, 1.0f) * Usable(distance), distance);
}

// A line that would pass an obstacle closer than the clearance moves to the
// nearer side of it that has room, easing over the lead-in before it and
// back a little after it.
float RacingLine::ClearOfObstacles(float offset, float distance) const {
    const float L = curve_.Length();
    const float usable = Usable(distance);
    for (const TrackObstacleSpot& o : obstacles_) {
        float ahead = std::fmod(o.distance - distance, L);  // metres until the obstacle
        if (ahead < -L * 0.5f) ahead += L;
        if (ahead > L * 0.5f) ahead -= L;
        const float before = kObstacleLeadIn + o.halfAlong, after = o.halfAlong + 0.4f * kObstacleLeadIn;
        if (ahead > before || ahead < -after) continue;
        const float keep = o.halfAcross + kObstacleClearance;
        if (std::abs(offset - o.lateral) >= keep) continue;
        const float left = o.lateral - keep, right = o.lateral + keep;
        float target = offset < o.lateral ? left : right;
        if (std::abs(target) > usable) target = target == left ? right : left;
        // Full aside along the obstacle itself, eased in and out around it.
        const float ramp = ahead > o.halfAlong ? (before - ahead) / (before - o.halfAlong)
                                               : (ahead < -o.halfAlong ? (after + ahead) / (after - o.halfAlong) : 1.0f);
        const float s = Mathf::Clamp01(ramp);
        offset += (target - offset) * s * s * (3.0f - 2.0f * s);
    }
    return Mathf::Clamp(offset, -usable, usable);
}

std::vector<Vec3> RacingLine::ShipPoints(int index, float spacing, float height) const {
    std::vector<Vec3> pts;
    if (!curve_.Valid() || spacing <= 0) return pts;
    const int n = std::max(8, static_cast<int>(std::lround(curve_.Length() / spacing)));
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float d = curve_.Length() * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(curve_.Frame(d).At(ShipOffset(index, d), height));
    }
    return pts;
}

}  // namespace nova
