#pragma once
// The player's engine hum: pitch and loudness follow the flight model's engine
// force and forward speed. It starts when the start fly-over ends, follows the
// engine once the countdown is done, and is silent while dead or paused.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "state/audio/CatalogueClip.h"

namespace nova {

class AudioSource;
class EngineReadings;

struct AdvancedSetttings {
    float engineMinDistance = 1.0f;
    float engineMaxDistance = 2.0f;
    float engineSpatialBlend = 0.0f;
    float engineMasterVolume = 1.0f;
    float engineMaxPitch = 3.0f;
    void Reflect(Reflector& r);
};

class SpaceShipAudio : public Component {
public:
    CatalogueClip g_EngineSound = "engine_hum";
    float g_EngineMinThrottlePitch = 0.4f;    // pitch at zero engine force
    float g_EngineMaxThrottlePitch = 2.0f;    // pitch at full engine force
    float g_EngineFwdSpeedMultiplier = 0.002f;  // extra pitch per m/s of forward speed
    AdvancedSetttings m_AdvancedSetttings;
    Ref<AudioSource> g_EngineSoundSource;
    EngineReadings* g_SpaceShipController = nullptr;

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    Routine playSound();  // ends once the hum has started
    void UpdateEngineSound();
};

}  // namespace nova
