#pragma once
// How race code makes its sounds without knowing the sound catalogue: the app
// installs the service (over the catalogue's InitializeSoundFXAudioSource and
// its snapshots), tests install fakes. Without a service the race is silent.
#include <string>

namespace nova {

class AudioSource;
class GameObject;

class RaceSoundService {
public:
    virtual ~RaceSoundService();

    // A new, stopped source on `point` with the named catalogue clip (a file
    // stem in content/sounds, or "levelMusic" for one of the level musics at
    // random) on one of the mixer groups. Null when it cannot be made.
    virtual AudioSource* CreateSource(const std::string& clip, const std::string& mixerGroup, GameObject* point,
                                      float minDistance, float maxDistance, bool isLoop, float spatialBlend,
                                      float volume) = 0;
    // Moves the mixer to a snapshot ("RaceSnapShot", "PreRaceSnapShot",
    // "RaceOverSnapShot") over `seconds`.
    virtual void TransitionTo(const std::string& snapshot, float seconds) = 0;

    static RaceSoundService* Active();
    static void SetActive(RaceSoundService* service);
    static void ClearActive(RaceSoundService* service);
};

}  // namespace nova
