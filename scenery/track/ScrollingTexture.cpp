/*
 * Advances a phase by the frame time and writes it as the texture offset of the first material on
 * this object's renderer.
 */
#include "scenery/track/ScrollingTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace nova {

void ScrollingTexture::Reflect(Reflector& r) { r("speed", speed); }

void ScrollingTexture::Update() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer || renderer->MaterialCount() == 0) return;
    // Wrapping at one repeat keeps the phase small: 0.98 plus 0.03 becomes 0.01.
    phase_ = std::fmod(phase_ + speed * Time::DeltaTime(), 1.0f);
    // A falling offset moves the pattern towards increasing v.
    renderer->GetMaterial(0)->SetMainTextureOffset({0.0f, -phase_});
}

}  // namespace nova
