#include "scenery/track/TrackGeometry.h"

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
// Scales the colour but not its alpha; a negative alpha argument keeps the colour's own.
Vec4 Rgb(const Color& c, float scale = 1.0f, float alpha = -1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale, alpha < 0 ? c.a : alpha};
}
// Rungs i and i + 1 bound a piece of road when neither lies in a gap.
bool Piece(const std::vector<TrackFrame>& f, std::size_t i) { return f[i].road && f[i + 1].road; }
}  // namespace

TrackGeometry::TrackGeometry(const TrackCurve& curve, const TrackDescription& track, TrackGeometryOptions options)
    : curve_(curve), track_(track), options_(options) {
    if (!curve.Valid()) return;
    const float L = curve.Length();
    // Rounds to a whole number of steps, so the real spacing differs slightly from the option. The
    // floor of 0.25 m prevents a division by zero, and a very short lap still gets 8 pieces.
    const int n = std::max(8, static_cast<int>(std::lround(L / std::max(options_.step, 0.25f))));
    // Fits whole repeats into the lap so that the texture meets itself at the start line: 900 m at
    // 16 m rounds to 56 repeats of about 16.07 m.
    textureLength_ = L / std::max(1.0f, std::round(L / options_.textureLength));
    frames_.reserve(static_cast<std::size_t>(n + 1));
    walls_.reserve(static_cast<std::size_t>(n + 1));
    for (int i = 0; i <= n; ++i) {
        const float d = L * static_cast<float>(i) / static_cast<float>(n);
        // The last rung takes the frame at 0, so the loop closes on exactly the same positions.
        TrackFrame f = curve.Frame(i == n ? 0.0f : d);
        // Frame returns a wrapped distance; the unwrapped one is put back so that texture
        // coordinates on the last piece run on to the lap's end instead of jumping back to 0.
        f.distance = d;
        frames_.push_back(f);
        // Sampled half a step ahead, in the middle of the piece, so entry i speaks for the road
        // between rungs i and i + 1.
        walls_.push_back(curve.WallsAt(i == n ? 0.0f : d + 0.5f * L / static_cast<float>(n)));
    }
}

bool TrackGeometry::HasWall(int rung, Side side) const {
    // WallSides holds bits, 1 for left and 2 for right, while Side holds the signs -1 and 1, so
    // Side can't serve as the mask itself.
    const int mask = static_cast<int>(walls_[static_cast<std::size_t>(rung)]);
    return (mask & (side == Side::Left ? 1 : 2)) != 0;
}

// Rows of vertices across the road at the given lateral positions (-1 left
// edge, +1 right), texture u from 0 to 1 across the whole width; towards the
// edges the vertex colour takes `edgeTint(c)` of the line colour.
TrackMeshData TrackGeometry::SurfaceStrip(std::span<const float> columns, float (*edgeTint)(float)) const {
    TrackMeshData m;
    if (frames_.empty() || columns.size() < 2) return m;
    const Color& line = track_.scenery.lineColor;
    for (const TrackFrame& f : frames_) {
        for (float c : columns) {
            const float e = edgeTint(c);
            const Vec4 colour{1 - e + line.r * e, 1 - e + line.g * e, 1 - e + line.b * e, 1};
            m.Add(f.At(c * f.halfWidth), f.up, {0.5f * (c + 1.0f), f.distance / textureLength_}, colour);
        }
    }
    const auto cols = static_cast<std::uint32_t>(columns.size());
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
        if (!Piece(frames_, i)) continue;
        const auto r0 = static_cast<std::uint32_t>(i) * cols, r1 = static_cast<std::uint32_t>(i + 1) * cols;
        for (std::uint32_t c = 0; c + 1 < cols; ++c) m.Quad(r0 + c, r0 + c + 1, r1 + c, r1 + c + 1, frames_[i].up);
    }
    return m;
}

TrackMeshData TrackGeometry::RoadSurface() const {
    // The texture carries the colours; towards the edges a tint of the line colour.
    static constexpr float kColumns[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    return SurfaceStrip(kColumns, [](float c) { return 0.25f * c * c; });
}

TrackMeshData TrackGeometry::ChevronStrip() const {
    // The arrows span u 0.3 to 0.7; the margin keeps the filtered texels of the
    // coarser mipmap levels. The edge tint is the surface's, as its vertices at 0
    // and +-0.5 blend it here.
    static constexpr float kColumns[] = {-0.45f, 0.0f, 0.45f};
    return SurfaceStrip(kColumns, [](float c) { return 0.125f * std::abs(c); });
}

TrackMeshData TrackGeometry::RoadGlow() const {
    TrackMeshData m;
    if (frames_.empty()) return m;
    const Color& edge = track_.scenery.edgeColor;
    const Color& line = track_.scenery.lineColor;
    const float lift = 0.03f;  // above the surface, against depth fighting
    const Vec4 black{0, 0, 0, 0};
    // One strip across the road per rung: lateral positions (from the edge
    // inward) and colours; the glow fades to black for additive drawing.
    auto strip = [&](float sign, std::vector<std::uint32_t>& ids, const TrackFrame& f, float v) {
        const float hw = f.halfWidth;
        // The second and third positions coincide so that the colour can drop sharply from the
        // bright strip to the glow. A half width of 8 with the default options gives 8, 7.45, 7.45
        // and 6.05.
        const float at[4] = {hw, hw - options_.edgeWidth, hw - options_.edgeWidth, hw - options_.edgeWidth - options_.glowWidth};
        const Vec4 col[4] = {Rgb(edge, 1, 1), Rgb(edge, 1, 1), Rgb(edge, 0.45f, 1), black};
        for (int k = 0; k < 4; ++k) ids.push_back(m.Add(f.At(sign * at[k], lift), f.up, {static_cast<float>(k) / 3, v}, col[k]));
    };
    // Left, right and dash vertices are interleaved in the mesh, so their indices are recorded
    // here instead of being computed.
    std::vector<std::uint32_t> left, right, dashes;
    for (const TrackFrame& f : frames_) {
        const float v = f.distance / textureLength_;
        strip(-1, left, f, v);
        strip(1, right, f, v);
        // Centre dashes: bright for the first third of every texture repeat.
        const float phase = v - std::floor(v);
        // The colour is set per rung and blends between rungs. With rungs 2 m apart and a 16 m
        // repeat, those at 0, 2 and 4 m are bright and the dash has faded out by 6 m.
        const Vec4 dash = phase < 0.34f ? Rgb(line, 0.7f, 1) : black;
        dashes.push_back(m.Add(f.At(-0.12f, lift), f.up, {0, v}, dash));
        dashes.push_back(m.Add(f.At(0.12f, lift), f.up, {1, v}, dash));
    }
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
        if (!Piece(frames_, i)) continue;
        const Vec3& up = frames_[i].up;
        for (auto* ids : {&left, &right}) {
            // Four vertices per rung on each side. The quad at k = 1 would join the two coinciding
            // positions and have no width, so it is skipped.
            const std::size_t a = i * 4, b = (i + 1) * 4;
            for (std::size_t k = 0; k < 3; ++k)
                if (k != 1) m.Quad((*ids)[a + k], (*ids)[a + k + 1], (*ids)[b + k], (*ids)[b + k + 1], up);
        }
        m.Quad(dashes[i * 2], dashes[i * 2 + 1], dashes[i * 2 + 2], dashes[i * 2 + 3], up);
    }
    // Rims along the tops of the walls.
    const float h = track_.wallHeight;
    const Color& wall = track_.scenery.wallColor;
    for (Side side : {Side::Left, Side::Right}) {
        // Side's value doubles as the sign of the lateral offset, so one loop body serves both
        // sides.
        const float s = static_cast<float>(side);
        std::vector<std::uint32_t> rim;
        for (const TrackFrame& f : frames_) {
            const float x = s * f.halfWidth;
            rim.push_back(m.Add(f.At(x - s * 0.12f, h), f.up, {0, 0}, Rgb(wall, 1.4f, 1)));
            rim.push_back(m.Add(f.At(x + s * 0.12f, h), f.up, {1, 0}, Rgb(wall, 1.4f, 1)));
        }
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            // The same test as in Wall; the two must agree, or rims would float without a wall
            // below them.
            if (!HasWall(static_cast<int>(i), side) || !Piece(frames_, i)) continue;
            m.Quad(rim[i * 2], rim[i * 2 + 1], rim[i * 2 + 2], rim[i * 2 + 3], frames_[i].up);
        }
    }
    return m;
}

TrackMeshData TrackGeometry::RoadUnderside() const {
    TrackMeshData m;
    if (frames_.empty()) return m;
    const Color& base = track_.scenery.roadColor;
    const Vec4 dark = Rgb(base, 0.6f, 1);
    const Vec4 rim = Rgb(track_.scenery.edgeColor, 0.35f, 1);
    const float t = options_.slabThickness;
    // Per rung: bottom left, bottom right; outer faces left (top, bottom) and right (top, bottom).
    for (const TrackFrame& f : frames_) {
        const float hw = f.halfWidth;
        // Corners are repeated with a different normal for each face, which keeps the slab's edges
        // hard. There is no top face here, as RoadSurface supplies it.
        m.Add(f.At(-hw, -t), -f.up, {0, 0}, dark);
        m.Add(f.At(hw, -t), -f.up, {1, 0}, dark);
        m.Add(f.At(-hw, 0), -f.right, {0, 0}, rim);
        m.Add(f.At(-hw, -t), -f.right, {0, 1}, dark);
        m.Add(f.At(hw, 0), f.right, {0, 0}, rim);
        m.Add(f.At(hw, -t), f.right, {0, 1}, dark);
    }
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
        if (!Piece(frames_, i)) continue;
        // Six vertices per rung; the end caps are added after all of these and so don't disturb
        // the numbering.
        const auto a = static_cast<std::uint32_t>(i * 6), b = static_cast<std::uint32_t>((i + 1) * 6);
        const TrackFrame& f = frames_[i];
        m.Quad(a + 0, a + 1, b + 0, b + 1, -f.up);
        m.Quad(a + 2, a + 3, b + 2, b + 3, -f.right);
        m.Quad(a + 4, a + 5, b + 4, b + 5, f.right);
    }
    // Close the slab where the road stops at a jump's gap.
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
        if (frames_[i].road == frames_[i + 1].road) continue;
        // The cap stands on the rung that still has road, exactly where the pieces above stop, and
        // faces into the gap: forward when the road ends, backward when it resumes.
        const TrackFrame& f = frames_[i].road ? frames_[i] : frames_[i + 1];
        const Vec3 out = frames_[i].road ? f.tangent : -f.tangent;
        const auto p0 = m.Add(f.At(-f.halfWidth, 0), out, {0, 0}, rim);
        const auto p1 = m.Add(f.At(f.halfWidth, 0), out, {1, 0}, rim);
        const auto p2 = m.Add(f.At(-f.halfWidth, -t), out, {0, 1}, dark);
        const auto p3 = m.Add(f.At(f.halfWidth, -t), out, {1, 1}, dark);
        m.Quad(p0, p1, p2, p3, out);
    }
    return m;
}

TrackMeshData TrackGeometry::Wall(Side side) const { return WallSheet(side, track_.wallHeight); }

// A sheet standing at the edge up to the barrier height, then a lip leaning
// in over the road: a ship riding up the wall meets the lip and is turned
// back down onto the road.
TrackMeshData TrackGeometry::WallBarrier(Side side) const {
    TrackMeshData m;
    if (frames_.empty()) return m;
    const float s = static_cast<float>(side);
    const float h = std::max(track_.wallHeight, options_.barrierHeight);
    for (const TrackFrame& f : frames_) {
        const float x = s * f.halfWidth;
        const Vec3 inward = -s * f.right;
        m.Add(f.At(x, -0.2f), inward, {0, 0}, {1, 1, 1, 1});
        m.Add(f.At(x, h), inward, {0, 1}, {1, 1, 1, 1});
        m.Add(f.At(x - s * options_.lipDepth, h + options_.lipRise), inward, {0, 2}, {1, 1, 1, 1});
    }
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
        if (!HasWall(static_cast<int>(i), side) || !Piece(frames_, i)) continue;
        const auto a = static_cast<std::uint32_t>(i * 3), b = static_cast<std::uint32_t>((i + 1) * 3);
        const Vec3 inward = -s * frames_[i].right;
        m.Quad(a + 0, a + 1, b + 0, b + 1, inward);
        m.Quad(a + 1, a + 2, b + 1, b + 2, inward - frames_[i].up);
    }
    return m;
}

TrackMeshData TrackGeometry::WallSheet(Side side, float h) const {
    TrackMeshData m;
    if (frames_.empty()) return m;
    const float s = static_cast<float>(side);
    const Color& c = track_.scenery.wallColor;
    const Vec4 bottom = Rgb(c, 1.0f, std::min(1.0f, c.a * 1.6f));
    const Vec4 top = Rgb(c, 0.6f, c.a * 0.5f);
    // Per rung: inner face bottom, top; outer face bottom, top (thin energy sheets).
    for (const TrackFrame& f : frames_) {
        const float x = s * f.halfWidth;
        const Vec3 inward = -s * f.right;
        const float v = f.distance / textureLength_;
        m.Add(f.At(x, -0.2f), inward, {v, 0}, bottom);
        m.Add(f.At(x, h), inward, {v, 1}, top);
        m.Add(f.At(x + s * 0.05f, -0.2f), -inward, {v, 0}, bottom);
        m.Add(f.At(x + s * 0.05f, h), -inward, {v, 1}, top);
    }
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
        if (!HasWall(static_cast<int>(i), side) || !Piece(frames_, i)) continue;
        const auto a = static_cast<std::uint32_t>(i * 4), b = static_cast<std::uint32_t>((i + 1) * 4);
        const Vec3 inward = -s * frames_[i].right;
        m.Quad(a + 0, a + 1, b + 0, b + 1, inward);
        m.Quad(a + 2, a + 3, b + 2, b + 3, -inward);
    }
    return m;
}

std::vector<TrackBox> TrackGeometry::Boundary() const {
    std::vector<TrackBox> boxes;
    if (frames_.size() < 2) return boxes;
    // One level box per ~20 m of road, under it, wide enough to catch a ship
    // that flew off the edge or fell into a gap.
    const std::size_t stride = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(20.0f / options_.step)));
    for (std::size_t i = 0; i + 1 < frames_.size(); i += stride) {
        const std::size_t j = std::min(i + stride, frames_.size() - 1);
        const TrackFrame& a = frames_[i];
        const TrackFrame& b = frames_[j];
        Vec3 along = b.position - a.position;
        along.y = 0;
        const float length = glm::length(along);
        if (length < 1e-3f) continue;
        const float lowest = std::min(a.position.y, b.position.y);
        TrackBox box;
        Vec3 centre = 0.5f * (a.position + b.position);
        centre.y = lowest - options_.boundaryDepth;
        box.pose.position = centre;
        box.pose.rotation = Rotation::LookRotation(along / length);
        box.halfExtents = {std::max(a.halfWidth, b.halfWidth) + options_.boundaryMargin, 3.5f, 0.5f * length + 6.0f};
        boxes.push_back(box);
    }
    return boxes;
}

// A wall is missing on `side` somewhere from rung `from` to rung `to`, or
// within the edge volumes' reach of them (a jump's gap has no walls).
bool TrackGeometry::OpenNear(std::size_t from, std::size_t to, Side side) const {
    const auto n = static_cast<long>(frames_.size() - 1);
    const long pad = std::lround(options_.edgeVolumeReach / options_.step);
    for (long r = static_cast<long>(from) - pad; r <= static_cast<long>(to) + pad; ++r) {
        const auto k = static_cast<std::size_t>(((r % n) + n) % n);
        if (!HasWall(static_cast<int>(k), side) || !frames_[k].road) return true;
    }
    return false;
}

std::vector<TrackBox> TrackGeometry::EdgeVolumes() const {
    std::vector<TrackBox> boxes;
    if (frames_.size() < 2) return boxes;
    const std::size_t stride =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(options_.edgeVolumeLength / options_.step)));
    const float t = options_.edgeVolumeThickness;
    const float below = options_.edgeVolumeBelow, above = options_.edgeVolumeAbove;
    for (std::size_t i = 0; i + 1 < frames_.size(); i += stride) {
        const std::size_t j = std::min(i + stride, frames_.size() - 1);
        const TrackFrame& a = frames_[i];
        const TrackFrame& b = frames_[j];
        const float length = glm::length(b.position - a.position);
        if (length < 1e-3f) continue;
        // Square to the chord between the two rungs, banked as the road between them.
        const Vec3 along = (b.position - a.position) / length;
        Vec3 up = Vector::Normalized(a.up + b.up);
        up = Vector::Normalized(up - along * glm::dot(up, along));
        const Vec3 right = glm::cross(up, along);
        const Vec3 mid = 0.5f * (a.position + b.position);
        // In a bend the chord runs inside the outer edge by the arc's sagitta:
        // the gap is kept from the arc.
        const float sag = glm::length(curve_.Frame(0.5f * (a.distance + b.distance)).position - mid);
        const float hw = std::max(a.halfWidth, b.halfWidth);
        for (float s : {-1.0f, 1.0f}) {
            const Side side = s * glm::dot(right, a.right) > 0 ? Side::Right : Side::Left;
            if (!OpenNear(i, j, side)) continue;
            TrackBox box;
            box.pose.position = mid + right * (s * (hw + options_.edgeVolumeGap + sag + 0.5f * t)) + up * (0.5f * (above - below));
            box.pose.rotation = Rotation::LookRotation(along, up);
            box.halfExtents = {0.5f * t, 0.5f * (above + below), 0.5f * length + 0.3f};
            boxes.push_back(box);
        }
    }
    return boxes;
}

namespace {
// Smooth value noise in [0, 1] along the road, for the canyon's rock.
float RockNoise(float x, std::uint32_t seed) {
    auto hash = [seed](int i) {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 374761393u + seed * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
    };
    const float f = std::floor(x);
    const float t = x - f;
    const float s = t * t * (3 - 2 * t);
    const int i = static_cast<int>(f);
    return hash(i) + (hash(i + 1) - hash(i)) * s;
}
}  // namespace

TrackGeometry::EnclosureMeshes TrackGeometry::Enclosure(const TrackEnclosure& e) const {
    EnclosureMeshes out;
    if (frames_.size() < 2) return out;
    const float L = frames_.back().distance;
    const float a = e.from * L, b = e.to * L;
    auto inside = [&](float d) { return a <= b ? (d >= a && d <= b) : (d >= a || d <= b); };
    const float h = track_.wallHeight;
    const bool tunnel = e.kind == EnclosureKind::Tunnel;
    // The cross-section, from the left foot over to the right foot, in the
    // road's frame (x across, y up): the tunnel an arch springing from the
    // wall tops, each canyon face a ragged slope leaning outward.
    constexpr int kArch = 9;
    auto section = [&](const TrackFrame& f, std::vector<Vec2>& pts) {
        pts.clear();
        const float hw = f.halfWidth + 0.35f;
        if (tunnel) {
            pts.push_back({-hw, -0.9f});
            for (int k = 0; k <= kArch; ++k) {
                const float th = 3.14159265f * static_cast<float>(k) / kArch;
                pts.push_back({-hw * std::cos(th), h + 0.3f + (e.height - h - 0.3f) * std::sin(th)});
            }
            pts.push_back({hw, -0.9f});
            return;
        }
        const float u = f.distance / 9.0f;
        for (float s : {-1.0f, 1.0f}) {
            const std::uint32_t seed = s < 0 ? 11u : 29u;
            const float n1 = RockNoise(u, seed), n2 = RockNoise(u * 1.7f + 3, seed + 1), n3 = RockNoise(u * 0.6f + 7, seed + 2);
            const float rim = e.height * (0.75f + 0.5f * n3);
            const Vec2 face[4] = {{hw + 0.3f, -1.5f}, {hw + 1.2f + 1.5f * n1, 0.35f * rim},
                                  {hw + 2.5f + 2.5f * n2, 0.7f * rim}, {hw + 4.5f + 3.0f * n1, rim}};
            if (s < 0)
                for (int k = 3; k >= 0; --k) pts.push_back({-face[k].x, face[k].y});
            else
                for (int k = 0; k < 4; ++k) pts.push_back(face[k]);
        }
    };
    std::vector<Vec2> pts;
    std::vector<int> rungs;  // frame index of each emitted ring
    std::size_t perRing = 0;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const TrackFrame& f = frames_[i];
        if (!inside(f.distance) || !f.road) continue;
        section(f, pts);
        perRing = pts.size();
        const Vec3 mid = f.At(0, tunnel ? h : 0.6f * e.height);
        for (std::size_t k = 0; k < pts.size(); ++k) {
            const Vec3 p = f.At(pts[k].x, pts[k].y);
            // Smooth shading: the normal points back at the road's middle.
            Vec3 n = mid - p;
            n -= f.tangent * glm::dot(n, f.tangent);
            const float shade = tunnel ? 1.0f : 0.75f + 0.35f * RockNoise(f.distance / 4.0f + static_cast<float>(k), 5u);
            out.shell.Add(p, Vector::Normalized(n), {static_cast<float>(k) / static_cast<float>(pts.size() - 1), f.distance / 8.0f},
                          {shade, shade, shade, 1});
        }
        rungs.push_back(static_cast<int>(i));
    }
    // Faces between consecutive rings; a canyon has no face across the road.
    for (std::size_t r = 0; r + 1 < rungs.size(); ++r) {
        if (rungs[r + 1] != rungs[r] + 1) continue;
        const auto r0 = static_cast<std::uint32_t>(r * perRing), r1 = static_cast<std::uint32_t>((r + 1) * perRing);
        for (std::uint32_t k = 0; k + 1 < perRing; ++k) {
            if (!tunnel && k == 3) continue;
            const TrackVertex& v = out.shell.vertices[r0 + k];
            out.shell.Quad(r0 + k, r0 + k + 1, r1 + k, r1 + k + 1, v.normal);
        }
    }
    if (!tunnel) return out;
    // Glowing ribs across the arch every 12 m.
    const Vec4 glow = Rgb(e.lightColor, 0.45f, 1.0f);  // the additive glow brightens it further
    float nextRib = -1;
    for (std::size_t r = 0; r < rungs.size(); ++r) {
        const TrackFrame& f = frames_[static_cast<std::size_t>(rungs[r])];
        if (nextRib < 0) nextRib = f.distance;
        if (f.distance + 1e-3f < nextRib && r + 1 < rungs.size()) continue;
        nextRib = f.distance + 12.0f;
        section(f, pts);
        const std::uint32_t first = static_cast<std::uint32_t>(out.lights.vertices.size());
        for (std::size_t k = 1; k + 1 < pts.size(); ++k) {
            for (float dz : {-0.25f, 0.25f}) {
                const Vec3 p = f.At(pts[k].x * 0.97f, pts[k].y - 0.08f) + f.tangent * dz;
                out.lights.Add(p, -f.up, {0, 0}, glow);
            }
        }
        const Vec3 mid = f.At(0, h);
        for (std::uint32_t k = 0; k + 3 < static_cast<std::uint32_t>(2 * (pts.size() - 2)); k += 2)
            out.lights.Quad(first + k, first + k + 1, first + k + 2, first + k + 3,
                            mid - out.lights.vertices[first + k].position);
    }
    return out;
}

}  // namespace nova
