#pragma once
// Building blocks of the sound synthesiser: random numbers, oscillators, envelopes and filters.
// Everything is deterministic: the same calls give the same samples on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tw::synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }
inline std::int64_t SecondsToFrames(double s) { return static_cast<std::int64_t>(std::llround(s * kSampleRate)); }

// Our own generator (xorshift64*): std distributions differ between library versions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_State(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next() {
        m_State ^= m_State >> 12;
        m_State ^= m_State << 25;
        m_State ^= m_State >> 27;
        return m_State * 2685821657736338717ull;
    }
    // [0, 1)
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hiInclusive) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hiInclusive - lo + 1));
    }
    // White noise in [-1, 1).
    double Noise() { return 2.0 * Uniform() - 1.0; }

private:
    std::uint64_t m_State;
};

// Phase in cycles [0, 1); advancing by a per-sample frequency lets pitch glide without clicks.
struct Phase {
    double Value = 0.0;
    double Advance(double hz) {
        const double now = Value;
        Value += hz / kSampleRate;
        Value -= std::floor(Value);
        return now;
    }
};

// Band-limited step correction for saw and square (polyBLEP).
inline double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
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

inline double SineAt(double phase) { return std::sin(kTwoPi * phase); }
inline double TriangleAt(double phase) { return 1.0 - 4.0 * std::fabs(phase - 0.5); }
inline double SawAt(double phase, double hz) { return 2.0 * phase - 1.0 - PolyBlep(phase, hz / kSampleRate); }
inline double SquareAt(double phase, double hz) {
    const double dt = hz / kSampleRate;
    double shifted = phase + 0.5;
    shifted -= std::floor(shifted);
    return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
}

// Attack-decay-sustain-release; the release starts at `held` seconds and falls from wherever the
// envelope was, so a note shorter than its attack still ends smoothly.
struct Adsr {
    double Attack = 0.01;
    double Decay = 0.1;
    double Sustain = 0.7;
    double Release = 0.2;

    double HeldLevel(double t) const {
        if (t < 0.0) return 0.0;
        if (t < Attack) return Attack > 0.0 ? t / Attack : 1.0;
        t -= Attack;
        if (t < Decay) return 1.0 - (1.0 - Sustain) * (Decay > 0.0 ? t / Decay : 1.0);
        return Sustain;
    }
    double Level(double t, double held) const {
        if (t < held) return HeldLevel(t);
        const double from = HeldLevel(held);
        const double r = t - held;
        if (Release <= 0.0 || r >= Release) return 0.0;
        // Raised-cosine release: no corner at its end.
        return from * 0.5 * (1.0 + std::cos(kPi * r / Release));
    }
    double Length(double held) const { return held + Release; }
};

// Exponential decay with a short linear attack, the envelope of struck and plucked things.
inline double Strike(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Smooth 0..1 ramp.
inline double SmoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// Biquad (direct form II transposed) with the usual cookbook designs.
class Biquad {
public:
    void LowPass(double hz, double q = 0.7071) { Design(hz, q, Kind::Low); }
    void HighPass(double hz, double q = 0.7071) { Design(hz, q, Kind::High); }
    // Unity gain at the centre.
    void BandPass(double hz, double q) { Design(hz, q, Kind::Band); }

    double Process(double x) {
        const double y = m_B0 * x + m_Z1;
        m_Z1 = m_B1 * x - m_A1 * y + m_Z2;
        m_Z2 = m_B2 * x - m_A2 * y;
        return y;
    }
    void Reset() { m_Z1 = m_Z2 = 0.0; }

private:
    enum class Kind { Low, High, Band };
    void Design(double hz, double q, Kind kind) {
        hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
        q = std::max(q, 0.05);
        const double w = kTwoPi * hz / kSampleRate;
        const double cw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        double b0 = 0.0, b1 = 0.0, b2 = 0.0;
        switch (kind) {
            case Kind::Low:
                b0 = (1.0 - cw) / 2.0;
                b1 = 1.0 - cw;
                b2 = b0;
                break;
            case Kind::High:
                b0 = (1.0 + cw) / 2.0;
                b1 = -(1.0 + cw);
                b2 = b0;
                break;
            case Kind::Band:
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
                break;
        }
        m_B0 = b0 / a0;
        m_B1 = b1 / a0;
        m_B2 = b2 / a0;
        m_A1 = -2.0 * cw / a0;
        m_A2 = (1.0 - alpha) / a0;
    }

    double m_B0 = 1.0, m_B1 = 0.0, m_B2 = 0.0, m_A1 = 0.0, m_A2 = 0.0;
    double m_Z1 = 0.0, m_Z2 = 0.0;
};

// One-pole low-pass, used for damping inside feedback loops.
class OnePole {
public:
    void SetCutoff(double hz) { m_A = std::exp(-kTwoPi * std::clamp(hz, 1.0, 0.45 * kSampleRate) / kSampleRate); }
    double Process(double x) {
        m_Y = (1.0 - m_A) * x + m_A * m_Y;
        return m_Y;
    }

private:
    double m_A = 0.0;
    double m_Y = 0.0;
};

// Removes DC: y = x - x' + r * y'.
class DcBlocker {
public:
    double Process(double x) {
        const double y = x - m_X + 0.9985 * m_Y;
        m_X = x;
        m_Y = y;
        return y;
    }

private:
    double m_X = 0.0;
    double m_Y = 0.0;
};

}  // namespace tw::synth
