/*
 * Animates the ring with one endless routine started in Awake. Awake first stores the material's
 * own tint as the colour to fade from and return to, then sets the scale to zero, so the ring does
 * not appear at full size before the first pulse. Each round of the routine checks the race state,
 * plays one pulse and resets.
 */
#include "race/start/ShipStartPoint.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"

namespace nova {

void ShipStartPoint::Reflect(Reflector& r) { r("finalScale", finalScale); }

void ShipStartPoint::Awake() {
    meshRenderer = GetGameObject().GetComponentInChildren<MeshRenderer>(true);
    tintColorRef = ShaderProperty::Id("_TintColor");
    if (MeshRenderer* mr = meshRenderer.Get())
        if (Material* m = mr->GetMaterial(0)) {
            const glm::vec4 c = m->GetColor("_TintColor");
            defaultColor = Color(c.r, c.g, c.b, c.a);
        }
    color = defaultColor;
    initialScale = Vec3(0.0f);
    GetTransform().SetLocalScale(initialScale);
    StartRoutine(PulseWave(), "PulseWave");
}

void ShipStartPoint::SetTint(const Color& c) {
    color = c;
    if (MeshRenderer* mr = meshRenderer.Get())
        if (Material* m = mr->GetMaterial(0)) m->SetVector(tintColorRef, glm::vec4(c.r, c.g, c.b, c.a));
}

Routine ShipStartPoint::PulseWave() {
    for (;;) {
        // Tested only between pulses, so a ring can finish its current pulse after the countdown
        // is done. With no director the ring is removed at the first check.
        if (!HelperScript::Instance() || RaceState::Current().CountdownDone()) {
            Engine::Get().Destroy(&GetGameObject());
            co_return;
        }
        for (float t = 0; t < 1.0f; t += Time::DeltaTime()) {
            // Halfway, at t = 0.5, the default finalScale gives (0.1, 0, 0.1) and the tint has
            // half its colour and alpha. The y of 0 keeps the ring flat.
            GetTransform().SetLocalScale(Vector::Lerp(initialScale, finalScale, t));
            SetTint(Color::Lerp(defaultColor, Color(0, 0, 0, 0), t));
            co_await WaitFrame();
        }
        SetTint(defaultColor);
        GetTransform().SetLocalScale(initialScale);
        co_await WaitFrame();
    }
}

}  // namespace nova
