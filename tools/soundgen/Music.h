#pragma once
// The music tracks: each is one loop period, seamless when repeated.
#include "tools/soundgen/Stereo.h"

namespace soundgen {

Stereo MenuMusic();        // "Nebula Drift", calm, for the menus
Stereo LevelMusicOne();    // "Circuit Run", four-on-the-floor
Stereo LevelMusicTwo();    // "Ion Storm", fast broken beat
Stereo LevelMusicThree();  // "Starline", uplifting half-time
Stereo LevelOverMusic();   // "Victory Lap", after the race

}  // namespace soundgen
