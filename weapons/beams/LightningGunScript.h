#pragma once
// The lightning gun: a jagged bolt from each point, re-drawn every
// `OscillateRate` seconds in the beam's own frame with `Points` line points
// per 10 m and lateral noise up to `Amplitude`, strike × 1 per physics step.
#include "weapons/beams/BeamBattery.h"

namespace nova {

class LightningGunScript : public BeamBattery {
public:
    float Amplitude = 0.1f;
    float OscillateRate = 0.05f;
    int LinePoints = 3;  // per 10 m of beam

    LightningGunScript();
    Weapon Kind() const override { return Weapon::LightningGun; }
    void Reflect(Reflector& r) override;

    // The bolt of `length` as `Points` per 10 m (a straight two-point line below two).
    static void OnOscillate(std::vector<Vec3>& out, float length, int pointsPer10m, float amplitude);

protected:
    AudioClipPtr OpenClip() const override;
    AudioClipPtr LoopClip() const override;
    AudioClipPtr CloseClip() const override;
    void Draw(Beam& beam, const Transform& point, float length) override;

private:
    std::vector<Vec3> scratch_;
};

}  // namespace nova
