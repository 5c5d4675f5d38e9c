#pragma once
// The race's sounds through the game's sound catalogue (SoundController):
// clips by file stem, the level musics at random, the mixer snapshots.
#include "race/director/RaceSoundService.h"

namespace nova {

class RaceSoundAdapter : public RaceSoundService {
public:
    AudioSource* CreateSource(const std::string& clip, const std::string& mixerGroup, GameObject* point,
                              float minDistance, float maxDistance, bool isLoop, float spatialBlend,
                              float volume) override;
    void TransitionTo(const std::string& snapshot, float seconds) override;
};

}  // namespace nova
