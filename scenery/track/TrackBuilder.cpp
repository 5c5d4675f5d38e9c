/*
 * Builds the scene objects of one track from its description: first a closed curve, then the
 * geometry, layout and racing line derived from it, and from these the objects with their
 * colliders and looks. Geometry and layout hand over plain meshes, boxes and poses, which small
 * helpers turn into components. The root carries the TrackInfo, while the road, walls, start,
 * paths, regions and scenery are created beside it without a parent, so they are not reached
 * through the returned object. A curve that is unusable stops the build before any object exists.
 */
#include "scenery/track/TrackBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"
#include "engine/paths/WaypointPathAnimator.h"
#include "engine/render/RenderSystem.h"
#include "scenery/moving/DestroyPlanet.h"
#include "scenery/moving/PlanetRotation.h"
#include "scenery/moving/Rotate.h"
#include "scenery/track/FlyOverRoute.h"
#include "scenery/track/RacingLine.h"
#include "scenery/track/SkyAnchor.h"
#include "scenery/track/TrackAtmosphere.h"
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackGeometry.h"
#include "scenery/track/TrackInfo.h"
#include "scenery/track/TrackLayout.h"
#include "scenery/track/TrackLoader.h"
#include "scenery/track/TrackPrimitives.h"
#include "scenery/track/TrackShape.h"
#include "scenery/track/TrackVisual.h"
#include "scenery/track/TrackAttachments.h"
#include "scenery/track/TrackColliders.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace nova {
namespace {

// Planets are moved to this many metres from the sky object, which follows the camera.
constexpr float kSkyDistance = 260.0f;  // within the shortest draw distance

// The first of the named layers that the project's layer table defines
// (0 "Default" when none does, said once per name).
int LayerOf(std::initializer_list<const char*> names) {
    // Order matters: an earlier name wins even when a later one is also defined, so the fallback
    // layer belongs last.
    for (const char* n : names) {
        const int layer = Layers::NameToLayer(n);
        if (layer >= 0) return layer;
    }
    // Static, so the list outlives a single build and a second track does not repeat the warning.
    // Only the first name of a list is remembered and reported.
    static std::vector<std::string> warned;
    const std::string first = *names.begin();
    if (std::find(warned.begin(), warned.end(), first) == warned.end()) {
        Log::warning("track builder: no layer \"{}\" in the layer table; using \"Default\"", first);
        warned.push_back(first);
    }
    return 0;
}

// The lookups run as member initialisers, so creating one Layerset resolves the whole table once
// and the build functions share the result.
struct Layerset {
    int road = LayerOf({"Road"});
    int walls = LayerOf({"SideWalls"});
    int items = LayerOf({"Items"});
    int boost = LayerOf({"BoostRegion"});
    int obstacles = LayerOf({"Obstacles"});
    int volumes = LayerOf({"Checkpoints", "Ignore Raycast"});
    int boundary = LayerOf({"TrackBoundary", "Ignore Raycast"});
};

// Without a parent the object becomes a top-level one. Tag and layer are set separately and may
// differ: meteors carry their own tag but sit on the obstacle layer.
GameObject* Make(Engine& e, const std::string& name, GameObject* parent, const std::string& tag, int layer) {
    GameObject* o = e.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o->SetTag(tag);
    o->SetLayer(layer);
    return o;
}

void Place(GameObject* o, const TrackPose& pose) { o->GetTransform().SetPositionAndRotation(pose.position, pose.rotation); }

// The visual's fields are filled before AddRenderer runs, because the material and the scrolling
// are chosen from them. With an empty mesh the object keeps its TrackVisual but gets no renderer.
void Visual(GameObject* o, TrackLook look, TrackMeshData mesh, const Color& color = {1, 1, 1, 1}, float scroll = 0,
            const Color& accent = {1, 1, 1, 1}) {
    auto* v = o->AddComponent<TrackVisual>();
    v->look = look;
    v->color = color;
    v->accent = accent;
    v->scrollSpeed = scroll;
    TrackAttachments::AddRenderer(*o, *v, mesh);
}

// Decoration (planets, their clouds and rings, the far meteor fields) shows and
// does nothing else: in a run nobody watches it gets no mesh and no look.
template <typename MakeMesh>
void Decoration(GameObject* o, TrackLook look, MakeMesh mesh, const Color& color = {1, 1, 1, 1}) {
    // The mesh comes as a callable so that an unwatched run skips generating it too, not just
    // drawing it. The object itself is made by the caller in both cases, so the hierarchy stays
    // the same.
    if (!RenderSystem::RunIsUnwatched()) Visual(o, look, mesh(), color);
}

// TrackBox stores half extents and TrackShape full sizes, hence the doubling: half extents of 2,
// 1, 3 become a 4 by 2 by 6 box. The shape must be complete before TrackColliders reads it.
void BoxShape(GameObject* o, const TrackBox& box, bool trigger) {
    Place(o, box.pose);
    auto* s = o->AddComponent<TrackShape>();
    s->kind = TrackShapeKind::Box;
    s->size = 2.0f * box.halfExtents;
    s->center = box.center;
    s->isTrigger = trigger;
    TrackColliders::Add(*o, *s);
}

// Copies positions and indices into the shape, so the caller may move the mesh away afterwards.
void MeshShape(GameObject* o, const TrackMeshData& mesh, float friction = 0.6f) {
    auto* s = o->AddComponent<TrackShape>();
    s->kind = TrackShapeKind::Mesh;
    s->friction = friction;
    s->vertices.reserve(mesh.vertices.size());
    for (const auto& v : mesh.vertices) s->vertices.push_back(v.position);
    s->triangles.assign(mesh.indices.begin(), mesh.indices.end());
    TrackColliders::Add(*o, *s);
}

// Scales the colour channels only; alpha passes through unchanged.
Vec4 V4(const Color& c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }

void BuildRoad(Engine& e, const TrackGeometry& g, const TrackDescription& t, const TrackBuildOptions& o,
               const Layerset& l) {
    GameObject* road = Make(e, "Road", nullptr, "Road", l.road);
    TrackMeshData surface = g.RoadSurface();
    // The collider has to be made first, since the next statement moves the surface mesh into the
    // visual and leaves nothing to copy.
    MeshShape(road, surface);
    Visual(road, o.chevronOverlay ? TrackLook::RoadSurface : TrackLook::RoadWithChevrons, std::move(surface),
           t.scenery.roadColor, 0, t.scenery.lineColor);
    Visual(Make(e, "RoadGlow", road, "Road", l.road), TrackLook::Glow, g.RoadGlow());
    if (o.chevronOverlay) {
        // The arrows ride just above the middle of the surface and scroll along the travel.
        TrackMeshData chevrons = g.ChevronStrip();
        // Lifting along each vertex's own normal keeps the 2 cm gap on banked road as well. At the
        // same height as the surface the two would flicker against each other.
        for (auto& v : chevrons.vertices) v.position += v.normal * 0.02f;
        Visual(Make(e, "RoadChevrons", road, "Road", l.road), TrackLook::Chevrons, std::move(chevrons),
               t.scenery.lineColor, 0.6f);
    }
    Visual(Make(e, "RoadUnderside", road, "Road", l.road), TrackLook::Underside, g.RoadUnderside());

    GameObject* walls = Make(e, "SideWalls", nullptr, "SideWalls", l.walls);
    for (auto side : {TrackGeometry::Side::Left, TrackGeometry::Side::Right}) {
        TrackMeshData mesh = g.Wall(side);
        // A side without a wall mesh gets neither an object nor a barrier collider.
        if (mesh.Empty()) continue;
        GameObject* w = Make(e, side == TrackGeometry::Side::Left ? "LeftWall" : "RightWall", walls, "SideWalls", l.walls);
        // Walls deflect a ship (gripping it would spin it over), up to the barrier height.
        MeshShape(w, g.WallBarrier(side), 0.0f);
        Visual(w, TrackLook::Wall, std::move(mesh), t.scenery.wallColor);
    }

    // One counter serves both kinds, so a tunnel followed by a canyon gives Tunnel_0 and Canyon_1.
    // Enclosures are drawn only; no collider is added for them here.
    int n = 0;
    for (const TrackEnclosure& enclosure : t.enclosures) {
        const bool tunnel = enclosure.kind == EnclosureKind::Tunnel;
        TrackGeometry::EnclosureMeshes meshes = g.Enclosure(enclosure);
        GameObject* o = Make(e, (tunnel ? "Tunnel_" : "Canyon_") + std::to_string(n++), road, "Untagged", 0);
        Visual(o, TrackLook::SelfLit, std::move(meshes.shell), enclosure.color);
        if (!meshes.lights.Empty()) Visual(Make(e, "Lights", o, "Untagged", 0), TrackLook::Glow, std::move(meshes.lights));
    }

    GameObject* boundary = Make(e, "TrackBoundary", nullptr, "TrackBoundary", l.boundary);
    int i = 0;
    for (const TrackBox& b : g.Boundary())
        BoxShape(Make(e, "Boundary_" + std::to_string(i++), boundary, "TrackBoundary", l.boundary), b, true);
    // Numbering restarts because the edge volumes have their own name prefix, though they share
    // the parent, tag and layer with the boundary boxes.
    i = 0;
    for (const TrackBox& b : g.EdgeVolumes())
        BoxShape(Make(e, "Edge_" + std::to_string(i++), boundary, "TrackBoundary", l.boundary), b, true);
}

void BuildStart(Engine& e, const TrackLayout& layout, const TrackCurve& curve, const TrackDescription& t,
                const TrackBuildOptions& o, const Layerset& l) {
    GameObject* checkpoints = Make(e, "CheckPoints", nullptr, "CheckPoints", l.volumes);
    int i = 0;
    for (const TrackBox& b : layout.Checkpoints())
        BoxShape(Make(e, "CheckPoint_" + std::to_string(i++), checkpoints, "CheckPoints", l.volumes), b, true);

    // The finish line: a trigger on the start line, lap markers as children.
    const TrackFrame start = curve.Frame(0);
    GameObject* finish = Make(e, "EndingGame", nullptr, "EndingGame", l.volumes);
    // The box is centred 4 m above the road with a half height of 6 m, so it reaches from 2 m
    // below the surface to 10 m above it and is 2 m deep along the travel.
    BoxShape(finish, {{start.At(0, 4.0f), start.Rotation()}, {start.halfWidth + 3.0f, 6.0f, 1.0f}}, true);
    const int laps = std::max(o.laps, 1);
    const float gateHeight = 9.0f;
    for (int lap = 1; lap <= laps; ++lap) {
        GameObject* marker = Make(e, "LapMarker_" + std::to_string(lap), finish, "Untagged", 0);
        // Bars across the gate's beam, one per lap, lit when that lap is done.
        const float span = 2.0f * start.halfWidth;
        // Each lap gets an equal slot of the road width and its bar fills 80 percent of it. With a
        // half width of 10 m and 4 laps the slots are 5 m, the bars 4 m, and their centres run
        // from -7.5 to 7.5.
        const float w = span / static_cast<float>(laps) * 0.8f;
        const float x = -0.5f * span + span * (static_cast<float>(lap) - 0.5f) / static_cast<float>(laps);
        // Local to the finish object, whose origin is already 4 m up, so that height is
        // subtracted: 3.6 m here is 7.6 m above the road. Changing the trigger's height means
        // changing this too.
        marker->GetTransform().SetLocalPosition({x, gateHeight - 4.0f - 1.4f, -0.6f});
        Visual(marker, TrackLook::Emissive, TrackPrimitives::Box({w, 0.5f, 0.2f}, {1, 1, 1, 1}),
               t.scenery.edgeColor);
        // Markers start inactive, so no lap shows as done when the race begins.
        marker->SetActive(false);
    }
    GameObject* gate = Make(e, "StartGate", nullptr, "Untagged", 0);
    Place(gate, {start.position, start.Rotation()});
    Visual(gate, TrackLook::Solid, TrackPrimitives::Arch(2.0f * start.halfWidth + 1.0f, gateHeight, 0.9f, {1, 1, 1, 1}),
           {0.25f, 0.27f, 0.35f, 1});
    GameObject* banner = Make(e, "StartBanner", gate, "Untagged", 0);
    // The gate's origin lies on the road surface, unlike the finish trigger's, so heights of its
    // children count straight from the road.
    banner->GetTransform().SetLocalPosition({0, gateHeight - 0.45f, -0.5f});
    Visual(banner, TrackLook::Emissive, TrackPrimitives::Box({2.0f * start.halfWidth + 2.6f, 0.35f, 0.1f}, {1, 1, 1, 1}),
           t.scenery.edgeColor);
    GameObject* line = Make(e, "StartLine", gate, "Untagged", 0);
    line->GetTransform().SetLocalPosition({0, 0.05f, 0});
    Visual(line, TrackLook::Emissive, TrackPrimitives::Pad(2.0f * start.halfWidth, 0.8f, {1, 1, 1, 1}),
           {0.9f, 0.95f, 1.0f, 1});

    GameObject* spawns = Make(e, "SpawnPoints", nullptr, "Untagged", 0);
    Place(Make(e, "PlayerSpawn", spawns, "Untagged", 0), layout.Spawn());
    i = 0;
    // At least one grid place is made even when no paths are asked for, whereas BuildPaths then
    // makes none.
    for (const TrackPose& p : layout.Grid(std::max(o.paths, 1)))
        Place(Make(e, "Grid_" + std::to_string(i++), spawns, "Untagged", 0), p);
}

void BuildPaths(Engine& e, const RacingLine& line, const TrackBuildOptions& o) {
    GameObject* paths = Make(e, "Paths", nullptr, "Untagged", 0);
    for (int i = 0; i < std::max(o.paths, 0); ++i) {
        GameObject* p = Make(e, "Path_" + std::to_string(i), paths, "Untagged", 0);
        auto* path = p->AddComponent<WaypointPath>();
        // The path index is also the ship index, which selects the lane and weave. Points are
        // spread evenly over the lap, so the real spacing is rounded: 1000 m at 7 m gives 143
        // points about 6.99 m apart. The last point lies one step before the start line and does
        // not repeat the first. A spacing of zero or less leaves the path without points.
        path->points = line.ShipPoints(i, o.pathSpacing, o.pathHeight);
        auto* follower = p->AddComponent<PathFollower>();
        follower->precision = o.precision;
        follower->lerpFactor = o.lerpFactor;
        auto* animator = p->AddComponent<WaypointPathAnimator>();
        animator->velocityBias = o.velocityBias;
        animator->isPreSampledPath = o.isPreSampledPath;
        animator->numberOfSamples = o.numberOfSamples;
    }
}

void BuildRegions(Engine& e, const TrackLayout& layout, const TrackDescription& t, const Layerset& l) {
    GameObject* items = Make(e, "Items", nullptr, "Items", l.items);
    int i = 0;
    for (const TrackBox& b : layout.ItemRegions()) {
        GameObject* o = Make(e, "ItemRegion_" + std::to_string(i++), items, "Items", l.items);
        BoxShape(o, b, true);
        // The drawn box is smaller than the trigger, since 1.1 half extents stand against the
        // trigger's 2: a region 4 m wide shows a box 2.2 m wide.
        Visual(o, TrackLook::Glow, TrackPrimitives::Box(1.1f * b.halfExtents, {1, 1, 1, 1}), {1.0f, 0.55f, 0.1f, 1});
    }
    GameObject* boosts = Make(e, "BoostRegions", nullptr, "BoostRegion", l.boost);
    i = 0;
    for (const TrackBox& b : layout.BoostRegions()) {
        GameObject* o = Make(e, "BoostRegion_" + std::to_string(i++), boosts, "BoostRegion", l.boost);
        BoxShape(o, b, true);
        GameObject* pad = Make(e, "Pad", o, "BoostRegion", l.boost);
        // The parent's origin is at mid-height of the region, so going down by the half height
        // reaches its bottom, and 6 cm are added to keep the pad clear of the road.
        pad->GetTransform().SetLocalPosition({0, -b.halfExtents.y + 0.06f, 0});
        Visual(pad, TrackLook::Chevrons, TrackPrimitives::Pad(2 * b.halfExtents.x, 2 * b.halfExtents.z, {1, 1, 1, 1}),
               {1.0f, 0.3f, 0.9f, 1}, 2.0f);
    }
    GameObject* obstacles = Make(e, "Obstacles", nullptr, "Obstacles", l.obstacles);
    i = 0;
    for (const TrackBox& b : layout.Obstacles()) {
        GameObject* o = Make(e, "Obstacle_" + std::to_string(i++), obstacles, "Obstacles", l.obstacles);
        // Obstacles are solid, unlike the item, boost and meteor shapes, which are triggers.
        BoxShape(o, b, false);
        Visual(o, TrackLook::Solid, TrackPrimitives::Box(2.0f * b.halfExtents, {1, 1, 1, 1}), {0.55f, 0.25f, 0.2f, 1});
        GameObject* stripe = Make(e, "Warning", o, "Obstacles", l.obstacles);
        stripe->GetTransform().SetLocalPosition({0, b.halfExtents.y + 0.02f, 0});
        // The band is 5 cm wider than the obstacle on each side and overlaps its top edge, from 4
        // cm below to 8 cm above, so no faces coincide.
        Visual(stripe, TrackLook::Emissive, TrackPrimitives::Box({2.0f * b.halfExtents.x + 0.1f, 0.12f, 2.0f * b.halfExtents.z + 0.1f}, {1, 1, 1, 1}),
               {1.0f, 0.25f, 0.1f, 1});
    }
    GameObject* meteors = Make(e, "Meteors", nullptr, "Meteor", l.obstacles);
    i = 0;
    for (const TrackMeteorPlacement& m : layout.Meteors()) {
        GameObject* o = Make(e, "Meteor_" + std::to_string(i), meteors, "Meteor", l.obstacles);
        Place(o, m.pose);
        auto* s = o->AddComponent<TrackShape>();
        s->kind = TrackShapeKind::Sphere;
        s->radius = m.radius;
        s->isTrigger = true;
        TrackColliders::Add(*o, *s);
        Visual(o, TrackLook::Solid, TrackPrimitives::Sphere(m.radius, 14, 10, {1, 1, 1, 1}, 0.6f, 11u + static_cast<std::uint32_t>(i)),
               {0.45f, 0.38f, 0.33f, 1});
        // Advanced last because the name and the sphere's final argument must use the same index.
        ++i;
    }
    (void)t;
}

void BuildScenery(Engine& e, const TrackDescription& t, const TrackCurve& curve) {
    GameObject* light = Make(e, "Directional Light", nullptr, "Untagged", 0);
    light->GetTransform().SetRotation(Rotation::Euler(t.scenery.lightEuler));
    TrackAttachments::AddLight(*light, t.scenery.lightColor, t.scenery.lightIntensity);

    GameObject* scenery = Make(e, "Scenery", nullptr, "Untagged", 0);
    auto* atmosphere = scenery->AddComponent<TrackAtmosphere>();
    atmosphere->CopyFrom(t.scenery);
    // Must follow CopyFrom, as it hands the renderer the values held by the component.
    atmosphere->Apply();
    // Planets hang in the sky: kept round the camera at a fixed distance,
    // scaled to keep the size they would have at their authored place.
    GameObject* sky = Make(e, "Sky", scenery, "Untagged", 0);
    sky->AddComponent<SkyAnchor>();
    // Planet directions and distances are measured from the start line, so the sky looks as
    // authored from there and keeps that look all round the lap.
    const Vec3 centre = curve.Frame(0).position;
    int i = 0;
    for (const TrackPlanet& authored : t.scenery.planets) {
        TrackPlanet p = authored;
        const Vec3 away = p.position - centre;
        // The floor of 1 m keeps the scale finite for a planet authored at the start line itself.
        const float far = std::max(glm::length(away), 1.0f);
        // Distance and radius shrink by the same factor, which preserves the apparent size: a
        // planet of radius 500 m at 2600 m gets scale 0.1 and becomes 50 m at 260 m.
        const float scale = kSkyDistance / far;
        p.position = Vector::Normalized(away) * kSkyDistance;
        p.radius *= scale;
        GameObject* o = Make(e, "Planet_" + std::to_string(i++), sky, "Untagged", 0);
        o->GetTransform().SetLocalPosition(p.position);
        // The counter has already moved on when the name was made, so Planet_0 is turned and
        // shaped with 1, not 0.
        o->GetTransform().SetRotation(Rotation::Euler(18.0f * static_cast<float>(i), 30.0f * static_cast<float>(i), 12.0f));
        const auto look = static_cast<std::uint32_t>(i);
        Decoration(o, TrackLook::SelfLit, [&] { return TrackPrimitives::Planet(p.radius, look); }, p.color);
        Decoration(Make(e, "Clouds", o, "Untagged", 0), TrackLook::Glow,
                   [&] { return TrackPrimitives::PlanetClouds(p.radius, look); },
                   Color(p.color.r * 0.09f, p.color.g * 0.09f, p.color.b * 0.09f, 1));
        auto* spin = o->AddComponent<PlanetRotation>();
        spin->rotationAngle_X = spin->rotationAngle_Z = 0;
        spin->rotationAngle_Y = p.spin;
        o->AddComponent<DestroyPlanet>();
        // The ring is sized from the scaled radius, so it keeps its proportion to the planet.
        if (p.ring)
            Decoration(Make(e, "Ring", o, "Untagged", 0), TrackLook::Glow,
                       [&] { return TrackPrimitives::Ring(p.radius * 1.35f, p.radius * 2.1f, 96, V4(p.ringColor, 0.3f)); });
    }
    // Meteor fields far from the road: decoration (no colliders).
    std::uint32_t seed = 97;
    // A small generator whose 32-bit product wraps by design. The upper 24 bits divided by 2^24
    // give a value from 0 up to but not including 1, which a float holds exactly. The fixed seed
    // repeats the same sequence in each build, and one extra draw shifts everything placed after
    // it.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    i = 0;
    for (const TrackMeteorField& f : t.scenery.meteorFields) {
        GameObject* field = Make(e, "MeteorField_" + std::to_string(i++), scenery, "Untagged", 0);
        // Set before the rocks are added, since they are children given world positions and turn
        // about this centre.
        field->GetTransform().SetPosition(f.center);
        auto* turn = field->AddComponent<Rotate>();  // the whole field turns slowly
        turn->rotationSpeedX = 0;
        // Neighbouring fields turn opposite ways. As the counter is already advanced, the first
        // field gets -1.5 and the second 1.5.
        turn->rotationSpeedY = (i % 2 == 0 ? 1.0f : -1.0f) * 1.5f;
        for (int k = 0; k < f.count; ++k) {
            Vec3 dir{next() * 2 - 1, next() * 2 - 1, next() * 2 - 1};
            // A vector this short has no reliable direction to normalise, so straight up stands
            // in.
            if (glm::length(dir) < 1e-3f) dir = Axis::Up;
            // The cube root evens out the density with depth. A draw of 0.125 gives half the
            // radius, so one rock in eight falls in the inner half, which holds an eighth of the
            // volume; without it they would crowd at the centre.
            const Vec3 offset = Vector::Normalized(dir) * f.radius * std::cbrt(next());
            GameObject* rock = Make(e, "Rock_" + std::to_string(k), field, "Untagged", 0);
            rock->GetTransform().SetPosition(f.center + offset);
            rock->GetTransform().SetRotation(Rotation::Euler(next() * 360, next() * 360, next() * 360));
            // Drawn outside the Decoration callable, so the sequence advances equally whether or
            // not the rocks get a mesh.
            const float size = f.scaleMin + (f.scaleMax - f.scaleMin) * next();
            Decoration(
                rock, TrackLook::Solid,
                [&] { return TrackPrimitives::Sphere(size, 10, 7, {1, 1, 1, 1}, 0.8f, static_cast<std::uint32_t>(k) + 5u); },
                {0.42f, 0.36f, 0.32f, 1});
        }
    }
}

void BuildFlyOver(Engine& e, const TrackLayout& layout) {
    GameObject* o = Make(e, "FlyOverRoute", nullptr, "Untagged", 0);
    auto* route = o->AddComponent<FlyOverRoute>();
    for (const FlyOverKeyData& k : layout.FlyOver()) {
        FlyOverKey key;
        key.time = k.time;
        key.position = k.pose.position;
        key.rotation = k.pose.rotation;
        route->keys.push_back(key);
    }
    // Needs the finished key list, because the duration is the last key's time. A route of 12 s
    // hands over at 11.6 s; one shorter than 0.4 s, or without keys, hands over at 0.
    route->enableMainCameraAt = std::max(0.0f, route->Duration() - 0.4f);
}

}  // namespace

GameObject* TrackBuilder::Build(Engine& engine, const TrackDescription& track, const TrackBuildOptions& options) {
    // Shared because TrackInfo keeps the curve after this function returns, while the geometry,
    // layout and racing line are locals that use it only during the build.
    auto curve = std::make_shared<const TrackCurve>(track);
    // The length is asked for only once the curve is known to be valid, here and in the message,
    // which reports 0 for an invalid one.
    if (!curve->Valid() || curve->Length() < 100.0f) {
        Log::error("{}: the control points do not make a usable loop (length {:.0f} m)", track.sourcePath,
                   curve->Valid() ? curve->Length() : 0.0f);
        return nullptr;
    }
    const Layerset layers;
    const TrackGeometry geometry(*curve, track);
    const TrackLayout layout(*curve, track);
    // The layout comes first because the ships' lines need its obstacle spots to steer round them.
    const RacingLine line(*curve, layout.ObstacleSpots());

    GameObject* root = Make(engine, "Track", nullptr, "Untagged", 0);
    auto* info = root->AddComponent<TrackInfo>();
    info->trackName = track.name;
    info->length = curve->Length();
    // Clamped exactly as in BuildStart, so the lap count matches the number of markers; pathCount
    // follows the clamp in BuildPaths in the same way.
    info->laps = std::max(options.laps, 1);
    info->checkpointCount = layout.CheckpointCount();
    info->pathCount = std::max(options.paths, 0);
    info->curve = curve;

    BuildRoad(engine, geometry, track, options, layers);
    BuildStart(engine, layout, *curve, track, options, layers);
    BuildPaths(engine, line, options);
    BuildRegions(engine, layout, track, layers);
    BuildScenery(engine, track, *curve);
    BuildFlyOver(engine, layout);
    return root;
}

GameObject* TrackBuilder::BuildNamed(Engine& engine, const std::string& name, const TrackBuildOptions& options) {
    TrackLoadResult loaded = TrackLoader::LoadNamed(name);
    // A null result therefore means either that no track was loaded or that Build rejected its
    // curve.
    if (!loaded.track) return nullptr;
    return Build(engine, *loaded.track, options);
}

}  // namespace nova
