#pragma once
// The plasma beam: a straight, thick beam with a bright core from each point
// to what it meets (world-space lines), strike × 0.84 per physics step.
#include "weapons/beams/BeamBattery.h"

namespace nova {

class PlasmaBeamScript : public BeamBattery {
public:
    PlasmaBeamScript();
    Weapon Kind() const override { return Weapon::PlasmaBeam; }

protected:
    AudioClipPtr OpenClip() const override;
    AudioClipPtr LoopClip() const override;
    AudioClipPtr CloseClip() const override;
    void Draw(Beam& beam, const Transform& point, float length) override;
};

}  // namespace nova
