/*
 * Drives one repeating pulse: Update moves a transparency value up and down its range while the
 * knockout mode's isBlink is set and the race is not paused, and OnRenderImage passes the latest
 * value to the flash material. With no material, or with the warning off and no test mode, the
 * image is copied through unchanged. Start must have run first, since it creates the material,
 * looks up the mode and records the resting transparency that Reset returns to.
 */
#include "race/modes/KnockoutBlink.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"
#include "race/director/RaceState.h"
#include "race/modes/KnockoutEndingGame.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {

// Clear in the middle, white towards the edges.
std::shared_ptr<Texture> Vignette() {
    const int n = 128;
    PixelImage image(n, n, 4);
    std::uint8_t* p = image.Data();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (x + 0.5f) / n * 2 - 1, v = (y + 0.5f) / n * 2 - 1;
            // Alpha is 0 up to distance 0.45 and full from 1.2 on. The middle of an edge, at about
            // 0.99, gives d = 0.72 and, squared, an alpha of 133.
            const float d = std::clamp((std::sqrt(u * u + v * v) - 0.45f) / 0.75f, 0.0f, 1.0f);
            std::uint8_t* px = &p[(y * n + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(d * d * 255);
        }
    return Texture::FromImage(std::move(image), TextureFilter::Bilinear, TextureWrap::Clamp);
}

}  // namespace

void KnockoutBlink::Start() {
    material_ = Material::Create(BuiltinShaders::ScreenFlash(), "KnockoutBlink");
    if (!maskTexture) maskTexture = Vignette();
    material_->SetColor("_ColorEffect", ColorEffect.ToVec4());
    material_->SetTexture("_MaskTex", maskTexture);
    mode_ = Engine::Get().FindObjectOfType<KnockoutEndingGame>();
    InitialTransparency = transparencyRange.y;
    Reset();
}

void KnockoutBlink::Reset() {
    transparency_ = InitialTransparency;
    fadeIn = true;
    speed = 0;
}

void KnockoutBlink::OnDisable() { Reset(); }

void KnockoutBlink::Update() {
    KnockoutEndingGame* mode = mode_.Get();
    if (!mode || !mode->isBlink || RaceState::Current().Paused()) return;
    // Here speed is the progress through a half-pulse, not a rate: a 0.02 s frame with blinkSpeed
    // 0.5 adds 0.04. A blinkSpeed of zero or less finishes the half-pulse in one frame.
    speed += blinkSpeed > 0 ? Time::DeltaTime() / blinkSpeed : 1.0f;
    const float k = std::min(speed, 1.0f);
    if (fadeIn) {
        // Rounding up here and down on the way back gives whole steps that land on the range's
        // ends. The turning tests rely on x being the larger end.
        BlinkTransparency = std::ceil(transparencyRange.y + (transparencyRange.x - transparencyRange.y) * k);
        if (BlinkTransparency >= transparencyRange.x) fadeIn = false, speed = 0;
    } else {
        BlinkTransparency = std::floor(transparencyRange.x + (transparencyRange.y - transparencyRange.x) * k);
        if (BlinkTransparency <= transparencyRange.y) fadeIn = true, speed = 0;
    }
    transparency_ = BlinkTransparency;
}

void KnockoutBlink::OnRenderImage(PostContext& context, const std::shared_ptr<Texture>& source,
                                  RenderTarget* destination) {
    KnockoutEndingGame* mode = mode_.Get();
    const bool on = mode && mode->isBlink;
    if (!material_ || (!on && !ColorTestMode)) {
        context.Blit(source, destination);
        return;
    }
    material_->SetFloat("_Transparency", on ? transparency_ : transparencyRange.x);
    context.Blit(source, destination, material_.get());
}

}  // namespace nova
