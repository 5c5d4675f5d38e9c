#pragma once
// The voices of the music tracks. Each renders one note as a mono sound that
// includes its release tail.
#include "tools/soundgen/Dsp.h"

namespace soundgen {

Mono Kick(float punch = 1.0f);
Mono Snare(uint64_t seed);
Mono Clap(uint64_t seed);
Mono HiHat(uint64_t seed, bool open);
Mono Crash(uint64_t seed);
// Pitched voices: `note` is a MIDI note number, `hold` the held time in seconds.
Mono Bass(double note, double hold, float brightness = 1.0f);
Mono SubBass(double note, double hold);
Mono Pad(double note, double hold, float brightness = 1.0f);
Mono Pluck(double note, double hold, float brightness = 1.0f);
Mono Lead(double note, double hold, float brightness = 1.0f);
Mono Bell(double note, double hold);

}  // namespace soundgen
