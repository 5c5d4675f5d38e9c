#pragma once
// A plain comb-and-allpass room reverb (parallel damped combs into series allpasses),
// slightly different delay lengths per side for width.
#include "tools/soundgen/Stereo.h"

#include <array>
#include <vector>

namespace soundgen {

class Reverb {
public:
    Reverb(float roomSize, float damping);
    // Returns the wet signal only. With `looped`, the input is treated as one period
    // of an endless loop: the reverb runs over it twice and keeps the second pass, so
    // the tail that enters the loop point is the one left by the loop's own end.
    Stereo Process(const Stereo& dry, bool looped);

private:
    struct Line {
        std::vector<float> buffer;
        size_t index = 0;
        float store = 0.0f;
    };
    struct Channel {
        std::array<Line, 8> combs;
        std::array<Line, 4> allpasses;
    };
    float TickChannel(Channel& channel, float input);

    float feedback_;
    float damping_;
    Channel left_, right_;
};

// Tempo-synced stereo echo, wet only. `looped` as for Reverb.
Stereo PingPongDelay(const Stereo& dry, int delayFrames, float feedback, bool looped);

}  // namespace soundgen
