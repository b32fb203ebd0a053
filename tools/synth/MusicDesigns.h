/*
 * Composes two looping songs and renders them on request by id. FindMusicDesign looks the id up in
 * a static list, and RenderMusic calls the design's Compose and hands the resulting Song to
 * RenderSong. A Compose function first sets tempo, loop length, effects and peak, then turns a
 * chord list and written-out phrases into tracks of notes whose Play lambdas call the instruments
 * in Voices.h. Tempo and loop length must come first, because the bubble track reads both while it
 * scatters its notes. A bar is four beats throughout, and pitches stay MIDI note numbers until the
 * sequencer converts them to Hz.
 */
#pragma once
// The game's music: calm underwater loops, one design per music id.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Buffer.h"
#include "Dsp.h"
#include "Effects.h"
#include "Sequencer.h"
#include "Voices.h"

namespace tw::synth {

// Compose is a plain function pointer, so listing the designs builds no song; the work starts when
// RenderMusic calls it.
struct MusicDesign {
    int Id;
    const char* Intent;
    Song (*Compose)();
};

namespace music {

// One chord fills one bar. MalletTrack picks from Voices by position, so their order, low to high
// in both songs, shapes its figure, and the list must not be empty.
struct Chord {
    double Root;                 // bass note
    std::vector<double> Voices;  // pad voicing
};

// Bar counts from zero and Beat from the start of that bar, so {3, 3.5, 1, 86} begins at beat 4 *
// 3 + 3.5 = 15.5 of the loop.
struct Phrase {
    int Bar;
    double Beat;
    double Beats;
    double Midi;
};

// A slow wash of sea noise whose swell repeats a whole number of times per loop.
inline Buffer SeaWash(std::int64_t loopFrames, std::uint64_t seed, int swells) {
    Buffer b(loopFrames);
    Rng rng(seed);
    for (std::int64_t i = 0; i < loopFrames; ++i) {
        // Left and right take turns drawing from one generator, which gives the channels different
        // noise and so a wide image.
        b.L(i) = static_cast<float>(rng.Noise());
        b.R(i) = static_cast<float>(rng.Noise());
    }
    // Filtering in the loop's steady state keeps the wash seamless across the loop point.
    ProcessCircular(b, [](Buffer& x) {
        Biquad l1, l2, r1, r2;
        l1.LowPass(420.0, 0.7);
        l2.LowPass(420.0, 0.7);
        r1.LowPass(460.0, 0.7);
        r2.LowPass(460.0, 0.7);
        for (std::int64_t i = 0; i < x.Frames(); ++i) {
            x.L(i) = static_cast<float>(l2.Process(l1.Process(x.L(i))));
            x.R(i) = static_cast<float>(r2.Process(r1.Process(x.R(i))));
        }
    });
    for (std::int64_t i = 0; i < loopFrames; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(loopFrames);
        // The gain runs between 0.10 and 1.00, so the wash thins out without stopping. A
        // fractional swell count would leave a step in level at the loop point, hence the int
        // parameter.
        const double swell = 0.55 + 0.45 * std::sin(kTwoPi * swells * u);
        b.L(i) = static_cast<float>(b.L(i) * swell);
        b.R(i) = static_cast<float>(b.R(i) * swell);
    }
    return b;
}

// Bubble clusters scattered over the loop, at random but the same every build.
inline std::vector<Note> BubbleNotes(const Song& song, std::uint64_t seed, double every) {
    std::vector<Note> notes;
    Rng rng(seed);
    // Times are worked out in seconds and divided by the beat length when stored. RenderTrack
    // multiplies them back, so bubble lengths and spacing do not follow the tempo.
    const double loopSeconds = song.LoopBeats * song.SecondsPerBeat();
    double t = rng.Range(0.3, every);
    // Only the first bubble of a cluster has to start inside the loop. Later ones may pass the
    // end, and RenderTrack folds them onto the start.
    while (t < loopSeconds) {
        const int count = rng.Int(1, 4);
        double at = t;
        const double pan = rng.Range(-0.8, 0.8);
        for (int k = 0; k < count; ++k) {
            Note n;
            n.Beat = at / song.SecondsPerBeat();
            n.Beats = rng.Range(0.03, 0.07) / song.SecondsPerBeat();
            n.Midi = HzToMidi(rng.Range(380.0, 1150.0));
            n.Velocity = rng.Range(0.5, 1.0);
            n.Pan = std::clamp(pan + rng.Range(-0.2, 0.2), -1.0, 1.0);
            notes.push_back(n);
            at += rng.Range(0.05, 0.16);
        }
        // The next cluster starts 0.5 to 1.5 times `every` later, so 1.2 to 3.6 s for 2.4. Nothing
        // else advances t, so `every` must be above zero.
        t += rng.Range(every * 0.5, every * 1.5);
    }
    return notes;
}

inline Track PadTrack(const std::vector<Chord>& chords, double cutoff) {
    Track t;
    t.Name = "pad";
    t.Gain = 1.0;
    t.ReverbSend = 0.55;
    // The cutoff is captured by value because the lambda runs during rendering, long after this
    // function has returned.
    t.Play = [cutoff](Buffer& out, double start, double hz, double held, double vel, double pan) {
        Pad(out, start, hz, held, 0.09 * vel, pan, cutoff);
    };
    for (std::size_t bar = 0; bar < chords.size(); ++bar)
        for (std::size_t v = 0; v < chords[bar].Voices.size(); ++v) {
            // Voices alternate left and right and spread wider as they go up: a four-note chord
            // lands at about -0.23, 0.28, -0.34 and 0.39.
            const double pan = (v % 2 ? 0.45 : -0.45) * (0.5 + 0.5 * static_cast<double>(v) / 4.0);
            // Held for the full four beats, each chord is still releasing while the next one fades
            // in, which hides the bar lines.
            t.Notes.push_back({4.0 * static_cast<double>(bar), 4.0, chords[bar].Voices[v], 1.0, pan});
        }
    return t;
}

inline Track BassTrack(const std::vector<Chord>& chords) {
    Track t;
    t.Name = "bass";
    t.ReverbSend = 0.1;
    // Bass takes no pan and plays centred, so the pan argument is left unnamed.
    t.Play = [](Buffer& out, double start, double hz, double held, double vel, double) {
        Bass(out, start, hz, held, 0.14 * vel);
    };
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double b = 4.0 * static_cast<double>(bar);
        t.Notes.push_back({b, 2.6, chords[bar].Root, 1.0, 0.0});
        // A softer fifth, seven semitones above the root, leads into the next bar: root 41 is
        // followed by 48 on beat 3, after a short gap from beat 2.6.
        t.Notes.push_back({b + 3.0, 0.8, chords[bar].Root + 7.0, 0.45, 0.0});
    }
    return t;
}

// Mallet figure on the chord tones an octave up: gentle motion under the tune.
inline Track MalletTrack(const std::vector<Chord>& chords, double gain) {
    Track t;
    t.Name = "mallet";
    t.Gain = gain;
    t.EchoSend = 0.25;
    t.ReverbSend = 0.4;
    t.Play = [](Buffer& out, double start, double hz, double, double vel, double pan) {
        Mallet(out, start, hz, 0.12 * vel, pan, 0.45);
    };
    struct Hit {
        double Beat;
        std::size_t Voice;
        double Vel;
    };
    // Voice is an index into the chord's voicing, not a pitch, so one pattern fits all the chords.
    const Hit pattern[] = {{0.0, 0, 0.9}, {1.5, 2, 0.6}, {2.0, 1, 0.75}, {3.0, 3, 0.6}, {3.5, 2, 0.5}};
    for (std::size_t bar = 0; bar < chords.size(); ++bar)
        for (const auto& h : pattern) {
            const auto& v = chords[bar].Voices;
            // The modulo lets a chord with fewer than four voices wrap round: with three, index 3
            // plays voice 0. For voicing 53, 57, 60, 64 the bar plays 65, 72, 69, 76, 72.
            const double midi = v[h.Voice % v.size()] + 12.0;
            // Mallet ignores the held length, so the 0.5 beats only count when RenderTrack sizes
            // its buffer.
            t.Notes.push_back({4.0 * static_cast<double>(bar) + h.Beat, 0.5, midi, h.Vel, h.Voice % 2 ? 0.35 : -0.35});
        }
    return t;
}

inline std::vector<Note> PhraseNotes(const std::vector<Phrase>& phrases, double pan) {
    std::vector<Note> notes;
    for (const auto& p : phrases) notes.push_back({4.0 * p.Bar + p.Beat, p.Beats, p.Midi, 1.0, pan});
    return notes;
}

// The song is read for its tempo and loop length alone, so both must be final before this call.
// The note's held time becomes the bubble's length.
inline Track BubbleTrack(const Song& song, std::uint64_t seed, double every) {
    Track t;
    t.Name = "bubbles";
    t.ReverbSend = 0.6;
    t.Play = [](Buffer& out, double start, double hz, double held, double vel, double pan) {
        Bubble(out, start, hz, 0.1 * vel, pan, held);
    };
    t.Notes = BubbleNotes(song, seed, every);
    return t;
}

// F major, 80 BPM, 12 bars: pads and a breathy pentatonic tune.
inline Song MainTheme() {
    Song s;
    s.Bpm = 80.0;
    s.LoopBeats = 48;
    // The delay is tied to Bpm: 0.75 beat of 0.75 s is 0.5625 s. A change of tempo needs a new
    // value here, or the echoes drift off the grid.
    s.Echo = {0.5625, 0.35, 1.0, 3000.0, 1.0};  // a dotted eighth
    s.Reverb = {0.88, 0.5, 1.0, 1.0, 0.02};
    // RenderSong normalizes the finished mix to this peak, so the gains below set only the balance
    // between tracks, not the final loudness.
    s.PeakDb = -5.0;

    const Chord fmaj7{41, {53, 57, 60, 64}}, dm7{38, {50, 53, 57, 60}}, bbmaj7{34, {46, 50, 53, 57}},
        csus{36, {48, 53, 55, 58}}, am7{33, {52, 55, 57, 60}}, gm7{31, {50, 53, 55, 58}};
    // Twelve chords of four beats fill the 48 beats of LoopBeats. A shorter list would leave bars
    // without accompaniment, and a longer one would fold back over the opening.
    const std::vector<Chord> chords = {fmaj7, dm7, bbmaj7, csus, fmaj7, am7, bbmaj7, csus, dm7, bbmaj7, gm7, csus};
    s.Tracks.push_back(PadTrack(chords, 950.0));
    s.Tracks.push_back(BassTrack(chords));
    s.Tracks.push_back(MalletTrack(chords, 1.0));

    // F pentatonic: F G A C D.
    const std::vector<Phrase> tune = {
        {0, 0, 1.5, 81},  {0, 1.5, 0.5, 79},  {0, 2, 2, 77},                  //
        {1, 0, 1, 74},    {1, 1, 1, 77},      {1, 2, 2, 81},                  //
        {2, 0, 1.5, 79},  {2, 1.5, 0.5, 81},  {2, 2, 2, 86},                  //
        {3, 0, 3, 84},                                                        //
        {4, 0, 1.5, 81},  {4, 1.5, 0.5, 84},  {4, 2, 2, 86},                  //
        {5, 0, 1, 84},    {5, 1, 1, 81},      {5, 2, 2, 79},                  //
        {6, 0, 1.5, 77},  {6, 1.5, 0.5, 79},  {6, 2, 1, 81},  {6, 3, 1, 84},  //
        {7, 0, 2.5, 79},                                                      //
        {8, 0, 2, 74},    {8, 2, 1, 77},      {8, 3, 1, 81},                  //
        {9, 0, 3, 86},    {9, 3, 1, 84},                                      //
        {10, 0, 1.5, 81}, {10, 1.5, 0.5, 79}, {10, 2, 2, 77},                 //
        {11, 0, 2, 79},
    };
    Track lead;
    lead.Name = "lead";
    lead.EchoSend = 0.35;
    lead.ReverbSend = 0.45;
    // Flute advances the generator, but a lambda that is not mutable cannot change a captured Rng,
    // so it holds a pointer. Copies of the track share that generator, and its breath noise
    // depends on the order in which notes are played.
    lead.Play = [rng = std::make_shared<Rng>(101)](Buffer& out, double start, double hz, double held, double vel,
                                                   double pan) { Flute(out, start, hz, held, 0.15 * vel, pan, *rng); };
    lead.Notes = PhraseNotes(tune, 0.05);
    s.Tracks.push_back(lead);

    // Bells answer in the gaps of the tune.
    const std::vector<Phrase> answer = {{3, 3, 1, 89},   {3, 3.5, 1, 86}, {7, 2.5, 1, 84},  {7, 3, 1, 86},
                                        {7, 3.5, 1, 89}, {11, 2, 1, 86},  {11, 2.5, 1, 84}, {11, 3, 1, 81}};
    Track bells;
    bells.Name = "bells";
    bells.EchoSend = 0.4;
    bells.ReverbSend = 0.5;
    bells.Play = [](Buffer& out, double start, double hz, double, double vel, double pan) {
        Bell(out, start, hz, 0.06 * vel, pan, 1.1, 0.5);
    };
    // These notes fit the rests of the tune: in bar 7 the lead's note ends at beat 2.5, just where
    // the answer starts. Edit the two phrase lists together.
    bells.Notes = PhraseNotes(answer, -0.3);
    s.Tracks.push_back(bells);

    s.Tracks.push_back(BubbleTrack(s, 102, 2.4));
    // The layer is rendered later, when RenderSong passes in the loop length. Four swells over 36
    // s last 9 s each.
    s.Layers.push_back({"sea", [](std::int64_t n) { return SeaWash(n, 103, 4); }, 0.07, 0.2});
    return s;
}

// D major, 72 BPM, 12 bars: a music-box tune over the same kind of sea, lighter than the main theme.
inline Song MenuTheme() {
    Song s;
    s.Bpm = 72.0;
    s.LoopBeats = 48;
    // Again 0.75 beat, here of 60 / 72 s, which makes 0.625 s.
    s.Echo = {0.625, 0.35, 1.0, 3200.0, 1.0};  // a dotted eighth
    s.Reverb = {0.9, 0.5, 1.0, 1.0, 0.02};
    s.PeakDb = -5.0;

    const Chord dmaj7{38, {50, 54, 57, 61}}, bm7{35, {47, 50, 54, 57}}, gmaj7{31, {50, 54, 55, 59}},
        asus{33, {52, 57, 59, 62}}, em7{40, {50, 52, 55, 59}}, dOverFs{42, {50, 54, 57, 62}};
    const std::vector<Chord> chords = {dmaj7, bm7, gmaj7, asus, dmaj7, bm7, gmaj7, asus, em7, gmaj7, dOverFs, asus};
    s.Tracks.push_back(PadTrack(chords, 850.0));
    s.Tracks.push_back(BassTrack(chords));
    s.Tracks.push_back(MalletTrack(chords, 0.7));

    // D pentatonic: D E F# A B.
    const std::vector<Phrase> tune = {
        {0, 0, 1, 90},   {0, 1, 1, 93},     {0, 2, 2, 88},                  //
        {1, 0, 1, 86},   {1, 1, 1, 90},     {1, 2, 1, 83},  {1, 3, 1, 86},  //
        {2, 0, 2, 83},   {2, 2, 1, 86},     {2, 3, 1, 88},                  //
        {3, 0, 3, 81},                                                      //
        {4, 0, 1, 90},   {4, 1, 1, 93},     {4, 2, 1, 95},  {4, 3, 1, 93},  //
        {5, 0, 2, 90},   {5, 2, 1, 88},     {5, 3, 1, 86},                  //
        {6, 0, 1, 83},   {6, 1, 1, 86},     {6, 2, 2, 88},                  //
        {7, 0, 3, 81},                                                      //
        {8, 0, 1.5, 83}, {8, 1.5, 0.5, 86}, {8, 2, 2, 88},                  //
        {9, 0, 1, 86},   {9, 1, 1, 83},     {9, 2, 2, 86},                  //
        {10, 0, 1, 90},  {10, 1, 1, 88},    {10, 2, 2, 86},                 //
        {11, 0, 2, 88},
    };
    Track box;
    box.Name = "musicbox";
    box.EchoSend = 0.35;
    box.ReverbSend = 0.5;
    box.Play = [](Buffer& out, double start, double hz, double, double vel, double pan) {
        Bell(out, start, hz, 0.13 * vel, pan, 1.0, 0.6);
    };
    box.Notes = PhraseNotes(tune, 0.1);
    s.Tracks.push_back(box);

    // A soft flute doubles the tune an octave down in the second half.
    Track flute;
    flute.Name = "flute";
    flute.EchoSend = 0.2;
    flute.ReverbSend = 0.45;
    flute.Play = [rng = std::make_shared<Rng>(201)](Buffer& out, double start, double hz, double held, double vel,
                                                    double pan) { Flute(out, start, hz, held, 0.08 * vel, pan, *rng); };
    // Takes bars 8 to 11, the last four of the twelve, straight from the tune, so edits to the
    // melody carry over. The 83 that opens bar 8 is played as 71.
    for (const auto& p : tune)
        if (p.Bar >= 8) flute.Notes.push_back({4.0 * p.Bar + p.Beat, p.Beats, p.Midi - 12.0, 1.0, -0.2});
    s.Tracks.push_back(flute);

    s.Tracks.push_back(BubbleTrack(s, 202, 2.0));
    s.Layers.push_back({"sea", [](std::int64_t n) { return SeaWash(n, 203, 5); }, 0.07, 0.2});
    return s;
}

}  // namespace music

// The list is built on the first call and lives until the program ends, so pointers into it stay
// valid.
inline const std::vector<MusicDesign>& MusicDesigns() {
    static const std::vector<MusicDesign> designs = {
        {1, "calm underwater theme for the sea (F major, 80 BPM)", music::MainTheme},
        {2, "calm music-box theme for the menu (D major, 72 BPM)", music::MenuTheme},
    };
    return designs;
}

// Returns nullptr for an unknown id. Check for that before RenderMusic, which takes a reference.
inline const MusicDesign* FindMusicDesign(int id) {
    for (const auto& d : MusicDesigns())
        if (d.Id == id) return &d;
    return nullptr;
}

// Composing anew for each render starts the generators from their fixed seeds again, instead of
// carrying on where an earlier render left them.
inline Buffer RenderMusic(const MusicDesign& design) { return RenderSong(design.Compose()); }

}  // namespace tw::synth
