/*
 * Synthesises the game's effects from oscillators, filtered noise and envelopes, and returns each
 * as a mono buffer at SampleRate. The helpers in the unnamed namespace render raw layers such as
 * glides, bell tones, noise bursts and crackle, and MixIn lays them over one another, growing the
 * buffer as needed. One-shot sounds then get their ends faded, while sustained loops are rendered
 * longer than their period so that MakeLoop can blend the surplus into the start. Normalise comes
 * last in every generator, because mixing, fading and looping all change the peak. Noise uses
 * fixed seeds, and oscillators and filters are local, so no state passes from one call to the
 * next.
 */
#include "tools/soundgen/Effects.h"

#include <algorithm>

namespace soundgen {

namespace {

double Seconds(size_t i) { return double(i) / SampleRate; }

// Short fade at both ends so no effect starts or stops with a step.
void EdgeFades(Mono& s, double inSeconds = 0.002, double outSeconds = 0.01) {
    // Both fades are capped at the clip's length, so a very short or empty clip is never indexed
    // out of range. A count of zero skips its loop, and with it the division by zero.
    int in = std::min<int>(Frames(inSeconds), s.size());
    int out = std::min<int>(Frames(outSeconds), s.size());
    // The first sample is multiplied by 0 and the ramp climbs towards 1. The default 0.002 s gives
    // 88 frames, so the last faded sample keeps 87/88 of its level.
    for (int i = 0; i < in; ++i) s[i] *= float(i) / in;
    for (int i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / out;
}

// A tone gliding exponentially from f0 to f1 with an exponential decay.
Mono Chirp(double f0, double f1, double length, Wave wave, double decay, double lowpass = 8000.0) {
    Mono out(Frames(length));
    Oscillator osc(wave);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // Equal times give equal pitch ratios, so the glide sounds even to the ear. From 880 to
        // 110 Hz the halfway pitch is about 311 Hz, not 495. Both frequencies must be above zero.
        double hz = f0 * std::pow(f1 / f0, t / length);
        // `decay` is the time in seconds to fall to 1/e and is independent of `length`. With 0.06
        // over 0.22 s about 2.6% of the level is left at the end, which is why callers still fade
        // the edges.
        out[i] = static_cast<float>(filter.Low(osc.Tick(hz), lowpass) * ExpDecay(t, decay));
    }
    return out;
}

// A bell-like blip at a MIDI note: sine plus a little octave and fifth.
Mono Blip(double note, double length, double decay, double attack = 0.003) {
    Mono out(Frames(length));
    double hz = MidiToHz(note);
    Oscillator a(Wave::Sine), b(Wave::Sine), c(Wave::Triangle);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // Each partial needs its own oscillator because the phase lives inside it. Three times the
        // pitch is an octave plus a fifth above the note.
        double v = a.Tick(hz) + 0.35 * b.Tick(hz * 2.0) + 0.15 * c.Tick(hz * 3.0);
        // The attack ramp also hides the triangle's start: at phase 0 it outputs -1, which would
        // click if the first sample were not multiplied by zero.
        out[i] = static_cast<float>(v * ExpDecay(t, decay) * std::min(1.0, t / attack));
    }
    return out;
}

// Adds a sound at a given time, which must not be negative. It overlays existing samples instead
// of replacing them, and an empty `into` works too, so a clip can be built from nothing.
void MixIn(Mono& into, const Mono& sound, double atSeconds, float gain) {
    int at = Frames(atSeconds);
    // The buffer grows with silence when the new sound runs past its end, so tails are kept and
    // the last one to finish sets the clip's length.
    if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

// Band-limited noise with an envelope callback.
template <typename Env>
Mono NoiseBurst(uint64_t seed, double length, double lowHz, double highHz, Env env) {
    Rng rng(seed);
    Mono out(Frames(length));
    Svf hp, lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // High-pass and low-pass in series leave the band between the two cutoffs. They must be
        // separate filters, since each carries its own state from sample to sample.
        double x = lp.Low(hp.High(rng.Bipolar(), lowHz), highHz);
        out[i] = static_cast<float>(x * env(t));
    }
    return out;
}

// Electric crackle: sparse random discharges of filtered noise over a mains buzz.
Mono Crackle(uint64_t seed, double length, double density, double buzzHz, float buzzGain) {
    Rng rng(seed);
    Mono out(Frames(length));
    Svf band, buzzFilter;
    Oscillator buzz(Wave::Saw);
    double spark = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        // `density` is the average number of discharges per second: 90 gives a chance of about
        // 0.002 per sample. A new discharge replaces the old level rather than adding to it, so
        // `spark` never exceeds 1.
        if (rng.Uniform() < density / SampleRate) spark = 0.6 + 0.4 * rng.Uniform();
        // Multiplying by 0.9985 at each sample halves the spark in about 460 samples, or 10 ms.
        spark *= 0.9985;
        // The spark level drives both loudness and filter centre, so a strong discharge starts
        // bright near 4500 Hz and sinks towards 2500 Hz as it dies.
        double n = band.Band(rng.Bipolar(), 2500.0 + 2000.0 * spark, 0.6) * spark * 2.5;
        double b = buzzFilter.Low(buzz.Tick(buzzHz), 1800.0) * buzzGain;
        out[i] = static_cast<float>(SoftClip(n + b));
    }
    return out;
}

}  // namespace

// `sound` must hold at least `length + fade` frames and `fade` must not exceed `length`, as
// neither is checked here.
Mono MakeLoop(const Mono& sound, int length, int fade) {
    Mono out(sound.begin(), sound.begin() + length);
    for (int i = 0; i < fade; ++i) {
        double w = double(i) / fade;
        // Sine and cosine weights keep the summed power constant, which suits unrelated material
        // such as noise. At i = 0 they are 0 and 1, so the loop opens on sound[length], the very
        // sample that follows its last one, sound[length - 1].
        double fadeIn = std::sin(w * Pi / 2), fadeOut = std::cos(w * Pi / 2);
        out[i] = static_cast<float>(sound[i] * fadeIn + sound[length + i] * fadeOut);
    }
    return out;
}

void Normalise(Mono& sound, float peakDb) {
    float peak = 0.0f;
    for (float s : sound) peak = std::max(peak, std::fabs(s));
    // A silent or empty clip is left as it is, since the gain below would divide by zero.
    if (peak <= 0.0f) return;
    // The gain works in both directions. A peak of 1.4 with a -3 dB target of 0.708 is scaled by
    // about 0.51, and a quiet clip is raised.
    float gain = DbToGain(peakDb) / peak;
    for (float& s : sound) s *= gain;
}

Mono EngineHum() {
    // 4 s loop; every partial completes whole cycles in 4 s (multiples of 0.25 Hz).
    const double length = 4.0;
    const int fade = Frames(0.25);
    // The extra `fade` frames are the continuation past the loop point that MakeLoop blends into
    // the start.
    Mono raw(Frames(length) + fade);
    Oscillator saw(Wave::Saw), sub(Wave::Sine), second(Wave::Square), whine(Wave::Sine), wobble(Wave::Sine);
    Svf body, turbine;
    Rng rng(11);
    for (size_t i = 0; i < raw.size(); ++i) {
        double w = wobble.Tick(0.5);  // slow, so the hum breathes
        // The wobble moves the cutoff between 440 and 600 Hz, and below it also moves the tone's
        // level between 0.7 and 1.0, so the hum gets brighter and louder together.
        double tone = body.Low(saw.Tick(90.0) + 0.4 * second.Tick(180.0), 520.0 + 80.0 * w, 1.2);
        double rumble = 0.55 * sub.Tick(45.0);
        double air = turbine.Band(rng.Bipolar(), 420.0, 1.5) * 0.5;
        double high = 0.05 * whine.Tick(1350.0);
        raw[i] = static_cast<float>(SoftClip(1.3 * (tone * (0.85 + 0.15 * w) + rumble + air + high)));
    }
    // The tones already line up after 4 s, but the noise in `air` never repeats, so the cross-fade
    // is still needed to hide its seam.
    Mono out = MakeLoop(raw, Frames(length), fade);
    Normalise(out, -3.0f);
    return out;
}

Mono BulletShot() {
    // The falling square glide is the longest of the three layers, so it fixes the clip at 0.22 s.
    // The noise crack and the low thump both start with it.
    Mono out = Chirp(1500.0, 220.0, 0.22, Wave::Square, 0.06, 5000.0);
    Mono crack = NoiseBurst(21, 0.08, 1500.0, 9000.0, [](double t) { return ExpDecay(t, 0.012); });
    MixIn(out, crack, 0.0, 0.8f);
    Mono thump = Chirp(160.0, 60.0, 0.12, Wave::Sine, 0.04);
    MixIn(out, thump, 0.0, 0.8f);
    // The fade-in is only 22 frames, enough to avoid a step while keeping the attack sharp.
    EdgeFades(out, 0.0005, 0.02);
    Normalise(out, -1.0f);
    return out;
}

Mono BulletHit(int variant) {
    // Metallic pings: inharmonic partials that differ per variant.
    static const double bases[4] = {1850.0, 1420.0, 2300.0, 1100.0};
    // `variant` must not be negative, as the remainder would then index before the array. It also
    // sets the noise seed and the ring time, from 0.045 s for 0 to 0.075 s for 3.
    double base = bases[variant % 4];
    const double length = 0.28;
    Mono out(Frames(length));
    Oscillator p1(Wave::Sine), p2(Wave::Sine), p3(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double v = p1.Tick(base) + 0.6 * p2.Tick(base * 1.47) + 0.4 * p3.Tick(base * 2.31);
        out[i] = static_cast<float>(v * ExpDecay(t, 0.045 + 0.01 * variant) * 0.5);
    }
    Mono impact = NoiseBurst(31 + variant, 0.06, 800.0, 7000.0, [](double t) { return ExpDecay(t, 0.008); });
    MixIn(out, impact, 0.0, 1.0f);
    EdgeFades(out, 0.0005, 0.02);
    Normalise(out, -2.0f);
    return out;
}

Mono PlasmaBeamOpen() {
    const double length = 0.7;
    Mono out(Frames(length));
    Oscillator a(Wave::Saw), b(Wave::Saw);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double x = t / length;
        // The pitch rises one octave, from 110 to 220 Hz, and so ends on the pitch that
        // PlasmaBeamLoop holds.
        double hz = 110.0 * std::pow(2.0, 1.0 * x);
        double v = a.Tick(hz) + b.Tick(hz * 1.01);
        // After a 50 ms attack the level stays full until 80% of the clip, then drops in a
        // straight line to half: at x = 0.9 it is 0.75. EdgeFades takes the remaining half to
        // zero.
        double env = std::min(1.0, t / 0.05) * (x < 0.8 ? 1.0 : (1.0 - x) / 0.2 * 0.5 + 0.5);
        // Squaring x keeps the filter dark at first and opens it late, from 300 to 3800 Hz.
        out[i] = static_cast<float>(filter.Low(v, 300.0 + 3500.0 * x * x, 4.0) * env * 0.5);
    }
    EdgeFades(out);
    Normalise(out, -2.0f);
    return out;
}

Mono PlasmaBeamLoop() {
    // Pitch 220 Hz with a 4 Hz filter wobble; both complete whole cycles in 2 s.
    const double length = 2.0;
    const int fade = Frames(0.1);
    Mono raw(Frames(length) + fade);
    Oscillator a(Wave::Saw), b(Wave::Saw), c(Wave::Square), lfo(Wave::Sine);
    Svf filter;
    for (size_t i = 0; i < raw.size(); ++i) {
        double w = lfo.Tick(4.0);
        // The two saws beat at 0.5 Hz, exactly one beat per 2 s loop. Any new detuning must also
        // be a multiple of 0.5 Hz to line up at the seam.
        double v = a.Tick(220.0) + b.Tick(220.5) + 0.5 * c.Tick(110.0);
        raw[i] = static_cast<float>(SoftClip(filter.Low(v, 1400.0 + 900.0 * w, 3.0) * 0.5));
    }
    Mono out = MakeLoop(raw, Frames(length), fade);
    Normalise(out, -3.0f);
    return out;
}

Mono PlasmaBeamClose() {
    const double length = 0.5;
    Mono out(Frames(length));
    Oscillator a(Wave::Saw), b(Wave::Saw);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double x = t / length;
        // Glides from the loop's 220 Hz down to 77 Hz, while the cutoff and level fall with it.
        double hz = 220.0 * std::pow(0.35, x);
        double v = a.Tick(hz) + b.Tick(hz * 1.01);
        out[i] = static_cast<float>(filter.Low(v, 2300.0 * (1.0 - x) + 150.0, 3.0) * (1.0 - x) * 0.5);
    }
    EdgeFades(out);
    Normalise(out, -3.0f);
    return out;
}

Mono LightningGunOpen() {
    const double length = 0.55;
    Mono out = Crackle(41, length, 90.0, 100.0, 0.25f);
    // The decay of 10 s leaves the chirp almost flat over its 0.55 s, so its shape comes from the
    // blend below.
    Mono rise = Chirp(300.0, 1800.0, length, Wave::Saw, 10.0, 3000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = Seconds(i) / length;
        // The chirp fades out as the crackle fades in, so the clip ends in pure crackle. Both
        // buffers come from the same `length`, which makes indexing `rise` by the size of `out`
        // valid.
        out[i] = static_cast<float>((out[i] * x + 0.25 * rise[i] * (1.0 - x)) * std::min(1.0, Seconds(i) / 0.01));
    }
    EdgeFades(out);
    Normalise(out, -2.0f);
    return out;
}

Mono LightningGunLoop() {
    const double length = 2.0;
    const int fade = Frames(0.1);
    // Crackle takes seconds, so the added 0.1 has to match the 0.1 in `fade`. Together they give
    // 92610 frames, which is 88200 for the loop plus 4410 for the cross-fade.
    Mono raw = Crackle(43, length + 0.1, 70.0, 100.0, 0.35f);
    Mono out = MakeLoop(raw, Frames(length), fade);
    Normalise(out, -3.0f);
    return out;
}

Mono LightningGunClose() {
    const double length = 0.45;
    Mono out = Crackle(47, length, 60.0, 100.0, 0.3f);
    Mono zap = Chirp(1600.0, 200.0, length, Wave::Saw, 0.12, 4000.0);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>((out[i] * 0.7 + 0.35 * zap[i]) * (1.0 - Seconds(i) / length));
    EdgeFades(out);
    Normalise(out, -3.0f);
    return out;
}

Mono GuidedMissileFlight() {
    // Rocket: a roaring noise band over a low rumble, looping every 2 s.
    const double length = 2.0;
    const int fade = Frames(0.2);
    Rng rng(51);
    Mono raw(Frames(length) + fade);
    Svf roar, rumble, hiss;
    Oscillator flutter(Wave::Sine);
    for (size_t i = 0; i < raw.size(); ++i) {
        // One noise sample per frame feeds all three filters, so roar, rumble and hiss are bands
        // of the same signal.
        double n = rng.Bipolar();
        // The flutter makes 12 whole cycles in 2 s. It moves the roar's centre between 750 and
        // 1050 Hz and the overall level between 0.8 and 1.0.
        double f = flutter.Tick(6.0);
        double v = roar.Band(n, 900.0 + 150.0 * f, 0.9) + 1.8 * rumble.Low(n, 140.0) + 0.2 * hiss.High(n, 5000.0);
        raw[i] = static_cast<float>(v * (0.9 + 0.1 * f));
    }
    Mono out = MakeLoop(raw, Frames(length), fade);
    Normalise(out, -3.0f);
    return out;
}

Mono BombDrop() {
    // A heavy clunk as the bomb is released, then two arming beeps.
    Mono out = Chirp(120.0, 40.0, 0.35, Wave::Sine, 0.12);
    Mono clank = NoiseBurst(61, 0.15, 300.0, 3000.0, [](double t) { return ExpDecay(t, 0.025); });
    MixIn(out, clank, 0.0, 0.6f);
    // The glide is over at 0.35 s, just where this first blip begins. A second follows at the same
    // pitch, and a third, five semitones higher, stretches the clip to 1.15 s.
    MixIn(out, Blip(88, 0.12, 0.05), 0.35, 0.35f);
    MixIn(out, Blip(88, 0.12, 0.05), 0.6, 0.35f);
    MixIn(out, Blip(93, 0.3, 0.09), 0.85, 0.4f);
    EdgeFades(out);
    Normalise(out, -1.5f);
    return out;
}

Mono ShieldHum() {
    // Shimmering energy field: a soft chord with slow beating; 3 s loop.
    const double length = 3.0;
    const int fade = Frames(0.3);
    Mono raw(Frames(length) + fade);
    const double partials[5] = {220.0, 330.0, 440.0, 554.0, 660.0};
    Oscillator osc[5] = {Oscillator(Wave::Sine), Oscillator(Wave::Sine), Oscillator(Wave::Sine),
                         Oscillator(Wave::Sine), Oscillator(Wave::Sine)};
    Oscillator beat(Wave::Sine), trem(Wave::Sine);
    Rng rng(71);
    Svf air;
    for (size_t i = 0; i < raw.size(); ++i) {
        double v = 0.0;
        double b = beat.Tick(1.0 / 3.0);
        // The middle partial stays put while the outer ones drift by up to 0.4% in opposite
        // directions. The drift averages out over its single 3 s cycle, so the phases come back
        // into line at the loop point. Higher partials are quieter, with weights from 1 down to
        // about 0.29.
        for (int k = 0; k < 5; ++k) v += osc[k].Tick(partials[k] * (1.0 + 0.002 * b * (k - 2))) / (1.0 + k * 0.6);
        double shimmer = air.Band(rng.Bipolar(), 6000.0, 2.0) * 0.15;
        raw[i] = static_cast<float>(v * (0.8 + 0.2 * trem.Tick(2.0)) * 0.4 + shimmer);
    }
    Mono out = MakeLoop(raw, Frames(length), fade);
    Normalise(out, -4.0f);
    return out;
}

Mono SparkCurtainLoop() {
    // A curtain of drifting sparks: a soft high sizzle with sparse bright
    // pops and a faint low electric hum under it; 3 s loop.
    const double length = 3.0;
    const int fade = Frames(0.3);
    Mono raw(Frames(length) + fade);
    Rng rng(91);
    Svf sizzle, popBand, hum;
    Oscillator mains(Wave::Saw), sway(Wave::Sine);
    double pop = 0.0, popHz = 4000.0;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Gives about 14 pops per second on average. Each draws its own level and pitch, and
        // `popHz` then holds until the next pop so that the ring keeps its colour while it dies.
        if (rng.Uniform() < 14.0 / SampleRate) {
            pop = 0.5 + 0.5 * rng.Uniform();
            popHz = 2500.0 + 4500.0 * rng.Uniform();
        }
        pop *= 0.9975;
        const double n = rng.Bipolar();
        const double w = sway.Tick(1.0 / 3.0);
        const double s = sizzle.Band(n, 7000.0 + 1500.0 * w, 1.2) * (0.35 + 0.1 * w);
        const double p = popBand.Band(n, popHz, 3.0) * pop * 2.2;
        const double h = hum.Low(mains.Tick(100.0), 500.0) * 0.06;
        raw[i] = static_cast<float>(SoftClip(s + p + h));
    }
    Mono out = MakeLoop(raw, Frames(length), fade);
    Normalise(out, -5.0f);
    return out;
}

Mono Explosion() {
    const double length = 2.4;
    Rng rng(81);
    Mono out(Frames(length));
    Svf lp, crackleBand;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = rng.Bipolar();
        double cutoff = 200.0 + 5000.0 * std::exp(-t / 0.12);
        double body = lp.Low(n, cutoff, 0.9) * ExpDecay(t, 0.55) * 1.8;
        // The phase is summed step by step because the frequency falls from 100 to 30 Hz.
        // Multiplying time by the current frequency would give a wrong pitch during the drop.
        phase += (30.0 + 70.0 * std::exp(-t / 0.1)) / SampleRate;
        double thump = std::sin(TwoPi * phase) * ExpDecay(t, 0.3) * 1.2;
        // About 176 single-sample impulses per second on average. On their own they are bare
        // clicks, and the band filter below turns each into a short ring.
        double crackle = (rng.Uniform() < 0.004 ? rng.Bipolar() * 3.0 : 0.0);
        crackle = crackleBand.Band(crackle, 2500.0, 1.0) * ExpDecay(t, 0.6);
        out[i] = static_cast<float>(SoftClip(body + thump + crackle) * std::min(1.0, t / 0.001));
    }
    EdgeFades(out, 0.0005, 0.3);
    Normalise(out, -3.0f);
    return out;
}

Mono PreRaceSwell() {
    // Fly-over atmosphere: a low drone that swells, a slow pulse like a distant
    // launch beacon, and a rising airy sweep.
    const double length = 12.0;
    Mono out(Frames(length));
    Oscillator d1(Wave::Saw), d2(Wave::Saw), d3(Wave::Sine), pulse(Wave::Sine);
    Svf drone, air;
    Rng rng(91);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double x = t / length;
        // Rises over the first 2 s and falls to zero over the last tenth, which is 1.2 s.
        double swell = std::min(1.0, t / 2.0) * (x < 0.9 ? 1.0 : (1.0 - x) / 0.1);
        double d = drone.Low(d1.Tick(55.0) + d2.Tick(82.6) + 0.5 * d3.Tick(110.0), 250.0 + 900.0 * x, 1.5);
        // The sine has a 3 s period and the 16th power narrows its crest to a short pulse, peaking
        // at 0.75, 3.75, 6.75 and 9.75 s. Negative halves must be clamped first, as an even power
        // would turn them into extra pulses.
        double beacon = pulse.Tick(440.0) * std::pow(std::max(0.0, std::sin(Pi * t / 1.5)), 16.0) * 0.25;
        double sweep = air.Band(rng.Bipolar(), 300.0 + 3000.0 * x * x, 3.0) * 0.4 * x;
        out[i] = static_cast<float>((d * 0.45 + beacon + sweep) * swell);
    }
    EdgeFades(out, 0.01, 0.05);
    Normalise(out, -2.0f);
    return out;
}

Mono Blink() {
    Mono out = Blip(84, 0.09, 0.03);
    MixIn(out, Blip(91, 0.12, 0.04), 0.08, 0.8f);
    EdgeFades(out);
    Normalise(out, -3.0f);
    return out;
}

Mono KnockoutEnemy() {
    // Power-down glide and a dull boom: a ship has been knocked out.
    Mono out = Chirp(880.0, 110.0, 0.9, Wave::Square, 0.5, 2500.0);
    // The glide is turned down before the mix so that the boom dominates. After MixIn the same
    // loop would lower both.
    for (float& s : out) s *= 0.4f;
    Mono boom = Chirp(90.0, 35.0, 0.8, Wave::Sine, 0.3);
    MixIn(out, boom, 0.55, 1.0f);
    Mono dust = NoiseBurst(101, 0.8, 100.0, 1200.0, [](double t) { return ExpDecay(t, 0.2); });
    MixIn(out, dust, 0.55, 0.6f);
    EdgeFades(out, 0.002, 0.1);
    Normalise(out, -1.5f);
    return out;
}

Mono NextButton() {
    Mono out = Blip(81, 0.07, 0.02, 0.001);
    // The second note enters before the first has ended, so the two merge into one gesture. It is
    // seven semitones higher here and seven lower in BackButton.
    MixIn(out, Blip(88, 0.1, 0.03, 0.001), 0.045, 0.9f);
    EdgeFades(out, 0.0005);
    Normalise(out, -4.0f);
    return out;
}

Mono BackButton() {
    Mono out = Blip(86, 0.07, 0.02, 0.001);
    MixIn(out, Blip(79, 0.1, 0.03, 0.001), 0.045, 0.9f);
    EdgeFades(out, 0.0005);
    Normalise(out, -4.0f);
    return out;
}

Mono GoToRace() {
    // Half a sine over the clip: the whoosh swells to its peak at 0.35 s and sinks back to zero.
    // The clamp keeps the sine from turning negative past 0.7 s.
    Mono out = NoiseBurst(111, 0.7, 300.0, 6000.0, [](double t) { return std::sin(Pi * std::min(1.0, t / 0.7)); });
    for (float& s : out) s *= 0.35f;
    MixIn(out, Blip(72, 0.5, 0.2), 0.05, 0.5f);
    MixIn(out, Blip(76, 0.5, 0.2), 0.12, 0.5f);
    MixIn(out, Blip(79, 0.5, 0.2), 0.19, 0.5f);
    MixIn(out, Blip(84, 0.7, 0.3), 0.26, 0.7f);
    EdgeFades(out, 0.002, 0.1);
    Normalise(out, -2.0f);
    return out;
}

Mono UpgradeButton() {
    Mono out;
    const int notes[4] = {76, 79, 84, 88};
    // `out` starts empty and grows with each note. The last begins at 0.18 s and lasts 0.25 s, for
    // 0.43 s in all, and the gain climbs from 0.6 to 0.9.
    for (int k = 0; k < 4; ++k) MixIn(out, Blip(notes[k], 0.25, 0.08), 0.06 * k, 0.6f + 0.1f * k);
    EdgeFades(out, 0.001, 0.05);
    Normalise(out, -3.0f);
    return out;
}

Mono BuyShip() {
    // Register-like "ka-ching": a mechanical click then a bright major chord.
    Mono out = NoiseBurst(121, 0.05, 2000.0, 9000.0, [](double t) { return ExpDecay(t, 0.006); });
    for (int n : {84, 88, 91, 96}) MixIn(out, Blip(n, 0.9, 0.3), 0.07, 0.4f);
    MixIn(out, NoiseBurst(123, 0.4, 6000.0, 14000.0, [](double t) { return ExpDecay(t, 0.1); }), 0.07, 0.25f);
    EdgeFades(out, 0.0005, 0.1);
    Normalise(out, -2.0f);
    return out;
}

Mono ClosePopUp() {
    Mono out = Chirp(900.0, 500.0, 0.12, Wave::Sine, 0.04);
    MixIn(out, NoiseBurst(131, 0.03, 1500.0, 6000.0, [](double t) { return ExpDecay(t, 0.004); }), 0.0, 0.3f);
    EdgeFades(out, 0.0005, 0.02);
    Normalise(out, -4.0f);
    return out;
}

Mono TakeItem() {
    Mono out = Blip(83, 0.2, 0.07);
    MixIn(out, Blip(90, 0.35, 0.12), 0.08, 0.9f);
    MixIn(out, NoiseBurst(141, 0.3, 7000.0, 14000.0, [](double t) { return ExpDecay(t, 0.08); }), 0.08, 0.15f);
    EdgeFades(out, 0.001, 0.05);
    Normalise(out, -2.5f);
    return out;
}

Mono TakeItemElectricity() {
    Mono out = Crackle(151, 0.5, 120.0, 120.0, 0.2f);
    // Crackle has no overall envelope, so the decay is applied here, before the blips go in with
    // decays of their own.
    for (size_t i = 0; i < out.size(); ++i) out[i] *= static_cast<float>(ExpDecay(Seconds(i), 0.15));
    MixIn(out, Blip(86, 0.3, 0.1), 0.05, 0.45f);
    MixIn(out, Blip(93, 0.3, 0.1), 0.12, 0.4f);
    EdgeFades(out, 0.001, 0.05);
    Normalise(out, -2.5f);
    return out;
}

Mono Wrong() {
    // Two low buzzes, the second lower: a refusal.
    Mono out;
    for (int k = 0; k < 2; ++k) {
        Mono buzz(Frames(0.16));
        Oscillator a(Wave::Square), b(Wave::Square);
        Svf lp;
        double hz = k == 0 ? 196.0 : 147.0;
        for (size_t i = 0; i < buzz.size(); ++i)
            buzz[i] = static_cast<float>(lp.Low(a.Tick(hz) + b.Tick(hz * 1.5), 1200.0) * 0.4);
        // Each buzz is faded separately because a 30 ms gap lies between them (0.16 s long, 0.19 s
        // apart). Fading only the finished clip would leave steps at the gap.
        EdgeFades(buzz, 0.003, 0.02);
        MixIn(out, buzz, 0.19 * k, 1.0f);
    }
    Normalise(out, -3.0f);
    return out;
}

Mono Boost() {
    const double length = 1.2;
    // The base of the power must stay at or above zero. It does, because every frame's time is
    // below `length`.
    Mono out = NoiseBurst(161, length, 200.0, 9000.0, [length](double t) {
        return std::min(1.0, t / 0.05) * std::pow(1.0 - t / length, 1.5);
    });
    Svf sweep;
    for (size_t i = 0; i < out.size(); ++i) {
        double x = Seconds(i) / length;
        // Filters the burst a second time in place, with a centre rising from 400 to 4400 Hz. This
        // must come before the chirp is mixed in, or the chirp would be swept as well.
        out[i] = static_cast<float>(sweep.Band(out[i], 400.0 + 4000.0 * x, 1.2) * 1.5);
    }
    Mono rise = Chirp(180.0, 720.0, 0.8, Wave::Saw, 0.5, 2500.0);
    MixIn(out, rise, 0.0, 0.3f);
    EdgeFades(out, 0.002, 0.05);
    Normalise(out, -1.5f);
    return out;
}

Mono ExtraHealth() {
    Mono out;
    const int notes[4] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) MixIn(out, Blip(notes[k], 0.5, 0.18, 0.01), 0.09 * k, 0.55f);
    MixIn(out, NoiseBurst(171, 0.6, 5000.0, 12000.0, [](double t) { return std::sin(Pi * std::min(1.0, t / 0.6)); }),
          0.1, 0.08f);
    EdgeFades(out, 0.002, 0.1);
    Normalise(out, -3.0f);
    return out;
}

Mono PlayerResult() {
    // A short fanfare: two pickups into a held major chord.
    Mono out;
    MixIn(out, Blip(67, 0.15, 0.06), 0.0, 0.5f);
    MixIn(out, Blip(72, 0.15, 0.06), 0.12, 0.5f);
    for (int n : {72, 76, 79, 84}) {
        Mono held(Frames(1.3));
        Oscillator a(Wave::Saw), b(Wave::Saw);
        Svf lp;
        double hz = MidiToHz(n);
        for (size_t i = 0; i < held.size(); ++i) {
            double t = Seconds(i);
            double env = std::min(1.0, t / 0.02) * ExpDecay(t, 0.6);
            // The second saw is 0.4% sharp, which gives a slow beat of about 2 Hz at note 72 and
            // thickens the chord.
            held[i] = static_cast<float>(lp.Low(a.Tick(hz) + b.Tick(hz * 1.004), 2500.0) * env * 0.25);
        }
        MixIn(out, held, 0.24, 1.0f);
    }
    EdgeFades(out, 0.002, 0.15);
    Normalise(out, -2.0f);
    return out;
}

Mono YellowStar() {
    Mono out = Blip(91, 0.6, 0.2, 0.001);
    MixIn(out, Blip(98, 0.5, 0.15, 0.001), 0.03, 0.5f);
    MixIn(out, NoiseBurst(181, 0.5, 8000.0, 16000.0, [](double t) { return ExpDecay(t, 0.12); }), 0.0, 0.2f);
    EdgeFades(out, 0.0005, 0.1);
    Normalise(out, -2.5f);
    return out;
}

Mono RewardAmount() {
    // One coin: two quick high pings.
    Mono out = Blip(93, 0.12, 0.04, 0.0005);
    MixIn(out, Blip(100, 0.3, 0.1, 0.0005), 0.06, 0.9f);
    EdgeFades(out, 0.0005, 0.05);
    Normalise(out, -3.0f);
    return out;
}

Mono TotalCoinsCounter() {
    // Coins pouring in, speeding up and rising, then a closing chime. It is played
    // from (length - duration), so any tail of it still ends with the chime.
    const double length = 3.0;
    // The closing chime starts at 2.9 s and lasts 0.6 s, so it ends inside these 3.6 s and MixIn
    // never has to grow the buffer.
    Mono out(Frames(length + 0.6));
    double t = 0.0;
    int k = 0;
    while (t < length - 0.2) {
        double x = t / length;
        // Notes may be fractional, so the pitch creeps up by as much as seven semitones while
        // every second coin sits five higher.
        double note = 88 + 7 * x + ((k % 2) ? 5 : 0);
        MixIn(out, Blip(note, 0.08, 0.025, 0.0005), t, 0.5f + 0.2f * static_cast<float>(x));
        // The gap shrinks from 0.11 s to about 0.045 s. It must stay positive for the loop to end,
        // and it does, as x stays below 1.
        t += 0.11 - 0.07 * x;
        ++k;
    }
    for (int n : {96, 100, 103}) MixIn(out, Blip(n, 0.6, 0.2, 0.001), length - 0.1, 0.35f);
    EdgeFades(out, 0.0005, 0.1);
    Normalise(out, -3.0f);
    return out;
}

Mono MissileWarningAlert() {
    // Two-tone alarm, 1 s loop: high beep, low beep.
    const double length = 1.0;
    Mono out(Frames(length), 0.0f);
    for (int k = 0; k < 2; ++k) {
        Mono beep(Frames(0.22));
        Oscillator a(Wave::Square), b(Wave::Sine);
        Svf lp;
        double hz = k == 0 ? 1318.5 : 987.8;
        for (size_t i = 0; i < beep.size(); ++i)
            beep[i] = static_cast<float>(lp.Low(0.5 * a.Tick(hz) + b.Tick(hz), 3500.0) * 0.5);
        EdgeFades(beep, 0.004, 0.02);
        MixIn(out, beep, 0.5 * k, 1.0f);
    }
    // Pins the clip to exactly one period. The beeps end at 0.72 s, so nothing is cut now, but a
    // longer beep would otherwise stretch the loop. The silent tail makes a cross-fade
    // unnecessary.
    out.resize(Frames(length));
    Normalise(out, -3.0f);
    return out;
}

Mono RewardPopUp() {
    // Sparkling reward: a rising arpeggio and a held bright chord with glitter.
    Mono out;
    const int notes[5] = {79, 84, 88, 91, 96};
    for (int k = 0; k < 5; ++k) MixIn(out, Blip(notes[k], 0.8, 0.3, 0.002), 0.06 * k, 0.45f);
    // The glitter ends at 1.05 s, just after the last note at 1.04 s, so it sets the clip's
    // length.
    MixIn(out, NoiseBurst(191, 1.0, 7000.0, 16000.0, [](double t) { return ExpDecay(t, 0.3) * 0.5; }), 0.05, 0.3f);
    EdgeFades(out, 0.002, 0.15);
    Normalise(out, -2.0f);
    return out;
}

}  // namespace soundgen
