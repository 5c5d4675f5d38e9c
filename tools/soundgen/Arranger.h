#pragma once
// Places notes on a beat grid and mixes a looping music track: a dry bus, a bus
// that ducks under the kick drum, and reverb and echo sends, all folded so the
// track repeats without a seam.
#include "tools/soundgen/Stereo.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

using Voice = std::function<Mono(double note, double hold)>;

// Parses "A3", "C#4", "Bb2" into a MIDI note number; -1 when it is not a note.
int ParseNote(const std::string& name);
// Parses a space-separated list of notes ("A3 C4 E4").
std::vector<int> ParseChord(const std::string& notes);

struct Sends {
    float reverb = 0.0f;
    float echo = 0.0f;
    bool ducked = false;
};

class Arranger {
public:
    Arranger(double bpm, int bars, int beatsPerBar = 4);

    double SecondsPerBeat() const { return 60.0 / bpm_; }
    int BeatsPerBar() const { return beatsPerBar_; }
    int Bars() const { return bars_; }
    int LoopFrames() const;
    int FrameAt(double beat) const;

    // Mixes `sound` in at `beat` (may be fractional).
    void Place(const Mono& sound, double beat, float gain, float pan, Sends sends = {});
    // A kick also drives the ducking of the ducked bus.
    void PlaceKick(const Mono& sound, double beat, float gain);
    // Plays `pattern` from `startBeat`, one token per `stepBeats`: a note name starts a
    // note, "." holds the previous one a step longer, "-" is a rest.
    void Melody(const std::string& pattern, double startBeat, double stepBeats, const Voice& voice, float gain,
                float pan, Sends sends);
    // Every note of the chord, held for `beats`.
    void Chord(const std::vector<int>& notes, double beat, double beats, const Voice& voice, float gain, Sends sends,
               float spread = 0.5f);

    // Final mix of one loop period, normalised to `peakDb`.
    Stereo Mix(float reverbRoom, float echoBeats, float echoFeedback, float duckDepth, float peakDb = -1.5f);

private:
    double bpm_;
    int bars_;
    int beatsPerBar_;
    Stereo dry_, ducked_, reverbSend_, echoSend_;
    std::vector<int> kickFrames_;
};

}  // namespace soundgen
