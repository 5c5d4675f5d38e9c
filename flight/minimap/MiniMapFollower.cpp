#include "flight/minimap/MiniMapFollower.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "flight/minimap/MinimapIconReceiver.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/RaceState.h"
#include "scenery/track/TrackInfo.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace nova {

namespace {

// The track's centre line on the ground (x, z) with the road's half width.
struct RoadPoint {
    Vec2 at;
    float halfWidth;
};

std::vector<RoadPoint> RoadLine() {
    std::vector<RoadPoint> line;
    if (TrackInfo* info = Engine::Get().FindObjectOfType<TrackInfo>(); info && info->curve && info->curve->Valid()) {
        const TrackCurve& c = *info->curve;
        const float step = 2.0f;
        for (float d = 0; d < c.Length(); d += step) {
            const TrackFrame f = c.Frame(d);
            line.push_back({{f.position.x, f.position.z}, f.road ? f.halfWidth : 0.0f});
        }
        return line;
    }
    // Without the track's curve, the checkpoints in course order.
    for (int i = 0; i < RaceManager::CheckPointCount(); ++i) {
        const Vec3 p = RaceManager::CheckPointPosition(i);
        line.push_back({{p.x, p.z}, 8.0f});
    }
    return line;
}

// The square of ground the map shows: the road's bounds with room round it.
void MapFrame(const std::vector<RoadPoint>& line, Vec2& min, Vec2& size) {
    min = Vec2(1e9f);
    Vec2 max(-1e9f);
    for (const RoadPoint& p : line) {
        min = glm::min(min, p.at - Vec2(p.halfWidth));
        max = glm::max(max, p.at + Vec2(p.halfWidth));
    }
    if (line.empty()) min = Vec2(-50), max = Vec2(50);
    const float side = std::max(max.x - min.x, max.y - min.y) + 80.0f;  // square, with room round the road
    const Vec2 centre = (min + max) * 0.5f;
    min = centre - Vec2(side * 0.5f);
    size = Vec2(side);
}

// The map of that square: the road in light blue with a glowing orange edge on
// a dark, see-through ground.
PixelImage DrawMap(const std::vector<RoadPoint>& line, Vec2 min, Vec2 size, int pixels) {
    const float perPixel = size.x / static_cast<float>(pixels);

    // Distance of each pixel to the road, as its edge in road widths.
    std::vector<float> inside(static_cast<std::size_t>(pixels * pixels), 1e9f);
    for (const RoadPoint& p : line) {
        const float reach = p.halfWidth + 6.0f;
        const int x0 = std::max(0, static_cast<int>((p.at.x - reach - min.x) / perPixel));
        const int x1 = std::min(pixels - 1, static_cast<int>((p.at.x + reach - min.x) / perPixel));
        const int y0 = std::max(0, static_cast<int>((p.at.y - reach - min.y) / perPixel));
        const int y1 = std::min(pixels - 1, static_cast<int>((p.at.y + reach - min.y) / perPixel));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 w = min + (Vec2(x, y) + 0.5f) * perPixel;
                const float d = glm::length(w - p.at) - p.halfWidth;
                float& slot = inside[static_cast<std::size_t>(y * pixels + x)];
                slot = std::min(slot, d);
            }
    }
    // Image rows run from the top, the texture's v from the bottom: the grid's
    // first row (the least z) goes to the image's last.
    PixelImage image(pixels, pixels, 4);
    std::uint8_t* px = image.Data();
    for (int i = 0; i < pixels * pixels; ++i) {
        const int row = i / pixels, column = i % pixels;
        const float d = inside[static_cast<std::size_t>((pixels - 1 - row) * pixels + column)];
        float r = 0.02f, g = 0.05f, b = 0.11f, a = 0.78f;  // ground
        if (d <= 0) {
            r = 0.62f, g = 0.78f, b = 0.95f, a = 0.95f;  // road
        } else if (d < 4.0f) {
            const float k = 1.0f - d / 4.0f;  // the edge's glow
            r = r + (1.0f - r) * k, g = g + (0.55f - g) * k, b = b + (0.1f - b) * k, a = a + (1.0f - a) * k;
        }
        px[i * 4 + 0] = static_cast<std::uint8_t>(r * 255);
        px[i * 4 + 1] = static_cast<std::uint8_t>(g * 255);
        px[i * 4 + 2] = static_cast<std::uint8_t>(b * 255);
        px[i * 4 + 3] = static_cast<std::uint8_t>(a * 255);
    }
    return image;
}

// The ring round the map: orange, its opaque band from 120.5 to 125.5 of 128,
// soft half a texel either side.
constexpr float kRingInner = 119.5f / 256.0f, kRingOuter = 126.5f / 256.0f;
// The map's disc ends under the ring's opaque band, so the ring hides its edge.
constexpr float kMapRadius = 123.0f / 256.0f;

PixelImage DrawRing(int pixels) {
    PixelImage image(pixels, pixels, 4);
    std::uint8_t* px = image.Data();
    const float c = pixels * 0.5f, r = c - 2.0f;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) - r;
            const float a = std::clamp(0.5f - (std::abs(d + 3.0f) - 3.0f), 0.0f, 1.0f);
            std::uint8_t* p = &px[(y * pixels + x) * 4];
            p[0] = 255;
            p[1] = 133;
            p[2] = 0;
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    return image;
}

// A flat ring (a disc when `inner` is 0) on the unit plane, its UVs those of
// the plane at the same point: only the pixels the round map and its ring
// cover are drawn, not the square around them. The outer edge's corners lie
// beyond `outer`, so the polygon holds the whole circle.
std::shared_ptr<Mesh> RoundMesh(float inner, float outer, const char* name) {
    constexpr int kSegments = 64;
    const float reach = outer / std::cos(glm::pi<float>() / kSegments);
    MeshBuilder b;
    auto vertex = [&](float radius, float angle) {
        const Vec3 p(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        return b.AddVertex(p, {0, 1, 0}, {p.x + 0.5f, p.z + 0.5f});
    };
    const std::uint32_t centre = inner > 0 ? 0 : vertex(0, 0);
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = glm::two_pi<float>() * i / kSegments, a1 = glm::two_pi<float>() * (i + 1) / kSegments;
        const std::uint32_t o0 = vertex(reach, a0), o1 = vertex(reach, a1);
        if (inner > 0) b.AddQuad(vertex(inner, a0), o0, o1, vertex(inner, a1));
        else b.AddTriangle(centre, o0, o1);
    }
    return b.Build(name);
}

std::shared_ptr<Material> OverlayMaterial(const std::string& name, int queueOffset) {
    auto m = Material::Create(BuiltinShaders::Unlit(), name);
    m->SetBlend(BlendMode::AlphaBlend);
    m->SetRenderQueue(RenderQueue::Transparent + queueOffset);
    m->SetZWrite(false);
    m->SetCull(CullMode::Off);
    return m;
}

float Yaw(const Transform& t) {
    const Vec3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

Quat MiniMapFollower::TopDown(float yaw) { return Rotation::Euler(90.0f, 0.0f, -yaw); }

Vec4 MiniMapFollower::MapScaleOffset(const Vec2& mapMin, const Vec2& mapSize, const Vec2& centre, float planeSize) {
    const Vec2 scale = Vec2(planeSize) / mapSize;
    const Vec2 offset = (centre - Vec2(planeSize * 0.5f) - mapMin) / mapSize;
    return {scale.x, scale.y, offset.x, offset.y};
}

void MiniMapFollower::Start() {
    camera_ = GetComponent<Camera>();
    layer_ = std::max(0, Layers::NameToLayer("Minimap"));
    if (Camera* cam = camera_.Get()) {
        cam->orthographic = true;
        cam->orthographicSize = viewMetres * 0.5f;
        cam->cullingMask = 1u << layer_;
        cam->clearFlags = ClearMode::DepthOnly;
    }
    // The map and the markers are the minimap's alone.
    for (Camera* other : Camera::AllCameras())
        if (other != camera_.Get()) other->cullingMask &= ~(1u << layer_);
    if (GameObject* p = GameObject::FindWithTag("Player")) {
        player = p;
        initialPos = p->GetTransform().Position();
        GetTransform().SetRotation(TopDown(Yaw(p->GetTransform())));  // the lag starts from the heading
    }
    BuildMapPlane();

    if (GameObject* p = player.Get()) Track(*p, SpriteImage::Load(playerMarker), 1);
    const std::shared_ptr<SpriteImage> enemy = SpriteImage::Load(enemyMarker);
    for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
        Track(*e, enemy, 0);
        MinimapIconReceiver* receiver = e->GetComponent<MinimapIconReceiver>();
        if (receiver && !stateMiniMapMarker.empty())
            receiver->SetMinimapIcon(stateMiniMapMarker.back().sprite.Get(), enemyMarker, enemyDeathMarker);
    }
    knockout_ = SpriteImage::Load(knockoutMarker);
    StartRoutine(activeMiniMap(), "activeMiniMap");
}

void MiniMapFollower::OnDestroy() {
    for (StateMiniMapMarker& m : stateMiniMapMarker)
        if (GameObject* o = m.markerTransform.Get()) Engine::Get().Destroy(o);
    if (GameObject* plane = MiniMap.Get()) Engine::Get().Destroy(plane);
}

void MiniMapFollower::BuildMapPlane() {
    Engine& engine = Engine::Get();
    Transform* parent = GetTransform().Parent();
    if (!MiniMap) {
        GameObject* plane = engine.CreateObject("MiniMap", parent);
        plane->SetLayer(layer_);
        plane->AddComponent<MeshFilter>()->mesh = RoundMesh(0, kMapRadius, "MiniMapDisc");
        auto* renderer = plane->AddComponent<MeshRenderer>();
        mapMaterial_ = OverlayMaterial("MiniMap", 0);  // the map itself comes as "_MaskTex"
        renderer->SetMaterial(mapMaterial_);
        GameObject* ring = engine.CreateObject("Ring", &plane->GetTransform());
        ring->SetLayer(layer_);
        ring->GetTransform().SetLocalPosition({0, 0.5f, 0});
        ring->AddComponent<MeshFilter>()->mesh = RoundMesh(kRingInner, kRingOuter, "MiniMapRing");
        auto ringMaterial = OverlayMaterial("MiniMapRing", 20);
        ringMaterial->SetMainTexture(
            Texture::Painted(256, 256, [] { return DrawRing(256); }, TextureFilter::Bilinear, TextureWrap::Clamp));
        ring->AddComponent<MeshRenderer>()->SetMaterial(ringMaterial);
        MiniMap = plane;
    }
    GameObject* plane = MiniMap.Get();
    MiniMapMask = plane->GetComponent<MeshRenderer>();
    plane->GetTransform().SetLocalScale(Vec3(viewMetres, 1, viewMetres));
    MiniMapScale = plane->GetTransform().LossyScale();
    if (!mapMaterial_)
        if (MeshRenderer* r = MiniMapMask.Get()) mapMaterial_ = r->SharedMaterial();
    // The pictures are painted when first drawn (a headless race never draws them).
    std::vector<RoadPoint> line = RoadLine();
    MapFrame(line, mapMin_, mapSize_);
    mapTexture_ = Texture::Painted(
        512, 512, [line = std::move(line), min = mapMin_, size = mapSize_] { return DrawMap(line, min, size, 512); },
        TextureFilter::Bilinear, TextureWrap::Clamp);
    if (Material* m = mapMaterial_.get()) m->SetTexture("_MaskTex", mapTexture_);
}

void MiniMapFollower::Track(GameObject& ship, const std::shared_ptr<SpriteImage>& sprite, int order) {
    GameObject* marker = Engine::Get().CreateObject(ship.Name() + " Marker", GetTransform().Parent());
    marker->SetLayer(layer_);
    auto* renderer = marker->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->sortingOrder = order;
    if (sprite) {
        const Vec2 world = sprite->WorldSize();
        const float s = world.x > 0 ? markerMetres / world.x : 1.0f;
        marker->GetTransform().SetLocalScale(Vec3(s));
    }
    stateMiniMapMarker.push_back({marker, &ship, renderer, -1});
}

Routine MiniMapFollower::activeMiniMap() {
    if (Camera* cam = camera_.Get()) cam->SetEnabled(false);
    co_await WaitUntil([] { return RaceState::Current().FlyOverOut(); });
    if (Camera* cam = camera_.Get(); cam && !RaceState::Current().Finished()) cam->SetEnabled(true);
}

void MiniMapFollower::PlaceViewport() {
    Camera* cam = camera_.Get();
    RenderSystem* system = RenderSystem::Find();
    if (!cam || !system || system->ScreenWidth() <= 0 || system->ScreenHeight() <= 0) return;
    const float w = static_cast<float>(system->ScreenWidth()), h = static_cast<float>(system->ScreenHeight());
    const float unit = h / 1080.0f;
    const float side = screenFraction * h;
    cam->rect = Vec4(screenMargin.x * unit / w, 1.0f - (screenMargin.y * unit + side) / h, side / w, side / h);
}

void MiniMapFollower::UpdateMarker(StateMiniMapMarker& m, const Vec2& centre, float dt) {
    GameObject* markerObject = m.markerTransform.Get();
    GameObject* ship = m.trackedObject.Get();
    if (!markerObject) return;
    Transform* marker = &markerObject->GetTransform();
    const bool racing = ship && ship->ActiveInHierarchy();
    if (!racing) {
        // Gone from the race: a fading cross where it went out, then nothing.
        SpriteRenderer* sprite = m.sprite.Get();
        if (m.knockedOutSeconds < 0) {
            m.knockedOutSeconds = 0;
            if (sprite && knockout_) sprite->SetSprite(knockout_);
        }
        m.knockedOutSeconds += dt;
        const float left = 1.0f - m.knockedOutSeconds / std::max(knockoutMarkerSeconds, 0.01f);
        if (sprite) sprite->color.a = std::max(0.0f, left);
        if (left <= 0) markerObject->SetActive(false);
        return;
    }
    const Transform& t = ship->GetTransform();
    const Vec3 p = t.Position();
    // A ship beyond the map's edge waits on the rim, in its direction.
    Vec2 offset(p.x - centre.x, p.z - centre.y);
    const float rim = std::max(0.0f, viewMetres * 0.5f - markerMetres * 0.6f);
    if (const float d = glm::length(offset); d > rim && d > 0) offset *= rim / d;
    marker->SetPosition({centre.x + offset.x, markerHeight, centre.y + offset.y});
    // Flat on the ground (facing up), turned with the ship.
    marker->SetRotation(Rotation::Euler(90.0f, Yaw(t), 0.0f));
}

void MiniMapFollower::LateUpdate() {
    if (RenderSystem::RunIsUnwatched()) return;  // the map only shows
    GameObject* p = player.Get();
    Camera* cam = camera_.Get();
    if (!p || !cam) return;
    PlaceViewport();
    const Vec3 at = p->GetTransform().Position();
    Transform& self = GetTransform();
    self.SetPosition({at.x, self.Position().y, at.z});
    const float dt = Time::DeltaTime();
    self.SetRotation(Rotation::Slerp(self.Rotation(), TopDown(Yaw(p->GetTransform())), turnRate * dt));
    if (GameObject* plane = MiniMap.Get()) {
        plane->GetTransform().SetPosition({at.x, mapHeight, at.z});
        plane->GetTransform().SetRotation(Quat(1, 0, 0, 0));
    }
    if (Material* m = mapMaterial_.get()) {
        const Vec4 st = MapScaleOffset(mapMin_, mapSize_, {at.x, at.z}, MiniMapScale.x);
        m->SetTextureScale("_MaskTex", {st.x, st.y});
        m->SetTextureOffset("_MaskTex", {st.z, st.w});
    }
    for (StateMiniMapMarker& m : stateMiniMapMarker) UpdateMarker(m, {at.x, at.z}, dt);
}

}  // namespace nova
