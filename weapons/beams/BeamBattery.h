#pragma once
// The two beam weapons' common battery. While the item's fire input is on,
// each beam point projects a beam along its forward axis (the beam object, a
// shot of the scene's pool with a kinematic body, is put on its point every
// frame); the beam stops at
// the first surface its ray meets, and a trigger capsule laid along it (re-laid
// every frame) hurts every ship inside it once per physics step. The weapon
// time runs only while the beams are open. Sounds play only when the beams
// open and close. The plasma beam and the lightning gun differ in how the
// beam is drawn, their sounds and their damage.
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "weapons/mounts/WeaponMount.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nova {

class AudioSource;
class CapsuleCollider;
class LineRenderer;

class BeamBattery : public WeaponMount {
public:
    std::vector<Ref<GameObject>> Points;   // one beam per point
    std::string beamTemplate;
    float reach = 50;                      // drawn length of a beam that meets nothing
    float missExtra = 50;                  // a missed beam's capsule reaches this much further
    float UVTime = -6;
    float initialBeamOffset = 0;
    bool checkPlasmaBeamState = true;      // the beams are closed (may be opened)
    float Timer = 0;

    void Reflect(Reflector& r) override;
    void Start() override;
    void StartShooting(int slot, float power) override;
    void GiveExtraItemTime() override;

    Routine Shooting(int slot);
    void SetPlasmaBeamState(bool open, int slot = 0);
    void FireLaser();

    bool Open() const { return !checkPlasmaBeamState; }
    int BeamCount() const { return static_cast<int>(beams_.size()); }
    // The present length of beam i (to the surface it meets, or the reach).
    float BeamLength(int i) const;
    CapsuleCollider* Capsule(int i) const;

protected:
    struct Beam {
        Ref<GameObject> object;
        LineRenderer* line = nullptr;            // the beam's own line
        std::vector<LineRenderer*> lines;         // with the lines below it
        Ref<GameObject> impact;
        CapsuleCollider* capsule = nullptr;
        float length = 0;
        float sinceOscillation = 0;
    };
    virtual AudioClipPtr OpenClip() const = 0;
    virtual AudioClipPtr LoopClip() const = 0;
    virtual AudioClipPtr CloseClip() const = 0;
    // Draws beam i of `length` from point `from` along `forward`.
    virtual void Draw(Beam& beam, const Transform& point, float length) = 0;

    std::vector<Beam> beams_;

private:
    void SpawnBeams();
    void DestroyBeams();

    std::vector<AudioSource*> sourceOpen_, sourceLoop_, sourceClose_;
    std::vector<std::vector<LineRenderer*>> spareLines_;  // kept from the beams of the last item
    std::uint32_t mask_ = 0;
};

}  // namespace nova
