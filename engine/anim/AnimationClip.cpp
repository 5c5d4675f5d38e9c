/*
 * Turns time in a state into time in the clip: with length 2, time 5 gives 1 when looping and 2
 * otherwise.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace nova {

float AnimationClip::ClipTime(float t) const {
    if (length <= 0) return 0;
    if (loop) {
        float r = std::fmod(t, length);
        // fmod keeps the sign of t: -0.5 with length 2 stays -0.5 and is moved up to 1.5.
        if (r < 0) r += length;
        return r;
    }
    return t < 0 ? 0 : (t > length ? length : t);
}

}  // namespace nova
