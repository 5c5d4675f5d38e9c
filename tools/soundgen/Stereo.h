#pragma once
// A stereo mix bus of float samples with helpers for building seamless loops.
#include "tools/soundgen/Dsp.h"

namespace soundgen {

struct Stereo {
    Mono left, right;

    explicit Stereo(int frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    int FrameCount() const { return static_cast<int>(left.size()); }
    void Resize(int frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
    // Mixes a mono sound in at `start` with equal-power panning (-1 left .. 1 right).
    // Samples that fall past the end grow the buffer, so tails are never cut.
    void Add(const Mono& sound, int start, float gain, float pan);
    void Add(const Stereo& other, int start, float gain);
    // Folds everything after `length` back onto the beginning and trims to `length`:
    // tails that ring past the loop point sound again at the start, as they do when
    // the clip repeats, so the seam is continuous.
    void FoldLoop(int length);
    float Peak() const;
    void Scale(float gain);
};

// Mono equivalent of FoldLoop.
void FoldLoop(Mono& sound, int length);

}  // namespace soundgen
