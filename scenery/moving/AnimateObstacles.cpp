/*
 * Scrolls the texture of the line's first material along x by a phase that grows with frame time
 * and starts over once it passes 1. Start must run first: it finds the line renderer and draws the
 * offset added to the phase.
 */
#include "scenery/moving/AnimateObstacles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace nova {

void AnimateObstacles::Reflect(Reflector& r) { r("UVTime", UVTime); }

void AnimateObstacles::Start() {
    lineRenderer_ = GetComponent<LineRenderer>();
    initialBeamOffset_ = Random::Range(0.0f, 5.0f);
    if (initialBeamOffset_ >= 5.0f) initialBeamOffset_ = 0.0f;  // the top end is excluded
}

void AnimateObstacles::Update() {
    LineRenderer* line = lineRenderer_.Get();
    // Off screen the phase stands still, and scrolling later resumes from the same place.
    if (!line || !line->IsVisible()) return;
    animateUVTime_ += Time::DeltaTime();
    if (animateUVTime_ > 1.0f) animateUVTime_ = 0.0f;
    if (Material* m = line->GetMaterial(0))
        m->SetMainTextureOffset({animateUVTime_ * UVTime + initialBeamOffset_, 0.0f});
}

}  // namespace nova
