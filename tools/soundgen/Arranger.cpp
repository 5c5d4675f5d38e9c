/*
 * Turns note names into sounds on a beat grid, then mixes them into one loop period. Placement
 * calls accumulate audio in four buses and record kick positions; Mix folds the buses, applies
 * ducking and effects, and sets the final level. Mix folds the buses in place, so all placement
 * belongs before it.
 */
#include "tools/soundgen/Arranger.h"

#include "tools/soundgen/Reverb.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace soundgen {

int ParseNote(const std::string& name) {
    if (name.size() < 2) return -1;
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = base[letter - 'A'];
    size_t pos = 1;
    if (name[pos] == '#') { ++semitone; ++pos; }
    else if (name[pos] == 'b') { --semitone; ++pos; }
    if (pos >= name.size() || !std::isdigit(static_cast<unsigned char>(name[pos]))) return -1;
    int octave = name[pos] - '0';
    // Octave 4 starts at 60, so "A3" gives 12 * 4 + 9 = 57 and "Cb4" gives 59. The lowest valid
    // result is 11 ("Cb0"), so -1 cannot be mistaken for a note.
    return 12 * (octave + 1) + semitone;
}

std::vector<int> ParseChord(const std::string& notes) {
    std::vector<int> out;
    std::istringstream in(notes);
    std::string token;
    while (in >> token) {
        int n = ParseNote(token);
        // Tokens that are not notes are dropped, so the result can be shorter than the list, or
        // empty.
        if (n >= 0) out.push_back(n);
    }
    return out;
}

Arranger::Arranger(double bpm, int bars, int beatsPerBar) : bpm_(bpm), bars_(bars), beatsPerBar_(beatsPerBar) {}

int Arranger::LoopFrames() const { return FrameAt(bars_ * beatsPerBar_); }

// Positions are rounded from the absolute beat, so rounding errors do not add up. At 120 bpm, beat
// 3 is frame 66150.
int Arranger::FrameAt(double beat) const { return static_cast<int>(std::lround(beat * SecondsPerBeat() * SampleRate)); }

void Arranger::Place(const Mono& sound, double beat, float gain, float pan, Sends sends) {
    int at = FrameAt(beat);
    (sends.ducked ? ducked_ : dry_).Add(sound, at, gain, pan);
    // Sends are extra copies on top of the direct sound, and ducking does not touch them.
    if (sends.reverb > 0) reverbSend_.Add(sound, at, gain * sends.reverb, pan);
    if (sends.echo > 0) echoSend_.Add(sound, at, gain * sends.echo, pan);
}

void Arranger::PlaceKick(const Mono& sound, double beat, float gain) {
    Place(sound, beat, gain, 0.0f, {0.05f, 0.0f, false});
    // A kick on the loop's end wraps to frame 0; max keeps the modulo from dividing by zero when
    // the loop is empty.
    kickFrames_.push_back(FrameAt(beat) % std::max(1, LoopFrames()));
}

void Arranger::Melody(const std::string& pattern, double startBeat, double stepBeats, const Voice& voice, float gain,
                      float pan, Sends sends) {
    std::istringstream in(pattern);
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token) tokens.push_back(token);
    for (size_t i = 0; i < tokens.size(); ++i) {
        int note = ParseNote(tokens[i]);
        // Rests and dots fail to parse and are skipped here; dots were already counted by the note
        // before them.
        if (note < 0) continue;
        size_t steps = 1;
        while (i + steps < tokens.size() && tokens[i + steps] == ".") ++steps;
        // With half-beat steps at 120 bpm, "C4 ." holds for 2 * 0.5 * 0.5 * 0.92 = 0.46 s, leaving
        // a small gap before the next note.
        double hold = steps * stepBeats * SecondsPerBeat() * 0.92;
        Place(voice(note, hold), startBeat + i * stepBeats, gain, pan, sends);
    }
}

void Arranger::Chord(const std::vector<int>& notes, double beat, double beats, const Voice& voice, float gain,
                     Sends sends, float spread) {
    for (size_t i = 0; i < notes.size(); ++i) {
        // Three notes at spread 0.5 land at -0.5, 0 and 0.5. A single note is centred, which also
        // avoids dividing by zero.
        float pan = notes.size() > 1 ? spread * (2.0f * i / (notes.size() - 1) - 1.0f) : 0.0f;
        Place(voice(notes[i], beats * SecondsPerBeat()), beat, gain / std::sqrt(float(notes.size())), pan, sends);
    }
}

Stereo Arranger::Mix(float reverbRoom, float echoBeats, float echoFeedback, float duckDepth, float peakDb) {
    const int length = LoopFrames();
    for (Stereo* bus : {&dry_, &ducked_, &reverbSend_, &echoSend_}) bus->FoldLoop(length);

    // Side-chain: the ducked bus dips after every kick and recovers over ~180 ms;
    // the curve is computed around the loop so it is periodic too.
    Mono duck(length, 1.0f);
    if (!kickFrames_.empty() && duckDepth > 0) {
        std::vector<int> kicks = kickFrames_;
        // PlaceKick appends in call order, but upper_bound needs sorted frames.
        std::sort(kicks.begin(), kicks.end());
        for (int i = 0; i < length; ++i) {
            auto it = std::upper_bound(kicks.begin(), kicks.end(), i);
            // Before the first kick, the last kick of the previous period counts. With length 1000
            // and kicks at 100 and 600, frame 50 uses 600 - 1000 = -400, so 450 frames have
            // passed.
            int last = it == kicks.begin() ? kicks.back() - length : *(it - 1);
            double since = double(i - last) / SampleRate;
            duck[i] = static_cast<float>(1.0 - duckDepth * std::exp(-since / 0.09));
        }
    }

    Stereo mix(length);
    Reverb reverb(reverbRoom, 0.45f);
    Stereo wet = reverb.Process(reverbSend_, true);
    Stereo echo = PingPongDelay(echoSend_, FrameAt(echoBeats), echoFeedback, true);
    for (int i = 0; i < length; ++i) {
        mix.left[i] = dry_.left[i] + ducked_.left[i] * duck[i] + wet.left[i] + 0.6f * echo.left[i];
        mix.right[i] = dry_.right[i] + ducked_.right[i] * duck[i] + wet.right[i] + 0.6f * echo.right[i];
    }
    // Gentle bus saturation, then normalise.
    float peak = mix.Peak();
    // Bringing the peak to 1.2 first gives the same saturation however many sounds were summed.
    // SoftClip then changes the peak, so it is measured again below.
    if (peak > 0) mix.Scale(1.2f / peak);
    for (int i = 0; i < length; ++i) {
        mix.left[i] = static_cast<float>(SoftClip(mix.left[i]));
        mix.right[i] = static_cast<float>(SoftClip(mix.right[i]));
    }
    peak = mix.Peak();
    if (peak > 0) mix.Scale(DbToGain(peakDb) / peak);
    return mix;
}

}  // namespace soundgen
