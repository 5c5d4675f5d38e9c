/*
 * Renders one drum hit or note per call, sample by sample: oscillators or seeded noise are mixed,
 * filtered in most voices, shaped by an envelope in `t` and scaled to float. Drums have fixed
 * lengths, while pitched voices grow with `hold` and leave room for the tail. Phases, oscillators
 * and filters sit outside the loops because they carry state from one sample to the next. Being
 * local, they start afresh on the next call, so notes don't affect each other.
 */
#include "tools/soundgen/Instruments.h"

#include <algorithm>

namespace soundgen {

Mono Kick(float punch) {
    const double len = 0.45;
    Mono out(Frames(len));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        // The pitch drops from 155 Hz towards 45 Hz, passing about 85 Hz after 35 ms.
        double hz = 45.0 + 110.0 * std::exp(-t / 0.035);
        // Phase is summed in steps because the frequency keeps changing; sin(TwoPi * hz * t) would
        // bend the pitch wrongly.
        phase += hz / SampleRate;
        double body = std::sin(TwoPi * phase) * ExpDecay(t, 0.16);
        double click = std::exp(-t / 0.002) * 0.4 * punch;
        // A 0.3 ms ramp keeps the click from being a hard step.
        out[i] = static_cast<float>(SoftClip(1.6 * body + click) * 0.9 * std::min(1.0, t / 0.0003));
    }
    return out;
}

Mono Snare(uint64_t seed) {
    Rng rng(seed);
    const double len = 0.35;
    Mono out(Frames(len));
    Svf band;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        double noise = band.Band(rng.Bipolar(), 3800.0, 0.8) * ExpDecay(t, 0.09);
        // The drum tone falls from 245 Hz to 185 Hz under the noise.
        phase += (185.0 + 60.0 * std::exp(-t / 0.02)) / SampleRate;
        double tone = std::sin(TwoPi * phase) * ExpDecay(t, 0.05);
        out[i] = static_cast<float>(1.2 * noise + 0.55 * tone);
    }
    return out;
}

Mono Clap(uint64_t seed) {
    Rng rng(seed);
    const double len = 0.3;
    Mono out(Frames(len));
    Svf band;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        // Three quick bursts then a short tail, like several hands.
        double env = 0.0;
        // Taking the maximum, not the sum, stops overlapping bursts from piling up above 1. By 11
        // ms the first burst is down to about 0.16, so the second stands out as a new hit.
        for (double start : {0.0, 0.011, 0.023}) {
            if (t >= start) env = std::max(env, std::exp(-(t - start) / 0.006));
        }
        // The comparison counts as 0 or 1 and holds the tail back until the third burst; the inner
        // max keeps the decay time from going negative before then.
        env = std::max(env, 0.6 * ExpDecay(std::max(0.0, t - 0.023), 0.08) * (t >= 0.023));
        out[i] = static_cast<float>(band.Band(rng.Bipolar(), 1400.0, 1.2) * env * 1.6);
    }
    return out;
}

Mono HiHat(uint64_t seed, bool open) {
    Rng rng(seed);
    const double len = open ? 0.35 : 0.08;
    Mono out(Frames(len));
    Svf high;
    Oscillator m1(Wave::Square), m2(Wave::Square);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        // Multiplying two squares gives sum and difference tones, such as 8768 Hz and 1714 Hz from
        // the fundamentals. The 7500 Hz high-pass then favours the upper ones, which leaves an
        // unpitched ring.
        double metal = 0.3 * (m1.Tick(3527.0) * m2.Tick(5241.0));
        double x = high.High(rng.Bipolar() * 0.7 + metal, 7500.0);
        out[i] = static_cast<float>(x * ExpDecay(t, open ? 0.11 : 0.018) * 0.9);
    }
    return out;
}

Mono Crash(uint64_t seed) {
    Rng rng(seed);
    const double len = 2.2;
    Mono out(Frames(len));
    Svf high, band;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        double n = rng.Bipolar();
        // Both filters take the same noise sample but need their own state, so they can't share
        // one object.
        double x = high.High(n, 5200.0) + 0.3 * band.Band(n, 9000.0, 2.0);
        out[i] = static_cast<float>(x * ExpDecay(t, 0.6) * 0.45 * std::min(1.0, t / 0.002));
    }
    return out;
}

Mono Bass(double note, double hold, float brightness) {
    Adsr env{0.004, 0.12, 0.75, 0.06};
    Mono out(Frames(env.Length(hold)));
    double hz = MidiToHz(note);
    Oscillator saw(Wave::Saw), sq(Wave::Square), sub(Wave::Sine);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        double raw = 0.6 * saw.Tick(hz) + 0.3 * sq.Tick(hz * 1.003) + 0.6 * sub.Tick(hz);
        // At brightness 1 the cutoff falls from 1580 Hz towards 180 Hz, so the note starts with a
        // bite and turns dull.
        double cutoff = (180.0 + 1400.0 * brightness * std::exp(-t / 0.09)) ;
        double x = filter.Low(raw, cutoff, 1.4);
        out[i] = static_cast<float>(SoftClip(1.3 * x) * env.Level(t, hold) * 0.8);
    }
    return out;
}

Mono SubBass(double note, double hold) {
    Adsr env{0.01, 0.2, 0.85, 0.12};
    Mono out(Frames(env.Length(hold)));
    double hz = MidiToHz(note);
    Oscillator sine(Wave::Sine), tri(Wave::Triangle);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        out[i] = static_cast<float>((0.85 * sine.Tick(hz) + 0.2 * tri.Tick(hz * 2)) * env.Level(t, hold));
    }
    return out;
}

Mono Pad(double note, double hold, float brightness) {
    Adsr env{0.6, 0.8, 0.8, 1.2};
    Mono out(Frames(env.Length(hold)));
    double hz = MidiToHz(note);
    const double detune[3] = {-0.11, 0.0, 0.12};  // semitones
    Oscillator saws[3] = {Oscillator(Wave::Saw, 0.1), Oscillator(Wave::Saw, 0.47), Oscillator(Wave::Saw, 0.83)};
    Oscillator sine(Wave::Sine);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        double raw = 0.0;
        // Semitones become a frequency ratio here: at 220 Hz the three saws run near 218.6, 220
        // and 221.5 Hz and beat slowly.
        for (int v = 0; v < 3; ++v) raw += saws[v].Tick(hz * std::pow(2.0, detune[v] / 12.0));
        raw = raw / 3.0 + 0.4 * sine.Tick(hz * 0.5);
        // The cutoff swings by a quarter either way every 5 s, counted from the note's start. At
        // brightness 0.5 that is 862.5 to 1437.5 Hz.
        double cutoff = (700.0 + 900.0 * brightness) * (1.0 + 0.25 * std::sin(TwoPi * 0.2 * t));
        out[i] = static_cast<float>(filter.Low(raw, cutoff, 0.8) * env.Level(t, hold) * 0.5);
    }
    return out;
}

Mono Pluck(double note, double hold, float brightness) {
    Adsr env{0.002, 0.25, 0.15, 0.12};
    Mono out(Frames(env.Length(hold)));
    double hz = MidiToHz(note);
    Oscillator a(Wave::Saw), b(Wave::Pulse25);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        double raw = 0.6 * a.Tick(hz) + 0.4 * b.Tick(hz * 1.004);
        // Brightness scales only the opening sweep: 1 starts at 4550 Hz and 0.45 at 2240 Hz, and
        // both settle towards 350 Hz.
        double cutoff = 350.0 + 4200.0 * brightness * std::exp(-t / 0.07);
        out[i] = static_cast<float>(filter.Low(raw, cutoff, 1.6) * env.Level(t, hold) * 0.55);
    }
    return out;
}

Mono Lead(double note, double hold, float brightness) {
    Adsr env{0.012, 0.2, 0.7, 0.18};
    Mono out(Frames(env.Length(hold)));
    double hz = MidiToHz(note);
    Oscillator a(Wave::Saw), b(Wave::Square, 0.3), vib(Wave::Sine);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        // Vibrato fades in on held notes only.
        double depth = 0.004 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3));
        // Depth is zero up to 0.25 s and full at 0.55 s, where the pitch moves by 0.4%. The
        // vibrato oscillator is ticked even at zero depth, so it keeps running from the note's
        // start.
        double f = hz * (1.0 + depth * vib.Tick(5.5));
        double raw = 0.55 * a.Tick(f) + 0.35 * b.Tick(f * 0.5 * 1.002);
        double cutoff = 1200.0 + 2600.0 * brightness * (0.5 + 0.5 * std::exp(-t / 0.2));
        out[i] = static_cast<float>(filter.Low(raw, cutoff, 1.1) * env.Level(t, hold) * 0.45);
    }
    return out;
}

// `hold` only lengthens the buffer here: the decay starts at once, as on a struck bell, and
// ignores when the note is let go.
Mono Bell(double note, double hold) {
    const double len = hold + 1.6;
    Mono out(Frames(len));
    double hz = MidiToHz(note);
    // Two-operator FM with a non-integer ratio gives the glassy bell colour.
    double carrier = 0.0, modulator = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SampleRate;
        modulator += hz * 3.5 / SampleRate;
        // The index sets how strong the overtones are, so its decay takes the note from a bright
        // strike to a nearly plain sine.
        double index = 2.2 * ExpDecay(t, 0.35);
        carrier += hz / SampleRate;
        double v = std::sin(TwoPi * carrier + index * std::sin(TwoPi * modulator));
        out[i] = static_cast<float>(v * ExpDecay(t, 0.55) * std::min(1.0, t / 0.002) * 0.45);
    }
    return out;
}

}  // namespace soundgen
