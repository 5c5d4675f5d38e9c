#pragma once
// The knockout race's full-screen flash on a camera: while the last-place
// warning is on, the image is drawn through the screen-flash material, its
// colour coming in through a mask (a vignette: the screen's edges glow) and
// going out again, one half-pulse every `blinkSpeed` seconds. The knockout
// race switches it on with the warning and off after it, so a camera pays for
// the extra pass only while it pulses. With ColorTestMode the flash is drawn
// at the range's first value for tuning.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ScreenImageHook.h"

#include <memory>

namespace nova {

class KnockoutEndingGame;
class Material;
class Texture;

class KnockoutBlink : public Component, public ScreenImageHook {
public:
    std::shared_ptr<Texture> maskTexture;
    bool ColorTestMode = false;
    Color ColorEffect{0.85f, 0.02f, 0.02f, 1};
    float blinkSpeed = 0.5f;
    Vec2 transparencyRange{170, 0};  // from, to (0..255)

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnRenderImage(PostContext& context, const std::shared_ptr<Texture>& source,
                       RenderTarget* destination) override;

    float Transparency() const { return transparency_; }

private:
    void Reset();

    std::shared_ptr<Material> material_;
    Ref<KnockoutEndingGame> mode_;
    float InitialTransparency = 0;
    float BlinkTransparency = 0;
    float transparency_ = 0;
    bool fadeIn = true;
    float speed = 0;
};

}  // namespace nova
