#pragma once
// Small building blocks for the synthesiser: pitch helpers, a deterministic
// random source, band-limited oscillators, envelopes and filters.
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int SampleRate = 44100;
inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double TwoPi = 2.0 * Pi;

using Mono = std::vector<float>;

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline int Frames(double seconds) { return static_cast<int>(std::lround(seconds * SampleRate)); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// xorshift64*; every clip seeds its own so the output never changes between runs.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }     // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    float Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

private:
    uint64_t state_;
};

// PolyBLEP correction that removes most of the aliasing of naive saw and square waves.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class Wave { Sine, Saw, Square, Triangle, Pulse25 };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
    // One sample at the given frequency (Hz); the phase advances afterwards.
    double Tick(double hz) {
        double dt = hz / SampleRate;
        double t = phase_;
        double v = 0.0;
        switch (wave_) {
        case Wave::Sine: v = std::sin(TwoPi * t); break;
        case Wave::Saw: v = 2.0 * t - 1.0 - PolyBlep(t, dt); break;
        case Wave::Square:
        case Wave::Pulse25: {
            double width = wave_ == Wave::Square ? 0.5 : 0.25;
            v = t < width ? 1.0 : -1.0;
            v += PolyBlep(t, dt);
            double t2 = t + (1.0 - width);
            if (t2 >= 1.0) t2 -= 1.0;
            v -= PolyBlep(t2, dt);
            break;
        }
        case Wave::Triangle: v = 1.0 - 4.0 * std::fabs(t - 0.5); break;
        }
        phase_ += dt;
        phase_ -= std::floor(phase_);
        return v;
    }

private:
    Wave wave_;
    double phase_;
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    double Level(double t, double hold) const {
        if (t < 0) return 0.0;
        double held;
        if (t < attack) held = t / attack;
        else if (t < attack + decay) held = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else held = sustain;
        if (t <= hold) return held;
        double atRelease = Level(hold, hold);
        double r = (t - hold) / release;
        return r >= 1.0 ? 0.0 : atRelease * (1.0 - r) * (1.0 - r);
    }
    double Length(double hold) const { return hold + release; }
};

inline double ExpDecay(double t, double seconds) { return std::exp(-t / seconds); }

// Topology-preserving state-variable filter (stable under fast cutoff sweeps).
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Tick(double x, double cutoffHz, double q) {
        cutoffHz = std::fmin(std::fmax(cutoffHz, 10.0), SampleRate * 0.45);
        double g = std::tan(Pi * cutoffHz / SampleRate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }
    double Low(double x, double hz, double q = 0.707) { return Tick(x, hz, q).low; }
    double Band(double x, double hz, double q = 0.707) { return Tick(x, hz, q).band; }
    double High(double x, double hz, double q = 0.707) { return Tick(x, hz, q).high; }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Gentle saturation used on the buses.
inline double SoftClip(double x) { return std::tanh(x); }

}  // namespace soundgen
