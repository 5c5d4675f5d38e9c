/*
 * Composes the music tracks in code. Each track function makes an Arranger with a tempo and a bar
 * count, then walks the bars, placing chords, arpeggios, bass and drums that depend on the bar
 * number. Melodies written as one string per bar are laid on top, and Mix comes last because it
 * turns what was placed into the returned Stereo. The helpers write into the Arranger they are
 * given and keep nothing themselves, while Progression supplies the harmony for a bar.
 */
#include "tools/soundgen/Music.h"

#include "tools/soundgen/Arranger.h"
#include "tools/soundgen/Instruments.h"

#include <string>
#include <vector>

namespace soundgen {

namespace {

// Chords and roots wrap separately, so four entries cover 24 bars by repeating six times. Neither
// list may be empty, since the modulo would divide by zero, and `bar` must not be negative,
// because it is converted to unsigned first.
struct Progression {
    std::vector<std::vector<int>> chords;  // one per bar, repeating
    std::vector<int> roots;                // bass note per bar
    const std::vector<int>& ChordAt(int bar) const { return chords[bar % chords.size()]; }
    int RootAt(int bar) const { return roots[bar % roots.size()]; }
};

// Entries are in bar order; keep both lists the same length, or the bass drifts away from the
// chords when they wrap.
Progression MakeProgression(std::initializer_list<const char*> chords, std::initializer_list<const char*> roots) {
    Progression p;
    for (const char* c : chords) p.chords.push_back(ParseChord(c));
    for (const char* r : roots) p.roots.push_back(ParseNote(r));
    return p;
}

// Rising-then-falling arpeggio over two octaves of the chord, one note per step.
void ArpBar(Arranger& a, const std::vector<int>& chord, int bar, double stepBeats, int octaveShift, const Voice& voice,
            float gain, Sends sends) {
    // A triad gives six tones, the second three an octave above the first, which is the range that
    // `order` covers.
    std::vector<int> tones;
    for (int o = 0; o < 2; ++o)
        for (int n : chord) tones.push_back(n + 12 * (o + octaveShift));
    static const int order[16] = {0, 1, 2, 3, 4, 5, 4, 3, 1, 2, 3, 4, 5, 3, 2, 1};
    // Adding 0.5 rounds to the nearest whole step, so an inexact division can't lose the last one.
    // Over four beats a step of 0.25 gives 16 notes, and 0.5 gives 8, which uses only the first
    // half of `order`.
    int steps = static_cast<int>(a.BeatsPerBar() / stepBeats + 0.5);
    for (int s = 0; s < steps; ++s) {
        // The second modulo keeps the index in range for chords with fewer than three notes; an
        // empty chord would divide by zero.
        int n = tones[order[s % 16] % tones.size()];
        float pan = (s % 2 == 0) ? -0.35f : 0.35f;
        float accent = (s % 4 == 0) ? 1.0f : 0.75f;
        // Notes sound for 80% of their step, which leaves a gap before the next one apart from the
        // release tail.
        a.Place(voice(n, stepBeats * a.SecondsPerBeat() * 0.8), bar * a.BeatsPerBar() + s * stepBeats, gain * accent,
                pan, sends);
    }
}

void HatsBar(Arranger& a, int bar, double stepBeats, bool offbeatOnly, float gain, uint64_t seed) {
    int steps = static_cast<int>(a.BeatsPerBar() / stepBeats + 0.5);
    for (int s = 0; s < steps; ++s) {
        double beat = bar * a.BeatsPerBar() + s * stepBeats;
        // The beat is tested within the bar, with a small margin for rounding. At half-beat steps
        // this picks 0.5, 1.5, 2.5 and 3.5; at quarter-beat steps three hits in four count as
        // offbeat.
        bool offbeat = std::fmod(s * stepBeats, 1.0) > 0.01;
        if (offbeatOnly && !offbeat) continue;
        float g = gain * (offbeat ? 1.0f : 0.6f);
        // Each hit gets its own noise seed: with seed 100, bar 2 and step 3 give 231. Seeds stay
        // distinct within a call pattern as long as a bar has no more than 64 steps.
        a.Place(HiHat(seed + bar * 64 + s, false), beat, g, 0.25f, {0.08f, 0.0f, false});
    }
}

// Binds the brightness so that the instrument fits the two-argument Voice. It is captured by value
// because the returned voice outlives this call.
Voice PadVoice(float brightness) {
    return [brightness](double n, double hold) { return Pad(n, hold, brightness); };
}
Voice PluckVoice(float brightness) {
    return [brightness](double n, double hold) { return Pluck(n, hold, brightness); };
}
Voice LeadVoice(float brightness) {
    return [brightness](double n, double hold) { return Lead(n, hold, brightness); };
}
Voice BellVoice() { return [](double n, double hold) { return Bell(n, hold); }; }

// Bar i of the list starts at bar firstBar + i. At the default half-beat step, eight tokens fill a
// four-beat bar, so a string with more or fewer no longer matches its bar.
void Phrases(Arranger& a, const std::vector<std::string>& bars, int firstBar, const Voice& voice, float gain,
             Sends sends, double stepBeats = 0.5) {
    for (size_t i = 0; i < bars.size(); ++i)
        a.Melody(bars[i], (firstBar + static_cast<int>(i)) * a.BeatsPerBar(), stepBeats, voice, gain, 0.05f, sends);
}

}  // namespace

// Builds up in layers: pad, arpeggio and bass from the first bar, kick and hats from bar 4, snare
// and bell melody from bar 8. The eight melody bars end exactly with the 16-bar loop.
Stereo MenuMusic() {
    Arranger a(92, 16);
    Progression p = MakeProgression({"A3 C4 E4", "F3 A3 C4", "G3 C4 E4", "G3 B3 D4", "A3 C4 E4", "F3 A3 C4",
                                     "G3 C4 E4", "G#3 B3 E4"},
                                    {"A1", "F1", "C2", "G1", "A1", "F1", "C2", "E2"});
    const Sends padSends{0.5f, 0.0f, false};
    for (int bar = 0; bar < a.Bars(); ++bar) {
        // The 4.0 assumes four beats per bar, while the helpers ask the Arranger; the two must
        // agree or the layers drift apart.
        double b0 = bar * 4.0;
        a.Chord(p.ChordAt(bar), b0, 4.0, PadVoice(0.5f), 0.55f, padSends);
        ArpBar(a, p.ChordAt(bar), bar, 0.5, 1, PluckVoice(0.45f), 0.16f, {0.3f, 0.45f, false});
        // The roots are written an octave lower than they sound here. Both bass notes share their
        // beats, 0 and 2.5, with the later kicks.
        a.Place(SubBass(p.RootAt(bar) + 12, 1.4 * a.SecondsPerBeat()), b0, 0.42f, 0.0f);
        a.Place(SubBass(p.RootAt(bar) + 12, 1.3 * a.SecondsPerBeat()), b0 + 2.5, 0.34f, 0.0f);
        if (bar >= 4) {
            a.PlaceKick(Kick(0.5f), b0, 0.45f);
            a.PlaceKick(Kick(0.5f), b0 + 2.5, 0.35f);
            HatsBar(a, bar, 0.5, true, 0.12f, 100);
        }
        if (bar >= 8) {
            // Adding the bar to a separate base for each beat gives every snare hit different
            // noise, so repeats don't sound copied.
            a.Place(Snare(200 + bar), b0 + 1, 0.22f, -0.1f, {0.35f, 0.0f, false});
            a.Place(Snare(300 + bar), b0 + 3, 0.22f, -0.1f, {0.35f, 0.0f, false});
        }
    }
    Phrases(a,
            {"E5 . D5 C5 . . A4 .", "A4 . C5 . F5 . E5 .", "E5 . . . G5 . E5 D5", "D5 . . . B4 . . -",
             "C5 . E5 . A5 . G5 E5", "F5 . . . C5 . . -", "E5 . G5 . C6 . B5 G5", "G#5 . . . . . - -"},
            8, BellVoice(), 0.34f, {0.45f, 0.35f, false});
    return a.Mix(0.75f, 0.75f, 0.35f, 0.0f);
}

Stereo LevelMusicOne() {
    Arranger a(124, 24);
    Progression p = MakeProgression({"E3 G3 B3", "E3 G3 C4", "D3 G3 B3", "D3 F#3 A3"}, {"E2", "C2", "G1", "D2"});
    for (int bar = 0; bar < a.Bars(); ++bar) {
        double b0 = bar * 4.0;
        // Bars count from 0: the intro is bars 0 to 3, the breakdown 12 to 15, and the full beat
        // plays in 4 to 11 and 16 to 23.
        bool intro = bar < 4, breakdown = bar >= 12 && bar < 16;
        a.Chord(p.ChordAt(bar), b0, 4.0, PadVoice(breakdown ? 0.9f : 0.6f), breakdown ? 0.5f : 0.34f,
                {0.45f, 0.0f, true});
        ArpBar(a, p.ChordAt(bar), bar, 0.25, 1, PluckVoice(intro ? 0.5f : 0.8f), 0.15f, {0.2f, 0.3f, true});
        HatsBar(a, bar, 0.5, !intro, intro ? 0.1f : 0.16f, 1000);
        // Drums and bass come after this line, so they drop out in the intro and breakdown.
        // Anything that must play throughout belongs above it.
        if (intro || breakdown) continue;
        for (int beat = 0; beat < 4; ++beat) a.PlaceKick(Kick(1.0f), b0 + beat, 0.8f);
        a.Place(Clap(2000 + bar), b0 + 1, 0.34f, 0.0f, {0.3f, 0.0f, false});
        a.Place(Clap(2100 + bar), b0 + 3, 0.34f, 0.0f, {0.3f, 0.0f, false});
        int root = p.RootAt(bar);
        // The half-beat offset puts each bass note between two kicks, and the last of the four
        // jumps up an octave.
        for (int e = 0; e < 4; ++e) {
            int note = root + ((e == 3) ? 12 : 0);
            a.Place(Bass(note, 0.4 * a.SecondsPerBeat(), 0.9f), b0 + e + 0.5, 0.42f, 0.0f, {0.0f, 0.0f, true});
        }
        if (bar >= 16) a.Place(HiHat(3000 + bar, true), b0 + 3.5, 0.1f, -0.3f, {0.1f, 0.0f, false});
        if (bar == 16) a.Place(Crash(77), b0, 0.25f, 0.2f, {0.3f, 0.0f, false});
    }
    const std::vector<std::string> theme{"B4 . E5 . G5 . F#5 E5", "G5 . . . E5 . C5 .",  "D5 . G5 . B5 . A5 G5",
                                         "F#5 . . . A5 . F#5 D5", "E5 . G5 . B5 . C6 B5", "G5 . . . E5 . G5 .",
                                         "B5 . A5 G5 D5 . G5 .",  "F#5 . . . . . - -"};
    // The first half of the theme is previewed softly over the breakdown, then the whole theme
    // enters with the drums at bar 16. The braces build a new vector from the iterator pair.
    Phrases(a, {theme.begin(), theme.begin() + 4}, 12, LeadVoice(0.6f), 0.3f, {0.35f, 0.3f, false});
    Phrases(a, theme, 16, LeadVoice(0.9f), 0.32f, {0.3f, 0.25f, false});
    return a.Mix(0.6f, 0.75f, 0.3f, 0.45f);
}

Stereo LevelMusicTwo() {
    Arranger a(136, 24);
    Progression p = MakeProgression({"D3 F3 A3", "D3 F3 Bb3", "C3 F3 A3", "C3 E3 G3", "D3 F3 A3", "D3 F3 Bb3",
                                     "C3 E3 G3", "C#3 E3 A3"},
                                    {"D2", "Bb1", "F1", "C2", "D2", "Bb1", "C2", "A1"});
    for (int bar = 0; bar < a.Bars(); ++bar) {
        double b0 = bar * 4.0;
        bool intro = bar < 4, breakdown = bar >= 12 && bar < 16;
        a.Chord(p.ChordAt(bar), b0, 4.0, PadVoice(0.7f), breakdown ? 0.45f : 0.3f, {0.4f, 0.0f, true});
        HatsBar(a, bar, 0.25, false, intro ? 0.07f : 0.12f, 5000);
        int root = p.RootAt(bar);
        // Sixteenth-note bass line with octave pops.
        if (!breakdown) {
            // Values are semitones above the root and -1 is a rest: 12 is the octave and 7 the
            // fifth. Rests must be tested before the root is added, since the sum would be a valid
            // note.
            static const int pattern[16] = {0, -1, 12, 0, -1, 0, 12, -1, 0, -1, 12, 0, 7, -1, 12, 0};
            for (int s = 0; s < 16; ++s) {
                if (pattern[s] < 0) continue;
                a.Place(Bass(root + pattern[s], 0.2 * a.SecondsPerBeat(), intro ? 0.5f : 1.0f), b0 + s * 0.25,
                        intro ? 0.28f : 0.36f, 0.0f, {0.0f, 0.0f, true});
            }
        } else {
            // The arpeggio stands in for the bass line, which is silent during the breakdown.
            ArpBar(a, p.ChordAt(bar), bar, 0.25, 1, PluckVoice(0.7f), 0.15f, {0.3f, 0.4f, false});
        }
        if (intro || breakdown) continue;
        for (double k : {0.0, 1.5, 2.5}) a.PlaceKick(Kick(1.0f), b0 + k, 0.78f);
        a.Place(Snare(6000 + bar), b0 + 1, 0.42f, 0.05f, {0.25f, 0.0f, false});
        a.Place(Snare(6100 + bar), b0 + 3, 0.42f, 0.05f, {0.25f, 0.0f, false});
        // An extra snare leads out of each fourth bar. Bars 3 and 15 have already been skipped, so
        // it falls in bars 7, 11, 19 and 23.
        if (bar % 4 == 3) a.Place(Snare(6200 + bar), b0 + 3.75, 0.22f, 0.05f, {0.25f, 0.0f, false});
        // The crash marks the bars where the drums come in after the intro and after the
        // breakdown.
        if (bar == 4 || bar == 16) a.Place(Crash(91), b0, 0.25f, -0.2f, {0.3f, 0.0f, false});
    }
    const std::vector<std::string> theme{"A4 . D5 . F5 . E5 D5", "F5 . . . D5 . Bb4 .", "C5 . F5 . A5 . G5 F5",
                                         "E5 . . . G5 . . .",    "A5 . F5 . D5 . F5 A5", "Bb5 . . . A5 . F5 .",
                                         "G5 . E5 . C5 . E5 G5", "A5 . . . E5 . C#5 ."};
    // This first pass covers bars 8 to 15, so its second half plays over the breakdown; the repeat
    // then fills bars 16 to 23.
    Phrases(a, theme, 8, LeadVoice(0.8f), 0.3f, {0.25f, 0.3f, false});
    Phrases(a, theme, 16, LeadVoice(1.0f), 0.32f, {0.25f, 0.3f, false});
    return a.Mix(0.55f, 0.75f, 0.3f, 0.4f);
}

Stereo LevelMusicThree() {
    Arranger a(118, 24);
    Progression p = MakeProgression({"D3 F#3 A3", "C#3 E3 A3", "B2 E3 G#3", "C#3 F#3 A3"}, {"D2", "A1", "E2", "F#1"});
    for (int bar = 0; bar < a.Bars(); ++bar) {
        double b0 = bar * 4.0;
        bool intro = bar < 4, breakdown = bar >= 12 && bar < 16;
        a.Chord(p.ChordAt(bar), b0, 4.0, PadVoice(0.8f), breakdown ? 0.55f : 0.38f, {0.55f, 0.0f, true});
        ArpBar(a, p.ChordAt(bar), bar, 0.25, 1, PluckVoice(0.65f), intro ? 0.12f : 0.15f, {0.3f, 0.4f, true});
        // The bass sits above the `continue`, so unlike the drums it carries on through the intro
        // and breakdown. The first note is held for 1.8 beats and is released before the second
        // starts at 2.5.
        a.Place(SubBass(p.RootAt(bar), 1.8 * a.SecondsPerBeat()), b0, breakdown ? 0.3f : 0.45f, 0.0f,
                {0.0f, 0.0f, true});
        a.Place(SubBass(p.RootAt(bar) + 12, 0.9 * a.SecondsPerBeat()), b0 + 2.5, 0.32f, 0.0f, {0.0f, 0.0f, true});
        if (intro || breakdown) continue;
        a.PlaceKick(Kick(0.9f), b0, 0.8f);
        a.PlaceKick(Kick(0.9f), b0 + 2.5, 0.65f);
        // A single snare in the middle of the bar, instead of two, makes the beat feel half as
        // fast.
        a.Place(Snare(7000 + bar), b0 + 2, 0.45f, 0.0f, {0.45f, 0.0f, false});
        HatsBar(a, bar, 0.5, false, 0.13f, 7100);
        if (bar == 4 || bar == 16) a.Place(Crash(55), b0, 0.28f, 0.2f, {0.4f, 0.0f, false});
    }
    const std::vector<std::string> theme{"F#5 . . . A5 . F#5 E5", "E5 . . . C#5 . . .",  "B4 . E5 . G#5 . B5 .",
                                         "A5 . . . G#5 F#5 . .", "F#5 . A5 . D6 . C#6 A5", "C#6 . . . B5 . A5 .",
                                         "G#5 . . . E5 . B5 .",  "A5 . . . . . - -"};
    // Bells introduce the first four theme bars in the breakdown, and the lead takes over for the
    // full theme at bar 16.
    Phrases(a, {theme.begin(), theme.begin() + 4}, 12, BellVoice(), 0.36f, {0.45f, 0.4f, false});
    Phrases(a, theme, 16, LeadVoice(0.7f), 0.3f, {0.35f, 0.3f, false});
    return a.Mix(0.8f, 0.75f, 0.35f, 0.35f);
}

// Starts full and thins out: drums and melody both stop after bar 7, leaving pad, arpeggio and
// bass for the last four bars before the loop returns to the start.
Stereo LevelOverMusic() {
    Arranger a(96, 12);
    Progression p = MakeProgression({"E3 G3 C4", "D3 G3 B3", "E3 A3 C4", "F3 A3 C4"}, {"C2", "G1", "A1", "F1"});
    for (int bar = 0; bar < a.Bars(); ++bar) {
        double b0 = bar * 4.0;
        a.Chord(p.ChordAt(bar), b0, 4.0, PadVoice(0.7f), 0.5f, {0.55f, 0.0f, false});
        ArpBar(a, p.ChordAt(bar), bar, 0.5, 1, PluckVoice(0.5f), 0.13f, {0.35f, 0.4f, false});
        a.Place(SubBass(p.RootAt(bar) + 12, 1.8 * a.SecondsPerBeat()), b0, 0.42f, 0.0f);
        a.Place(SubBass(p.RootAt(bar) + 12, 1.2 * a.SecondsPerBeat()), b0 + 2.5, 0.3f, 0.0f);
        if (bar < 8) {
            a.PlaceKick(Kick(0.6f), b0, 0.5f);
            a.PlaceKick(Kick(0.6f), b0 + 2, 0.4f);
            a.Place(Snare(8000 + bar), b0 + 1, 0.2f, 0.0f, {0.4f, 0.0f, false});
            a.Place(Snare(8100 + bar), b0 + 3, 0.2f, 0.0f, {0.4f, 0.0f, false});
            HatsBar(a, bar, 0.5, true, 0.1f, 8200);
        }
    }
    Phrases(a,
            {"E5 . G5 . C6 . . .", "B5 . . . D6 . B5 .", "C6 . . . A5 . E5 .", "F5 . A5 . C6 . . -",
             "G5 . E5 . G5 . C6 .", "D6 . . . B5 . G5 .", "A5 . C6 . E6 . . .", "C6 . . . . . - -"},
            0, BellVoice(), 0.32f, {0.45f, 0.35f, false});
    return a.Mix(0.75f, 0.75f, 0.3f, 0.0f);
}

}  // namespace soundgen
