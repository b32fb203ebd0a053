/*
 * Synthesizes short one-shot sounds, each by a function without arguments that FindSoundDesign
 * finds by id. A design allocates a buffer of fixed length, adds voices at offsets in seconds,
 * runs its effects over the whole buffer and ends with FinishOneShot. That order matters, because
 * an effect only reaches what is already in the buffer. Designs with random parts seed a generator
 * of their own with a constant, so changing one leaves the draws of the others alone.
 */
#pragma once
// The game's sound effects, one design per sound id. Files are named by the sound table; the
// design is chosen by the row's id, so renaming an asset never changes what it sounds like.

#include <cmath>
#include <vector>

#include "Buffer.h"
#include "Dsp.h"
#include "Effects.h"
#include "Voices.h"

namespace tw::synth {

// Render takes no arguments and returns a finished buffer, so the caller needs nothing but the id.
struct SoundDesign {
    int Id;
    const char* Intent;  // what it should sound like, for the tool's log
    Buffer (*Render)();
};

namespace sounds {

// Works in place on everything mixed so far. Parameters not set here, such as the dry level, keep
// the defaults of ReverbParams.
inline void Room(Buffer& b, double room, double wet, double damp = 0.45) {
    ReverbParams p;
    p.Room = room;
    p.Wet = wet;
    p.Damp = damp;
    ApplyReverb(b, p);
}

// Where a design uses both effects, this runs before Room, so that the repeats get reverberation
// too.
inline void Echo(Buffer& b, double time, double feedback, double wet) {
    EchoParams p;
    p.Time = time;
    p.Feedback = feedback;
    p.Wet = wet;
    ApplyEcho(b, p);
}

// Lets designs write pitches as MIDI notes: N(81) is 880 Hz, and adding 12 doubles the frequency.
inline double N(double midi) { return MidiToHz(midi); }

inline Buffer GotDiamond() {
    auto b = Buffer::OfSeconds(1.6);
    Rng rng(1);
    // Root, fifth and octave (88, 95, 100) enter 50 ms apart, each softer than the last, so they
    // read as one chime and not as a tune.
    Crystal(b, 0.00, N(88), 0.45, -0.3, 0.7);
    Crystal(b, 0.05, N(95), 0.38, 0.15, 0.65);
    Crystal(b, 0.10, N(100), 0.32, 0.4, 0.6);
    // Sparkles: tiny grains high in E major pentatonic.
    const double sparkle[] = {100, 102, 104, 107, 109, 112};
    for (int k = 0; k < 12; ++k) {
        // The jitter of up to 20 ms is less than the 45 ms step, so grains stay in order. The last
        // starts by 0.595 s and, with a decay of 0.12, has died away by about 1.58 s, inside the
        // 1.6 s buffer.
        const double t = 0.08 + 0.045 * k + rng.Range(0.0, 0.02);
        Crystal(b, t, N(sparkle[rng.Int(0, 5)]), rng.Range(0.05, 0.1) * (1.0 - k / 14.0), rng.Range(-0.8, 0.8), 0.12);
    }
    Room(b, 0.7, 0.35, 0.3);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer GotCoin() {
    auto b = Buffer::OfSeconds(0.55);
    // A short, quiet note jumps up a fourth, from 83 to 88, to a louder one that rings almost
    // three times as long.
    Ping(b, 0.000, N(83), 0.55, -0.05, 0.05);
    Ping(b, 0.075, N(88), 0.8, 0.05, 0.14);
    Room(b, 0.4, 0.12);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer MFDead() {
    auto b = Buffer::OfSeconds(0.7);
    Rng rng(3);
    // The pop: a quick downward blip with a wet tick.
    Glide(b, 0.0, 620.0, 170.0, 0.06, 0.55, 0.0, 0.001);
    Tick(b, 0.0, 1600.0, 0.3, 0.0, 0.012, rng);
    // Then the burst of bubbles it leaves.
    for (int k = 0; k < 8; ++k) {
        // The last bubble starts by 0.29 s and lasts at most 2.2 * 0.065 = 0.143 s, which leaves
        // over a quarter of a second for the reverb.
        const double t = 0.02 + 0.035 * k + rng.Range(0.0, 0.025);
        Bubble(b, t, rng.Range(480.0, 1400.0), rng.Range(0.18, 0.32), rng.Range(-0.7, 0.7), rng.Range(0.03, 0.065));
    }
    Room(b, 0.45, 0.15);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer BFDead() {
    auto b = Buffer::OfSeconds(2.95);
    Rng rng(4);
    Boom(b, 0.0, 0.85, rng, 100.0, 34.0, 0.6);
    // A pickup into a bright C major chord, with a bell on top.
    Brass(b, 0.20, N(67), 0.07, 0.16, -0.2);
    const double chord[] = {60, 64, 67, 72, 76, 79};
    const double pans[] = {-0.5, 0.4, -0.2, 0.2, -0.35, 0.5};
    // Six voices sound at once, hence the low level of 0.13 for each. They are let go at 1.45 s,
    // which leaves about half the buffer for the release, the bells and the reverb.
    for (int k = 0; k < 6; ++k) Brass(b, 0.30, N(chord[k]), 1.15, 0.13, pans[k]);
    Bass(b, 0.30, N(36), 1.1, 0.35);
    Bell(b, 0.30, N(84), 0.12, 0.1, 1.0, 0.8);
    Bell(b, 0.42, N(88), 0.09, -0.2, 0.9, 0.8);
    Bell(b, 0.54, N(91), 0.08, 0.3, 0.9, 0.8);
    Room(b, 0.85, 0.3);
    FadeOut(b, 0.6);
    FinishOneShot(b, -2.0);
    return b;
}

inline Buffer ButtonTap() {
    auto b = Buffer::OfSeconds(0.12);
    Rng rng(5);
    // Both glides last only about 30 ms, so they pass a 0.8 ms attack instead of the default 2 ms
    // to keep the onset crisp.
    Glide(b, 0.0, 1900.0, 950.0, 0.035, 0.35, 0.0, 0.0008);
    Glide(b, 0.0, 420.0, 260.0, 0.03, 0.28, 0.0, 0.0008);
    Tick(b, 0.0, 3200.0, 0.22, 0.0, 0.004, rng);
    Room(b, 0.2, 0.05);
    FinishOneShot(b, -6.0, 0.08);
    return b;
}

inline Buffer FormOpen() {
    auto b = Buffer::OfSeconds(0.55);
    Rng rng(6);
    // Rises in pitch, moves from left to right and swells late, at 75% of its length. FormClose
    // turns all three round, so keep the pair matched when changing either.
    Whoosh(b, 0.0, 0.32, 350.0, 2600.0, 0.6, -0.3, 0.3, 0.75, rng);
    Glide(b, 0.06, 520.0, 1040.0, 0.24, 0.06, 0.1, 0.1);
    Room(b, 0.4, 0.15);
    FinishOneShot(b, -5.0);
    return b;
}

inline Buffer CannonUnlock() {
    auto b = Buffer::OfSeconds(1.3);
    Blip(b, 0.00, N(79), 0.05, 0.3, -0.2);
    Blip(b, 0.08, N(84), 0.05, 0.3, 0.0);
    Blip(b, 0.16, N(88), 0.05, 0.3, 0.2);
    // The fourth blip is held, and brass and bell join at the same 0.24 s to complete a C major
    // chord. Move these start times together.
    Blip(b, 0.24, N(91), 0.32, 0.32, 0.0);
    Brass(b, 0.24, N(72), 0.3, 0.1, -0.3);
    Brass(b, 0.24, N(76), 0.3, 0.1, 0.3);
    Bell(b, 0.24, N(96), 0.14, 0.2, 0.6, 0.7);
    Echo(b, 0.12, 0.25, 0.18);
    Room(b, 0.5, 0.2);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer Upgrade() {
    auto b = Buffer::OfSeconds(1.4);
    const double steps[] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; ++k) {
        const double t = 0.055 * k;
        const double pan = -0.5 + k * 0.2;
        // Only the last step (k == 5) rings on; the others are kept short so that the quick run
        // does not blur. Pan moves from -0.5 to 0.5 along the way.
        Mallet(b, t, N(steps[k]), 0.45, pan, k == 5 ? 0.6 : 0.3);
        Bell(b, t, N(steps[k]), 0.12, pan, k == 5 ? 0.8 : 0.35, 0.6);
    }
    // The delay is two steps of 0.055 s, so the echo of a note falls together with the note two
    // places later.
    Echo(b, 0.11, 0.25, 0.2);
    Room(b, 0.5, 0.2);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer NewSkillTool() {
    auto b = Buffer::OfSeconds(2.3);
    Rng rng(9);
    // A held, softly beating chord under an upward glitter run in D major pentatonic.
    Bell(b, 0.0, N(74), 0.12, -0.3, 1.3, 0.4);
    // The factor 1.002 raises 880 Hz to about 881.8. Its second partial, near 1763.5 Hz, then lies
    // about 4 Hz below the third partial of the D bell, 3.01 * 587.3 = 1767.9, and the two beat
    // slowly.
    Bell(b, 0.0, N(81) * 1.002, 0.1, 0.3, 1.3, 0.4);
    Bell(b, 0.02, N(90), 0.07, 0.0, 1.2, 0.4);
    const double run[] = {86, 88, 90, 93, 95, 98, 100, 102, 105};
    for (int k = 0; k < 18; ++k) {
        // Up the scale, then twinkling among the top notes.
        const double t = 0.04 * k + rng.Range(0.0, 0.012);
        // The first nine grains use each entry of the run once. From k = 9 on, the index is drawn
        // from 4 to 8, notes 95 to 105, which also keeps it inside the array.
        const double midi = k < 9 ? run[k] : run[rng.Int(4, 8)];
        const double pan = (k % 2 ? 0.5 : -0.5) * rng.Range(0.4, 1.0);
        // The divisor 24 exceeds the last k, 17, so the level falls from 0.12 to 0.035 without
        // reaching zero.
        Crystal(b, t, N(midi), 0.12 * (1.0 - k / 24.0), pan, 0.3);
    }
    Echo(b, 0.16, 0.35, 0.25);
    Room(b, 0.9, 0.45, 0.25);
    FadeOut(b, 0.3);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer NewChapter() {
    auto b = Buffer::OfSeconds(2.4);
    struct Step {
        double T, Held, Midi;
    };
    // The last note starts at 0.72 s and is held for 0.7 s. The chord, bass and bell below repeat
    // that time and must move with it.
    const Step tune[] = {{0.00, 0.09, 67}, {0.12, 0.09, 72}, {0.24, 0.09, 76},
                         {0.36, 0.2, 79},  {0.60, 0.09, 76}, {0.72, 0.7, 79}};
    for (const auto& s : tune) {
        Blip(b, s.T, N(s.Midi), s.Held, 0.26, 0.0);
        Mallet(b, s.T, N(s.Midi + 12), 0.15, 0.25, 0.35);
    }
    const double chord[] = {60, 64, 67};
    for (int k = 0; k < 3; ++k) Brass(b, 0.72, N(chord[k]), 0.7, 0.11, -0.4 + 0.4 * k);
    Bass(b, 0.72, N(48), 0.7, 0.3);
    Bell(b, 0.72, N(96), 0.1, 0.3, 0.8, 0.7);
    Room(b, 0.6, 0.25);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer TaskCoin() {
    auto b = Buffer::OfSeconds(1.4);
    Rng rng(11);
    const double pitches[] = {83, 88, 92, 95, 100};
    // Gaps shrink as the coins pour in.
    double t = 0.0;
    for (int k = 0; k < 11; ++k) {
        // Pitch, level and pan go into locals so that both pings of a coin share them.
        const double hz = N(pitches[rng.Int(0, 4)]);
        const double amp = rng.Range(0.35, 0.55);
        const double pan = rng.Range(-0.6, 0.6);
        Ping(b, t, hz, amp * 0.6, pan, 0.04);
        // Five semitones up, the same fourth that GotCoin plays, so the cascade sounds like many
        // of those coins.
        Ping(b, t + 0.05, hz * std::pow(2.0, 5.0 / 12.0), amp, pan, 0.16);
        // The gap shrinks from 95 ms to 45 ms at k = 10, plus up to 12 ms of jitter. It would turn
        // negative beyond k = 19, so a longer cascade needs a smaller step.
        t += 0.095 - 0.005 * k + rng.Range(0.0, 0.012);
    }
    Room(b, 0.45, 0.15);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer BossIn() {
    auto b = Buffer::OfSeconds(2.95);
    Rng rng(12);
    // Low D with a minor ninth above: uneasy, never quite settling.
    Pad(b, 0.0, N(38), 1.9, 0.32, -0.2, 650.0, 1.6, 0.7);
    Pad(b, 0.0, N(45), 1.9, 0.24, 0.2, 650.0, 1.7, 0.7);
    Pad(b, 0.1, N(51), 1.8, 0.15, 0.0, 700.0, 1.7, 0.7);
    // A beating minor second above, so that small speakers hear the menace too.
    Pad(b, 0.3, N(62), 1.5, 0.06, -0.5, 1400.0, 1.4, 0.7);
    Pad(b, 0.3, N(63), 1.5, 0.05, 0.5, 1400.0, 1.4, 0.7);
    Rumble(b, 0.0, 2.6, 0.55, 140.0, rng);
    // Lands just before the pads let go, so the swell ends in a hit.
    Boom(b, 1.75, 0.5, rng, 72.0, 42.0, 0.5);
    Room(b, 0.85, 0.3);
    FadeOut(b, 0.5);
    FinishOneShot(b, -2.0);
    return b;
}

inline Buffer BossFailed() {
    auto b = Buffer::OfSeconds(2.6);
    Sigh(b, 0.00, N(67), 0.26, 0.4, -0.2, 0.25);
    Sigh(b, 0.33, N(66), 0.26, 0.4, -0.05, 0.25);
    Sigh(b, 0.66, N(65), 0.26, 0.4, 0.05, 0.25);
    // After three short steps down by semitones, the last note is held almost three times as long
    // and sags by a full semitone instead of a quarter.
    Sigh(b, 0.99, N(64), 0.75, 0.42, 0.2, 1.0);
    Bass(b, 0.99, N(40), 0.7, 0.3);
    Room(b, 0.6, 0.25);
    FinishOneShot(b, -3.0);
    return b;
}

inline Buffer FormClose() {
    auto b = Buffer::OfSeconds(0.5);
    Rng rng(14);
    // The swell peaks early, at 30%, so most of the sound is a fall.
    Whoosh(b, 0.0, 0.28, 2400.0, 320.0, 0.6, 0.3, -0.3, 0.3, rng);
    Glide(b, 0.0, 950.0, 470.0, 0.2, 0.05, -0.1, 0.03);
    Room(b, 0.4, 0.15);
    FinishOneShot(b, -5.0);
    return b;
}

inline Buffer PassGame() {
    auto b = Buffer::OfSeconds(2.2);
    Rng rng(15);
    const double up[] = {77, 81, 84, 89};
    for (int k = 0; k < 4; ++k) {
        Mallet(b, 0.09 * k, N(up[k]), 0.4, -0.3 + 0.2 * k, 0.3);
        Blip(b, 0.09 * k, N(up[k]), 0.06, 0.16, -0.3 + 0.2 * k);
    }
    const double bells[] = {89, 93, 96};
    // Starts 15 ms apart make the three bells sound strummed.
    for (int k = 0; k < 3; ++k) Bell(b, 0.40 + 0.015 * k, N(bells[k]), 0.14, -0.3 + 0.3 * k, 1.0, 0.8);
    const double chord[] = {53, 57, 60, 65};
    for (int k = 0; k < 4; ++k) Brass(b, 0.40, N(chord[k]), 0.6, 0.1, -0.45 + 0.3 * k);
    Bass(b, 0.40, N(41), 0.6, 0.3);
    for (int k = 0; k < 8; ++k)
        Crystal(b, 0.45 + 0.06 * k + rng.Range(0.0, 0.02), N(101 + 2 * rng.Int(0, 4)), 0.05, rng.Range(-0.8, 0.8),
                0.12);
    Room(b, 0.6, 0.25);
    FinishOneShot(b, -3.0);
    return b;
}

}  // namespace sounds

// Built once, on first use, and kept until the program ends. A new design needs an entry here with
// an unused id, since the lookup returns the first match.
inline const std::vector<SoundDesign>& SoundDesigns() {
    static const std::vector<SoundDesign> designs = {
        {1, "sparkly crystal chime", sounds::GotDiamond},
        {2, "bright coin ping", sounds::GotCoin},
        {3, "fish pop and bubble burst", sounds::MFDead},
        {4, "deep boom and triumphant chord", sounds::BFDead},
        {5, "soft click", sounds::ButtonTap},
        {6, "soft whoosh up", sounds::FormOpen},
        {7, "unlock fanfare blip", sounds::CannonUnlock},
        {8, "rising arpeggio", sounds::Upgrade},
        {9, "magical shimmer", sounds::NewSkillTool},
        {10, "short victory jingle", sounds::NewChapter},
        {11, "coin cascade", sounds::TaskCoin},
        {12, "low ominous swell", sounds::BossIn},
        {13, "descending sad tones", sounds::BossFailed},
        {14, "soft whoosh down", sounds::FormClose},
        {15, "level-pass jingle", sounds::PassGame},
    };
    return designs;
}

// Returns nullptr when no design has the id, so check the result before calling Render.
inline const SoundDesign* FindSoundDesign(int id) {
    for (const auto& d : SoundDesigns())
        if (d.Id == id) return &d;
    return nullptr;
}

}  // namespace tw::synth
