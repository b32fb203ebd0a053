#pragma once
// Instruments: each adds one note into a buffer, starting at `start` seconds.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Buffer.h"
#include "Dsp.h"

namespace tw::synth {

namespace detail {
// Frames a decaying voice needs until it is 70 dB down.
inline std::int64_t TailFrames(double decay) { return SecondsToFrames(decay * 8.1 + 0.01); }

struct Partial {
    double Ratio;
    double Gain;
    double Decay;  // seconds, as a fraction of the voice's decay when scaled by the caller
};

inline void AddPartials(Buffer& out, double start, double hz, double amp, double pan, double decay,
                        const std::vector<Partial>& partials, double attack) {
    // Each partial is a sine recurrence (y[n] = 2 cos w y[n-1] - y[n-2]) times a geometric decay:
    // exact, and far cheaper than calling sin and exp per sample.
    struct State {
        double Coef, Y1, Y2, Gain, Fall;
    };
    std::vector<State> st;
    double longest = 0.0;
    for (const auto& p : partials) {
        if (hz * p.Ratio >= 0.45 * kSampleRate) continue;
        const double w = kTwoPi * hz * p.Ratio / kSampleRate;
        const double d = std::max(p.Decay * decay, 1e-4);
        st.push_back({2.0 * std::cos(w), 0.0, -std::sin(w), p.Gain, std::exp(-1.0 / (d * kSampleRate))});
        longest = std::max(longest, d);
    }
    const std::int64_t s0 = SecondsToFrames(start);
    const std::int64_t n = TailFrames(longest);
    const std::int64_t a = std::max<std::int64_t>(1, SecondsToFrames(attack));
    const PanGains g(pan);
    for (std::int64_t i = 0; i < n; ++i) {
        double x = 0.0;
        for (auto& p : st) {
            const double y = p.Coef * p.Y1 - p.Y2;
            p.Y2 = p.Y1;
            p.Y1 = y;
            x += p.Gain * p.Y2;
            if (i >= a) p.Gain *= p.Fall;
        }
        const double rise = i < a ? static_cast<double>(i) / static_cast<double>(a) : 1.0;
        out.AddPanned(s0 + i, amp * rise * x, g);
    }
}
}  // namespace detail

// Struck metal: near-harmonic partials, the upper ones dying first.
inline void Bell(Buffer& out, double start, double hz, double amp, double pan, double decay = 1.2,
                 double bright = 1.0) {
    detail::AddPartials(out, start, hz, amp, pan, decay,
                        {{1.0, 1.0, 1.0},
                         {2.0, 0.45, 0.55},
                         {3.01, 0.2 * bright, 0.32},
                         {4.17, 0.12 * bright, 0.2},
                         {5.43, 0.07 * bright, 0.12}},
                        0.0015);
}

// Glass or crystal: the inharmonic modes of a free bar, bright and clear.
inline void Crystal(Buffer& out, double start, double hz, double amp, double pan, double decay = 0.9) {
    detail::AddPartials(out, start, hz, amp, pan, decay,
                        {{1.0, 1.0, 1.0}, {2.756, 0.4, 0.5}, {5.404, 0.18, 0.3}, {8.933, 0.08, 0.16}}, 0.001);
}

// Soft mallet on wood: fundamental plus the fourth-ish overtone of a marimba bar.
inline void Mallet(Buffer& out, double start, double hz, double amp, double pan, double decay = 0.5) {
    detail::AddPartials(out, start, hz, amp, pan, decay, {{1.0, 1.0, 1.0}, {3.93, 0.22, 0.22}, {9.2, 0.05, 0.08}},
                        0.003);
}

// Coin ping: a bright, short tone with a few strong harmonics.
inline void Ping(Buffer& out, double start, double hz, double amp, double pan, double decay = 0.22) {
    detail::AddPartials(out, start, hz, amp, pan, decay,
                        {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.0, 0.22, 0.45}, {4.0, 0.1, 0.3}, {6.02, 0.05, 0.2}},
                        0.0008);
}

// Breathy sine lead with delayed vibrato, for melodies.
inline void Flute(Buffer& out, double start, double hz, double held, double amp, double pan, Rng& rng) {
    const Adsr env{0.07, 0.25, 0.75, 0.45};
    const std::int64_t s0 = SecondsToFrames(start);
    const PanGains g(pan);
    const std::int64_t n = SecondsToFrames(env.Length(held));
    Phase ph, vib;
    Biquad breath1, breath2;
    breath1.BandPass(hz * 2.0, 1.5);
    breath2.BandPass(hz * 2.0, 1.5);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double depth = 0.004 * SmoothStep((t - 0.25) / 0.5);
        const double f = hz * (1.0 + depth * SineAt(vib.Advance(5.0)));
        const double p = ph.Advance(f);
        const double tone = SineAt(p) + 0.12 * SineAt(2.0 * p) + 0.04 * SineAt(3.0 * p);
        const double air = breath2.Process(breath1.Process(rng.Noise())) * 0.4;
        out.AddPanned(s0 + i, amp * env.Level(t, held) * (tone + air), g);
    }
}

// Warm pad: three detuned saws and a sine, through a slowly breathing low-pass.
inline void Pad(Buffer& out, double start, double hz, double held, double amp, double pan, double cutoff = 900.0,
                double attack = 1.1, double release = 1.8) {
    const Adsr env{attack, 0.6, 0.85, release};
    const std::int64_t s0 = SecondsToFrames(start);
    const PanGains g(pan);
    const std::int64_t n = SecondsToFrames(env.Length(held));
    const double detune[3] = {1.0, std::pow(2.0, 7.0 / 1200.0), std::pow(2.0, -8.0 / 1200.0)};
    Phase ph[3], sub, lfo;
    // The detuned saws start apart so that chords do not all begin in phase.
    ph[1].Value = 0.33;
    ph[2].Value = 0.71;
    Biquad lpA, lpB;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double l = SineAt(lfo.Advance(0.13));
        if (i % 32 == 0) {
            const double c = cutoff * (1.0 + 0.25 * l) * (0.7 + 0.3 * std::min(1.0, t / attack));
            lpA.LowPass(c, 0.6);
            lpB.LowPass(c, 0.6);
        }
        double x = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double f = hz * detune[k];
            x += SawAt(ph[k].Advance(f), f);
        }
        x = lpB.Process(lpA.Process(x / 3.0));
        x += 0.35 * SineAt(sub.Advance(hz));
        out.AddPanned(s0 + i, amp * env.Level(t, held) * x, g);
    }
}

// Round sine bass with a touch of second harmonic.
inline void Bass(Buffer& out, double start, double hz, double held, double amp) {
    const Adsr env{0.04, 0.4, 0.7, 0.5};
    const std::int64_t s0 = SecondsToFrames(start);
    const std::int64_t n = SecondsToFrames(env.Length(held));
    Phase ph;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double p = ph.Advance(hz);
        const double x = SineAt(p) + 0.18 * SineAt(2.0 * p);
        out.AddPanned(s0 + i, amp * env.Level(t, held) * x, PanGains());
    }
}

// An air bubble: a sine whose pitch rises as it decays.
inline void Bubble(Buffer& out, double start, double hz, double amp, double pan, double length = 0.06,
                   double rise = 1.0) {
    const std::int64_t s0 = SecondsToFrames(start);
    const PanGains g(pan);
    const std::int64_t n = SecondsToFrames(length * 2.2);
    Phase ph;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = hz * (1.0 + rise * t / length);
        const double env = Strike(t, 0.002, length * 0.3) * (1.0 - SmoothStep((t - length * 1.6) / (length * 0.6)));
        out.AddPanned(s0 + i, amp * env * SineAt(ph.Advance(f)), g);
    }
}

// Band-passed noise with an exponential centre sweep: whooshes. `peakAt` is where the swell tops
// (fraction of the length).
inline void Whoosh(Buffer& out, double start, double length, double fromHz, double toHz, double amp, double fromPan,
                   double toPan, double peakAt, Rng& rng) {
    const std::int64_t s0 = SecondsToFrames(start);
    const std::int64_t n = SecondsToFrames(length);
    Biquad bp1, bp2;
    for (std::int64_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        if (i % 16 == 0) {
            const double c = fromHz * std::pow(toHz / fromHz, u);
            bp1.BandPass(c, 1.4);
            bp2.BandPass(c, 1.4);
        }
        const double env = u < peakAt ? std::pow(std::sin(0.5 * kPi * u / peakAt), 2.0)
                                      : std::pow(std::cos(0.5 * kPi * (u - peakAt) / (1.0 - peakAt)), 2.0);
        const double x = bp2.Process(bp1.Process(rng.Noise()));
        out.AddPanned(s0 + i, amp * env * x * 2.5, fromPan + (toPan - fromPan) * u);
    }
}

// Brass-like chord voice: detuned saws behind a low-pass that opens on the attack.
inline void Brass(Buffer& out, double start, double hz, double held, double amp, double pan) {
    const Adsr env{0.035, 0.25, 0.8, 0.5};
    const std::int64_t s0 = SecondsToFrames(start);
    const PanGains g(pan);
    const std::int64_t n = SecondsToFrames(env.Length(held));
    Phase a, b, vib;
    b.Value = 0.4;
    Biquad lp1, lp2;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % 16 == 0) {
            const double open = Strike(t, 0.05, 0.35);
            const double c = hz * (1.6 + 4.5 * open);
            lp1.LowPass(c, 0.8);
            lp2.LowPass(c, 0.7);
        }
        const double wobble = 1.0 + 0.003 * SmoothStep((t - 0.2) / 0.4) * SineAt(vib.Advance(5.2));
        const double fa = hz * wobble, fb = hz * wobble * std::pow(2.0, 6.0 / 1200.0);
        const double x = 0.5 * (SawAt(a.Advance(fa), fa) + SawAt(b.Advance(fb), fb));
        out.AddPanned(s0 + i, amp * env.Level(t, held) * lp2.Process(lp1.Process(x)), g);
    }
}

// Soft square blip, for chimes in the manner of old consoles but rounded off.
inline void Blip(Buffer& out, double start, double hz, double held, double amp, double pan) {
    const Adsr env{0.004, 0.08, 0.55, 0.12};
    const std::int64_t s0 = SecondsToFrames(start);
    const PanGains g(pan);
    const std::int64_t n = SecondsToFrames(env.Length(held));
    Phase ph;
    Biquad lp;
    lp.LowPass(std::min(hz * 4.0, 9000.0), 0.7);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = lp.Process(SquareAt(ph.Advance(hz), hz));
        out.AddPanned(s0 + i, amp * env.Level(t, held) * x, g);
    }
}

// Sad tone: a triangle with vibrato that sags in pitch as it ends.
inline void Sigh(Buffer& out, double start, double hz, double held, double amp, double pan, double sagSemitones) {
    const Adsr env{0.05, 0.2, 0.8, 0.35};
    const std::int64_t s0 = SecondsToFrames(start);
    const PanGains g(pan);
    const std::int64_t n = SecondsToFrames(env.Length(held));
    Phase ph, vib;
    Biquad lp;
    lp.LowPass(hz * 5.0, 0.7);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double sag = -sagSemitones * SmoothStep((t - held * 0.5) / (held * 0.5 + 0.35));
        const double f = hz * std::pow(2.0, sag / 12.0) * (1.0 + 0.006 * SineAt(vib.Advance(5.5)));
        const double p = ph.Advance(f);
        const double x = lp.Process(0.7 * TriangleAt(p) + 0.3 * SineAt(p));
        out.AddPanned(s0 + i, amp * env.Level(t, held) * x, g);
    }
}

// Deep impact: a sine diving in pitch, a muffled noise thump and a slight saturation so that
// small speakers still hear it.
inline void Boom(Buffer& out, double start, double amp, Rng& rng, double fromHz = 95.0, double toHz = 36.0,
                 double decay = 0.55) {
    const std::int64_t s0 = SecondsToFrames(start);
    const std::int64_t n = detail::TailFrames(decay);
    Phase ph;
    Biquad lp, lp2;
    lp.LowPass(380.0, 0.7);
    lp2.LowPass(380.0, 0.7);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = toHz + (fromHz - toHz) * std::exp(-t / 0.12);
        const double body = std::tanh(1.6 * SineAt(ph.Advance(f))) * Strike(t, 0.004, decay);
        const double thump = lp2.Process(lp.Process(rng.Noise())) * Strike(t, 0.002, 0.09) * 2.2;
        out.AddPanned(s0 + i, amp * (body + thump), PanGains());
    }
}

// Low rumble: low-passed noise, for swells.
inline void Rumble(Buffer& out, double start, double length, double amp, double cutoff, Rng& rng) {
    const std::int64_t s0 = SecondsToFrames(start);
    const std::int64_t n = SecondsToFrames(length);
    Biquad a, b;
    a.LowPass(cutoff, 0.7);
    b.LowPass(cutoff, 0.7);
    for (std::int64_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        const double env = std::sin(kPi * u);
        out.AddPanned(s0 + i, amp * env * b.Process(a.Process(rng.Noise())) * 4.0, PanGains());
    }
}

// A short filtered-noise tick, the body of clicks.
inline void Tick(Buffer& out, double start, double hz, double amp, double pan, double decay, Rng& rng) {
    const std::int64_t s0 = SecondsToFrames(start);
    const PanGains g(pan);
    const std::int64_t n = detail::TailFrames(decay);
    Biquad bp;
    bp.BandPass(hz, 1.2);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out.AddPanned(s0 + i, amp * Strike(t, 0.0006, decay) * bp.Process(rng.Noise()) * 3.0, g);
    }
}

// Pitched sine with a glide from one pitch to another, e.g. the tone of a soft click.
inline void Glide(Buffer& out, double start, double fromHz, double toHz, double length, double amp, double pan,
                  double attack = 0.002) {
    const std::int64_t s0 = SecondsToFrames(start);
    const PanGains g(pan);
    const std::int64_t n = SecondsToFrames(length);
    Phase ph;
    for (std::int64_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = fromHz * std::pow(toHz / fromHz, u);
        const double env = std::min(1.0, t / attack) * std::pow(1.0 - u, 2.0);
        out.AddPanned(s0 + i, amp * env * SineAt(ph.Advance(f)), g);
    }
}

}  // namespace tw::synth
