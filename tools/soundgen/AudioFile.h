#pragma once
// Writers for the two clip formats the game reads: 16-bit PCM WAV and Ogg Vorbis.
#include "tools/soundgen/Dsp.h"

#include <string>
#include <vector>

namespace soundgen {

// `channels` holds one vector per channel, all the same length.
bool WriteWav(const std::string& path, const std::vector<Mono>& channels);
bool WriteOgg(const std::string& path, const std::vector<Mono>& channels, float quality, const std::string& title);

}  // namespace soundgen
