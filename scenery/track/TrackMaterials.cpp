/*
 * Turns a look and its colours into a render material, so that equal visuals share one. For
 * searches a cache by look and colour and calls Make on a miss; Make picks the shader, blending
 * and brightness for the look. Textures are handed over as painting functions that run later,
 * which is why those functions carry copies of the colours they need.
 */
#include "scenery/track/TrackMaterials.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "scenery/track/TrackTextures.h"

#include <functional>
#include <map>
#include <tuple>

namespace nova {
namespace {

// Copies pixel by pixel from the painter's own type to the engine's image, at the same size.
PixelImage ToImage(const TrackPixels& p) {
    PixelImage img(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) img.SetPixel(x, y, p.At(x, y));
    return img;
}

// A square texture of `size` pixels, painted when it is first drawn (a headless
// race never draws it).
std::shared_ptr<Texture> ToTexture(int size, std::function<TrackPixels()> paint, const char* name) {
    // The painter is moved into the closure because it runs after this function has returned. Its
    // image should have the size declared here, so callers pass the same number twice, such as 256
    // to both.
    auto t = Texture::Painted(size, size, [paint = std::move(paint)] { return ToImage(paint()); });
    t->SetName(name);
    return t;
}

// Scales the colour but not the alpha. Results may exceed 1: a red of 0.5 at 2.6 becomes 1.3.
Vec4 Hdr(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Each look needs a case that assigns m, since m starts null and is used after the switch.
std::shared_ptr<Material> Make(const TrackVisual& v) {
    std::shared_ptr<Material> m;
    switch (v.look) {
        case TrackLook::RoadSurface:
        case TrackLook::RoadWithChevrons:
            // Both road looks share everything but the painted texture.
            m = Material::Create(BuiltinShaders::Standard(), "TrackRoad");
            // The painted arrows in the overlay's colour (its 0.9 of the line colour).
            m->SetMainTexture(v.look == TrackLook::RoadSurface
                                  ? ToTexture(256, [c = v.color, a = v.accent] { return TrackTextures::Surface(256, c, a); },
                                              "track-surface")
                                  : ToTexture(256,
                                              [c = v.color, a = v.accent] {
                                                  return TrackTextures::SurfaceWithChevrons(
                                                      256, c, a, Color{a.r * 0.9f, a.g * 0.9f, a.b * 0.9f, 1});
                                              },
                                              "track-surface"));
            m->SetFloat("_Glossiness", 0.65f);
            m->SetColor("_EmissionColor", Hdr(v.color, 0.35f));
            break;
        case TrackLook::Glow:
            m = Material::Create(BuiltinShaders::Unlit(), "TrackGlow");
            // Additive light doesn't write depth, so it can't hide what is drawn behind it later.
            // Glow, chevrons and walls follow the same pattern, with queues 3000, 3001 and 3002
            // keeping them in a fixed order.
            m->SetBlend(BlendMode::Additive);
            m->SetZWrite(false);
            m->SetRenderQueue(3000);
            m->SetColor("_Color", Hdr(v.color, 2.6f));
            break;
        case TrackLook::Chevrons:
            m = Material::Create(BuiltinShaders::Unlit(), "TrackChevrons");
            // Painted white, so the tint comes from _Color below.
            m->SetMainTexture(ToTexture(128, [] { return TrackTextures::Chevrons(128, {1, 1, 1, 1}); }, "track-chevrons"));
            m->SetTextureScale("_MainTex", {1, 2});
            m->SetBlend(BlendMode::Additive);
            m->SetZWrite(false);
            m->SetRenderQueue(3001);
            // The same 0.9 is used for the arrows painted into the road texture above; change both
            // together.
            m->SetColor("_Color", Hdr(v.color, 0.9f));
            break;
        case TrackLook::Underside:
            m = Material::Create(BuiltinShaders::Standard(), "TrackUnderside");
            m->SetFloat("_Glossiness", 0.2f);
            break;
        case TrackLook::Wall:
            m = Material::Create(BuiltinShaders::Unlit(), "TrackWall");
            m->SetBlend(BlendMode::Additive);
            m->SetZWrite(false);
            // Shows the wall from either side.
            m->SetCull(CullMode::Off);
            m->SetRenderQueue(3002);
            // White whatever v.color is, unlike the other glowing looks.
            m->SetColor("_Color", Hdr({1, 1, 1, 1}, 1.2f));
            break;
        case TrackLook::Solid:
            m = Material::Create(BuiltinShaders::Standard(), "TrackSolid");
            m->SetColor("_Color", v.color.ToVec4());
            m->SetFloat("_Glossiness", 0.35f);
            break;
        case TrackLook::SelfLit:
            m = Material::Create(BuiltinShaders::Standard(), "TrackSelfLit");
            m->SetColor("_Color", v.color.ToVec4());
            m->SetColor("_EmissionColor", Hdr(v.color, 0.28f));
            m->SetFloat("_Glossiness", 0.15f);
            break;
        case TrackLook::Emissive:
            m = Material::Create(BuiltinShaders::Unlit(), "TrackEmissive");
            m->SetColor("_Color", Hdr(v.color, 3.0f));
            break;
    }
    // The road, its underside, rocks and planets: broad surfaces, lit per
    // vertex where the quality level keeps per-pixel lighting for the ships.
    m->SetScenery(true);
    return m;
}

}  // namespace

// The cache holds weak pointers, so a material lives only as long as someone uses it and is made
// anew after that. Callers with equal visuals get the same object, and a change made through one
// shows for all.
std::shared_ptr<Material> TrackMaterials::For(const TrackVisual& v) {
    using Key = std::tuple<int, float, float, float, float, float, float, float>;
    static std::map<Key, std::weak_ptr<Material>> cache;
    const Key key{static_cast<int>(v.look), v.color.r, v.color.g, v.color.b, v.color.a, v.accent.r, v.accent.g, v.accent.b};
    // On a first request cache[key] adds an empty entry, whose lock() gives null just as an
    // expired one does; both go on to Make.
    if (auto m = cache[key].lock()) return m;
    auto m = Make(v);
    cache[key] = m;
    return m;
}

}  // namespace nova
