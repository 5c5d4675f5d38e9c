#include "weapons/beams/PlasmaBeamScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "state/audio/SoundController.h"

namespace nova {

namespace {
AudioClipPtr Clip(CatalogueClip SoundController::*member) {
    SoundController* sound = SoundController::Instance();
    return sound ? (sound->*member).clip : nullptr;
}
}  // namespace

PlasmaBeamScript::PlasmaBeamScript() {
    beamTemplate = "Weapons/PlasmaBeam";
    UVTime = -6;
}

AudioClipPtr PlasmaBeamScript::OpenClip() const { return Clip(&SoundController::plasmabeamOpen); }
AudioClipPtr PlasmaBeamScript::LoopClip() const { return Clip(&SoundController::plasmabeamLoop); }
AudioClipPtr PlasmaBeamScript::CloseClip() const { return Clip(&SoundController::plasmabeamClose); }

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
