/*
 * Configures a line renderer in Awake from the reflected points, width, colour and tiling, adding
 * one if the object has none. Each barrier gets its own additive material, while the band texture
 * is built once and shared. The fields are handed over in Awake, so a later change to them does
 * not reach the line by itself.
 */
#include "scenery/moving/EnergyBarrier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {

// A glowing core, brightest along the middle of the line, with four brighter bands.
std::shared_ptr<Texture> BandTexture() {
    // Built on the first call; later calls return the same texture.
    static std::shared_ptr<Texture> texture = [] {
        constexpr int w = 64, h = 16;
        PixelImage img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Runs from near 0 at the edges to near 1 in the middle: row 0 gives 0.0625, rows
                // 7 and 8 give 0.9375.
                const float across = 1.0f - std::abs((static_cast<float>(y) + 0.5f) / h * 2.0f - 1.0f);
                // Four whole cosine periods over 64 columns, so the repeated texture joins without
                // a seam: column 0 is a peak, column 8 a trough.
                const float band = 0.5f + 0.5f * std::cos(static_cast<float>(x) / w * 2.0f * Mathf::Pi * 4.0f);
                const float v = std::clamp(std::pow(across, 0.6f) * (0.55f + 0.45f * band), 0.0f, 1.0f);
                img.SetPixel(x, y, {v, v, v, v});
            }
        auto t = Texture::FromImage(std::move(img), TextureFilter::Bilinear, TextureWrap::Repeat);
        t->SetName("energy-barrier");
        return t;
    }();
    return texture;
}

}  // namespace

void EnergyBarrier::Reflect(Reflector& r) {
    r("points", points);
    r("width", width);
    r("color", color);
    r("tiles", tiles);
}

void EnergyBarrier::Awake() {
    auto* line = GetComponent<LineRenderer>();
    if (!line) line = GetGameObject().AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetPositions(points);
    line->SetWidths(width, width);
    line->SetColors(color, color);
    line->SetTextureMode(LineTextureMode::Tile);
    line->SetTextureScale(tiles);
    auto m = Material::Create(BuiltinShaders::Ribbon(), "EnergyBarrier");
    m->SetMainTexture(BandTexture());
    m->SetBlend(BlendMode::Additive);
    // Without depth writes the glow does not hide things drawn after it that lie behind it.
    m->SetZWrite(false);
    m->SetRenderQueue(3000);
    // Lifts the tint beyond the plain colour: the default becomes (0.66, 1.98, 2.2). Alpha stays 1
    // here; the field's own alpha goes in through SetColors.
    m->SetColor("_TintColor", {color.r * 2.2f, color.g * 2.2f, color.b * 2.2f, 1});
    line->SetSharedMaterial(std::move(m));
}

}  // namespace nova
