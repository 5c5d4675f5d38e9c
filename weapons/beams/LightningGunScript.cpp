/*
 * Draws the lightning gun's beams and names its template and sounds; firing, aiming and hurting
 * belong to BeamBattery. Draw receives each beam's length and redraws the bolt only when that
 * beam's own clock reaches OscillateRate. All beams share scratch_, which OnOscillate clears and
 * refills for each redraw.
 */
#include "weapons/beams/LightningGunScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "state/audio/SoundController.h"
#include "weapons/mounts/WeaponSounds.h"

#include <cmath>

namespace nova {

LightningGunScript::LightningGunScript() {
    beamTemplate = "Weapons/LightningGun";
    UVTime = -6;
}

void LightningGunScript::Reflect(Reflector& r) {
    BeamBattery::Reflect(r);
    r("Amplitude", Amplitude);
    r("OscillateRate", OscillateRate);
    r("LinePoints", LinePoints);
}

AudioClipPtr LightningGunScript::OpenClip() const { return WeaponSounds::Catalogue(&SoundController::lightningGunOpen); }
AudioClipPtr LightningGunScript::LoopClip() const { return WeaponSounds::Catalogue(&SoundController::lightningGunLoop); }
AudioClipPtr LightningGunScript::CloseClip() const { return WeaponSounds::Catalogue(&SoundController::lightningGunClose); }

// Both ends stay on the axis and only the points between them are shifted sideways. At 50 m and 3
// per 10 m, n is 15: 13 inner points, 50 / 14 = 3.57 m apart. For n of 2 or less the loop is
// skipped, so n - 1 never divides as zero.
void LightningGunScript::OnOscillate(std::vector<Vec3>& out, float length, int pointsPer10m, float amplitude) {
    out.clear();
    const int n = static_cast<int>(std::floor(length / 10.0f * static_cast<float>(pointsPer10m)));
    out.emplace_back(0.0f);
    for (int k = 1; k <= n - 2; ++k)
        out.emplace_back(Random::Range(-amplitude, amplitude), Random::Range(-amplitude, amplitude),
                         static_cast<float>(k) * length / static_cast<float>(n - 1));
    out.emplace_back(0.0f, 0.0f, length);
}

void LightningGunScript::Draw(Beam& beam, const Transform&, float length) {
    beam.sinceOscillation += Time::DeltaTime();
    if (beam.sinceOscillation < OscillateRate && beam.line && beam.line->PositionCount() >= 2) return;
    beam.sinceOscillation = 0;
    OnOscillate(scratch_, length, LinePoints, Amplitude);
    if (LineRenderer* line = beam.line) {
        line->SetUseWorldSpace(false);
        line->SetPositions(scratch_);
    }
}

}  // namespace nova
