/*
 * Drives the engine hum from the flight model. Awake finds the readings, gets the clip and an
 * audio source, and starts a routine that plays the source after the fly-over. Separately, each
 * Update turns engine force and forward speed into pitch and volume. The two meet only in the
 * shared source, which stays empty without a SoundController, so both check it before use.
 */
#include "flight/audio/SpaceShipAudio.h"

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "flight/audio/EngineReadings.h"
#include "flight/model/SpaceShipController.h"
#include "race/director/RaceState.h"
#include "state/audio/SoundController.h"

namespace nova {

void AdvancedSetttings::Reflect(Reflector& r) {
    r("engineMinDistance", engineMinDistance);
    r("engineMaxDistance", engineMaxDistance);
    r("engineSpatialBlend", engineSpatialBlend);
    r("engineMasterVolume", engineMasterVolume);
    r("engineMaxPitch", engineMaxPitch);
}

void SpaceShipAudio::Reflect(Reflector& r) {
    r("g_EngineSound", g_EngineSound.name);
    r("g_EngineMinThrottlePitch", g_EngineMinThrottlePitch);
    r("g_EngineMaxThrottlePitch", g_EngineMaxThrottlePitch);
    r("g_EngineFwdSpeedMultiplier", g_EngineFwdSpeedMultiplier);
    r("m_AdvancedSetttings", m_AdvancedSetttings);
}

void SpaceShipAudio::Awake() {
    // Looks for the controller on this object, then its parents, and only then for bare
    // EngineReadings in the same order. The pointer kept is a plain one, so the flight model has
    // to outlive the updates that read it.
    if (auto* flight = GetComponent<SpaceShipController>())
        g_SpaceShipController = &flight->Readings();
    else if (auto* above = GetGameObject().GetComponentInParent<SpaceShipController>())
        g_SpaceShipController = &above->Readings();
    if (!g_SpaceShipController) g_SpaceShipController = GetComponent<EngineReadings>();
    if (!g_SpaceShipController) g_SpaceShipController = GetGameObject().GetComponentInParent<EngineReadings>();
    if (!g_SpaceShipController) Log::error("SpaceShipAudio on '{}': no flight model found", GetGameObject().Name());

    if (!g_EngineSound.clip) {
        if (AudioEngineSystem* system = AudioEngineSystem::Find()) g_EngineSound.clip = system->LoadClip(g_EngineSound.name);
    }
    SoundController* sounds = SoundController::Instance();
    if (!sounds) {
        Log::error("SpaceShipAudio on '{}': no SoundController; the engine is silent", GetGameObject().Name());
    } else {
        const AdvancedSetttings& a = m_AdvancedSetttings;
        g_EngineSoundSource = sounds->InitializeSoundFXAudioSource(g_EngineSound, sounds->SoundFXGroup,
                                                                   &GetGameObject(), a.engineMinDistance,
                                                                   a.engineMaxDistance, true, a.engineSpatialBlend, 1.0f);
    }
    UpdateEngineSound();
    StartRoutine(playSound(), "playSound");
}

Routine SpaceShipAudio::playSound() {
    co_await WaitUntil([] { return RaceState::Current().FlyOverOut(); });
    if (AudioSource* source = g_EngineSoundSource.Get()) source->Play();
}

void SpaceShipAudio::Update() { UpdateEngineSound(); }

void SpaceShipAudio::UpdateEngineSound() {
    const RaceState& race = RaceState::Current();
    AudioSource* source = g_EngineSoundSource.Get();
    // Until the countdown ends the source keeps the pitch and volume it was set up with.
    if (!race.CountdownDone() || !source) return;
    // Muting leaves playback running, so the first update after a pause only has to set the volume
    // again.
    if (race.PlayerDead() || race.Paused()) {
        source->volume = 0.0f;
        return;
    }
    if (!g_SpaceShipController) return;
    // Share of full force, 0.5 at half. With the default settings and 100 m/s that gives a pitch
    // of 1.2 + 0.2 = 1.4.
    const float x = Mathf::InverseLerp(0.0f, g_SpaceShipController->MaxEnginePower(), g_SpaceShipController->EnginePower());
    const float pitch = Mathf::Lerp(g_EngineMinThrottlePitch, g_EngineMaxThrottlePitch, x) +
                        g_SpaceShipController->ForwardSpeed() * g_EngineFwdSpeedMultiplier;
    source->pitch = Mathf::Clamp(pitch, 0.0f, m_AdvancedSetttings.engineMaxPitch);
    // 0.9 is the floor here: with master volume 1, x = 0.5 gives 0.9 and x = 0.95 gives 0.95.
    source->volume = Mathf::Clamp(x * m_AdvancedSetttings.engineMasterVolume, 0.9f, 1.0f);
}

}  // namespace nova
