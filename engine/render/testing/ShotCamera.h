#pragma once
// The camera of the render tests' pictures: on `o`, at `eye` looking at `at`,
// drawing into `target` over a dark night-blue clear colour, with bloom.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"

namespace nova {

inline Camera* AddShotCamera(GameObject& o, const Vec3& eye, const Vec3& at, RenderTarget* target, float fieldOfView,
                             float bloomIntensity = 1.0f) {
    o.GetTransform().SetPosition(eye);
    o.GetTransform().SetRotation(Rotation::LookRotation(at - eye));
    Camera* c = o.AddComponent<Camera>();
    c->targetTexture = target;
    c->fieldOfView = fieldOfView;
    c->clearFlags = ClearMode::SolidColor;
    c->backgroundColor = {0.03f, 0.035f, 0.07f, 1};
    Bloom* b = o.AddComponent<Bloom>();
    b->bloomThreshold = 1.0f;
    b->bloomIntensity = bloomIntensity;
    return c;
}

}  // namespace nova
