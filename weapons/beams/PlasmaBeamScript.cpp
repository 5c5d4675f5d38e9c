/*
 * Draws the plasma beam as straight two-point lines and names its template and sounds; the rest of
 * the weapon is BeamBattery's.
 */
#include "weapons/beams/PlasmaBeamScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "state/audio/SoundController.h"
#include "weapons/mounts/WeaponSounds.h"

namespace nova {

PlasmaBeamScript::PlasmaBeamScript() {
    beamTemplate = "Weapons/PlasmaBeam";
    UVTime = -6;
}

AudioClipPtr PlasmaBeamScript::OpenClip() const { return WeaponSounds::Catalogue(&SoundController::plasmabeamOpen); }
AudioClipPtr PlasmaBeamScript::LoopClip() const { return WeaponSounds::Catalogue(&SoundController::plasmabeamLoop); }
AudioClipPtr PlasmaBeamScript::CloseClip() const { return WeaponSounds::Catalogue(&SoundController::plasmabeamClose); }

// Every line of the beam gets the same two ends, so the lines lie on one another. The ends are
// world positions and do not follow the point by themselves: Draw must run again whenever the
// point moves or the length changes.
void PlasmaBeamScript::Draw(Beam& beam, const Transform& point, float length) {
    const Vec3 from = point.Position();
    const Vec3 to = from + point.Forward() * length;
    for (LineRenderer* line : beam.lines) {
        line->SetUseWorldSpace(true);
        line->SetPositionCount(2);
        line->SetPosition(0, from);
        line->SetPosition(1, to);
    }
}

}  // namespace nova
