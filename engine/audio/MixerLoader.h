#pragma once
// Reads a mixer description (JSON):
// {
//   "parameters": { "GeneralVolume": 0, ... },              exposed, in dB
//   "groups": [ { "name": "SoundFX", "parent": "Master", "parameter": "sfxVol" }, ... ],
//   "masterParameter": "GeneralVolume",
//   "snapshots": [ { "name": "RaceSnapShot", "levels": { "LevelMusic": 0, ... } }, ... ]
// }
// The first snapshot is the starting one. Errors name the file and the entry.
#include "engine/audio/AudioMixer.h"

#include <optional>
#include <string>

namespace nova {

class MixerLoader {
public:
    static std::optional<AudioMixer> LoadFile(const std::string& path);
    static std::optional<AudioMixer> Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace nova
