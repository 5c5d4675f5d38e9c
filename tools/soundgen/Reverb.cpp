/*
 * Adds space to a finished stereo mix and returns only the wet signal. The reverb feeds a mono sum
 * through parallel combs and then serial all-passes for each side; the delay bounces echoes
 * between two crossed lines. For looped material both run the input twice and keep the second
 * pass, so the tail from the end is already sounding at the start.
 */
#include "tools/soundgen/Reverb.h"

namespace soundgen {

namespace {
constexpr std::array<int, 8> CombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> AllpassLengths{556, 441, 341, 225};
constexpr int StereoSpread = 23;
}  // namespace

// A room size of 0 to 1 gives feedback of 0.7 to 0.98; it must stay below 1 or the tail never
// dies. The longer right-hand buffers make the sides differ despite their shared input.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {
    for (int i = 0; i < 8; ++i) {
        left_.combs[i].buffer.assign(CombLengths[i], 0.0f);
        right_.combs[i].buffer.assign(CombLengths[i] + StereoSpread, 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        left_.allpasses[i].buffer.assign(AllpassLengths[i], 0.0f);
        right_.allpasses[i].buffer.assign(AllpassLengths[i] + StereoSpread, 0.0f);
    }
}

float Reverb::TickChannel(Channel& channel, float input) {
    float out = 0.0f;
    for (auto& comb : channel.combs) {
        float y = comb.buffer[comb.index];
        // Damping low-passes the feedback, so highs fade sooner than lows.
        comb.store = y * (1.0f - damping_) + comb.store * damping_;
        comb.buffer[comb.index] = input + comb.store * feedback_;
        if (++comb.index >= comb.buffer.size()) comb.index = 0;
        out += y;
    }
    for (auto& ap : channel.allpasses) {
        float buffered = ap.buffer[ap.index];
        ap.buffer[ap.index] = out + buffered * 0.5f;
        out = buffered - out;
        if (++ap.index >= ap.buffer.size()) ap.index = 0;
    }
    return out;
}

// Filter state stays in the object, so another call starts with the previous tail.
Stereo Reverb::Process(const Stereo& dry, bool looped) {
    const int n = dry.FrameCount();
    Stereo wet(n);
    const float inputGain = 0.015f;
    int passes = looped ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < n; ++i) {
            float mid = (dry.left[i] + dry.right[i]) * inputGain;
            wet.left[i] = TickChannel(left_, mid);
            wet.right[i] = TickChannel(right_, mid);
        }
    }
    return wet;
}

// `delayFrames` must be positive. With 1000 frames and feedback 0.5, ignoring the filter, a click
// returns left at 1000, right at 2000 at half level, then left at 3000 at a quarter.
Stereo PingPongDelay(const Stereo& dry, int delayFrames, float feedback, bool looped) {
    const int n = dry.FrameCount();
    Stereo wet(n);
    std::vector<float> lineL(delayFrames, 0.0f), lineR(delayFrames, 0.0f);
    size_t index = 0;
    Svf toneL, toneR;
    int passes = looped ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < n; ++i) {
            float outL = lineL[index], outR = lineR[index];
            float mid = 0.5f * (dry.left[i] + dry.right[i]);
            // Cross-feed gives the left-right bounce; the low-pass darkens each repeat.
            lineL[index] = static_cast<float>(toneL.Low(mid + outR * feedback, 4500.0));
            lineR[index] = static_cast<float>(toneR.Low(outL * feedback, 4500.0));
            if (++index >= lineL.size()) index = 0;
            wet.left[i] = outL;
            wet.right[i] = outR;
        }
    }
    return wet;
}

}  // namespace soundgen
