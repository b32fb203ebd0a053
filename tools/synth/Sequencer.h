#pragma once
// A small sequencer for looping music: tracks of notes on a beat grid, rendered so that the loop
// end joins its start without a seam (tails fold over, effects run in their steady state).

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Buffer.h"
#include "Dsp.h"
#include "Effects.h"

namespace tw::synth {

struct Note {
    double Beat = 0.0;   // start, in beats from the loop start (may lie past the loop end: it folds)
    double Beats = 1.0;  // held length in beats
    double Midi = 60.0;  // pitch as a MIDI note number (fractions allowed)
    double Velocity = 1.0;
    double Pan = 0.0;
};

// Plays one note: start and held length in seconds, pitch in Hz.
using Instrument = std::function<void(Buffer& out, double start, double hz, double held, double velocity, double pan)>;

struct Track {
    std::string Name;
    Instrument Play;
    std::vector<Note> Notes;
    double Gain = 1.0;
    double EchoSend = 0.0;
    double ReverbSend = 0.3;
};

// A track of material that is already a loop-length buffer (ambience), mixed like a track.
struct Layer {
    std::string Name;
    std::function<Buffer(std::int64_t loopFrames)> Render;
    double Gain = 1.0;
    double ReverbSend = 0.0;
};

struct Song {
    double Bpm = 80.0;
    int LoopBeats = 48;
    double TailSeconds = 8.0;  // how long the longest note may ring past its end
    std::vector<Track> Tracks;
    std::vector<Layer> Layers;
    EchoParams Echo;
    ReverbParams Reverb;
    double PeakDb = -3.0;

    double SecondsPerBeat() const { return 60.0 / Bpm; }
    std::int64_t LoopFrames() const { return SecondsToFrames(LoopBeats * SecondsPerBeat()); }
};

inline double HzToMidi(double hz) { return 69.0 + 12.0 * std::log2(hz / 440.0); }

inline Buffer RenderTrack(const Song& song, const Track& track) {
    const std::int64_t loop = song.LoopFrames();
    const double spb = song.SecondsPerBeat();
    double end = 0.0;
    for (const auto& n : track.Notes) end = std::max(end, (n.Beat + n.Beats) * spb);
    Buffer b(std::max(loop, SecondsToFrames(end + song.TailSeconds)));
    for (const auto& n : track.Notes) track.Play(b, n.Beat * spb, MidiToHz(n.Midi), n.Beats * spb, n.Velocity, n.Pan);
    FoldIntoLoop(b, loop);
    return b;
}

inline Buffer RenderSong(const Song& song) {
    const std::int64_t loop = song.LoopFrames();
    Buffer mix(loop), echoBus(loop), reverbBus(loop);
    for (const auto& track : song.Tracks) {
        const Buffer b = RenderTrack(song, track);
        mix.Mix(b, 0, track.Gain);
        if (track.EchoSend > 0.0) echoBus.Mix(b, 0, track.Gain * track.EchoSend);
        if (track.ReverbSend > 0.0) reverbBus.Mix(b, 0, track.Gain * track.ReverbSend);
    }
    for (const auto& layer : song.Layers) {
        Buffer b = layer.Render(loop);
        b.Resize(loop);
        mix.Mix(b, 0, layer.Gain);
        if (layer.ReverbSend > 0.0) reverbBus.Mix(b, 0, layer.Gain * layer.ReverbSend);
    }
    EchoParams echo = song.Echo;
    echo.Dry = 0.0;
    ProcessCircular(echoBus, [&](Buffer& b) { ApplyEcho(b, echo); });
    mix.Mix(echoBus);
    reverbBus.Mix(echoBus, 0, 0.6);
    ReverbParams reverb = song.Reverb;
    reverb.Dry = 0.0;
    ProcessCircular(reverbBus, [&](Buffer& b) { ApplyReverb(b, reverb); });
    mix.Mix(reverbBus);
    ProcessCircular(mix, [](Buffer& b) { RemoveDc(b); });
    Normalize(mix, song.PeakDb);
    return mix;
}

}  // namespace tw::synth
