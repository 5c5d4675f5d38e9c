/*
 * Looks up the race's clip names and mixer snapshot names in the shared SoundController. The
 * controller is fetched again on each call and never stored here, so a missing one costs only the
 * sound and a later call can still succeed.
 */
#include "app/race/RaceSoundAdapter.h"

#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/Random.h"
#include "flight/audio/SoundController.h"

namespace nova {

// Returns null without a controller or a point to attach to. If no clip is found, the empty one is
// still passed on.
AudioSource* RaceSoundAdapter::CreateSource(const std::string& clip, const std::string& mixerGroup, GameObject* point,
                                            float minDistance, float maxDistance, bool isLoop, float spatialBlend,
                                            float volume) {
    SoundController* sounds = SoundController::Instance();
    if (!sounds || !point) return nullptr;
    AudioClipPtr chosen;
    // This name is a keyword, not a file stem. An empty music list leaves the clip unset, because
    // there would be no index to draw.
    if (clip == "levelMusic") {
        if (!sounds->levelMusics.empty())
            chosen = sounds->levelMusics[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(sounds->levelMusics.size())))];
    } else if (AudioEngineSystem* system = AudioEngineSystem::Find()) {
        chosen = system->LoadClip(clip);
    }
    return sounds->InitializeSoundFXAudioSource(chosen, mixerGroup, point, minDistance, maxDistance, isLoop,
                                                spatialBlend, volume);
}

void RaceSoundAdapter::TransitionTo(const std::string& snapshot, float seconds) {
    SoundController* sounds = SoundController::Instance();
    if (!sounds) return;
    // A name that matches none of the three snapshots is ignored.
    if (snapshot == sounds->RaceSnapShot.Name()) sounds->RaceSnapShot.TransitionTo(seconds);
    else if (snapshot == sounds->PreRaceSnapShot.Name()) sounds->PreRaceSnapShot.TransitionTo(seconds);
    else if (snapshot == sounds->RaceOverSnapShot.Name()) sounds->RaceOverSnapShot.TransitionTo(seconds);
}

}  // namespace nova
