#pragma once
// Whole-buffer effects: reverb, echo, clean-up and level, and circular processing for loops.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "Buffer.h"
#include "Dsp.h"

namespace tw::synth {

// A plate-like room: parallel damped combs into series all-passes per channel, the right channel
// with slightly longer lines for width.
struct ReverbParams {
    double Room = 0.8;  // 0..1: decay time
    double Damp = 0.4;  // 0..1: high-frequency loss per pass
    double Wet = 0.3;
    double Dry = 1.0;
    double PreDelay = 0.015;  // seconds
};

class Reverb {
public:
    explicit Reverb(const ReverbParams& p) : m_P(p) {
        static constexpr std::array<int, 8> kComb = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> kAllPass = {556, 441, 341, 225};
        constexpr int kSpread = 23;
        for (int ch = 0; ch < 2; ++ch) {
            for (std::size_t i = 0; i < kComb.size(); ++i) m_Comb[ch][i].Init(kComb[i] + ch * kSpread);
            for (std::size_t i = 0; i < kAllPass.size(); ++i) m_AllPass[ch][i].Init(kAllPass[i] + ch * kSpread);
        }
        m_Feedback = 0.7 + 0.28 * std::clamp(p.Room, 0.0, 1.0);
        m_Damp = 0.4 * std::clamp(p.Damp, 0.0, 1.0);
        m_Pre.assign(static_cast<std::size_t>(std::max<std::int64_t>(1, SecondsToFrames(p.PreDelay))), 0.0);
    }

    void Process(Buffer& b) {
        for (std::int64_t i = 0; i < b.Frames(); ++i) {
            const double mono = 0.5 * (double(b.L(i)) + b.R(i));
            const double in = m_Pre[m_PrePos] * 0.015;
            m_Pre[m_PrePos] = mono;
            if (++m_PrePos == m_Pre.size()) m_PrePos = 0;
            double out[2];
            for (int ch = 0; ch < 2; ++ch) {
                double acc = 0.0;
                for (auto& c : m_Comb[ch]) acc += c.Process(in, m_Feedback, m_Damp);
                for (auto& a : m_AllPass[ch]) acc = a.Process(acc);
                out[ch] = acc;
            }
            // A little cross-mix keeps the image wide but not hollow.
            const double wl = out[0] * 0.85 + out[1] * 0.15;
            const double wr = out[1] * 0.85 + out[0] * 0.15;
            b.L(i) = static_cast<float>(b.L(i) * m_P.Dry + wl * m_P.Wet * 3.0);
            b.R(i) = static_cast<float>(b.R(i) * m_P.Dry + wr * m_P.Wet * 3.0);
        }
    }

private:
    struct Comb {
        std::vector<double> Line;
        std::size_t Pos = 0;
        double Store = 0.0;
        void Init(int n) { Line.assign(static_cast<std::size_t>(n), 0.0); }
        double Process(double x, double feedback, double damp) {
            const double y = Line[Pos];
            Store = y * (1.0 - damp) + Store * damp;
            Line[Pos] = x + Store * feedback;
            if (++Pos == Line.size()) Pos = 0;
            return y;
        }
    };
    struct AllPass {
        std::vector<double> Line;
        std::size_t Pos = 0;
        void Init(int n) { Line.assign(static_cast<std::size_t>(n), 0.0); }
        double Process(double x) {
            const double d = Line[Pos];
            Line[Pos] = x + d * 0.5;
            if (++Pos == Line.size()) Pos = 0;
            return d - x;
        }
    };

    ReverbParams m_P;
    double m_Feedback = 0.0;
    double m_Damp = 0.0;
    std::array<std::array<Comb, 8>, 2> m_Comb;
    std::array<std::array<AllPass, 4>, 2> m_AllPass;
    std::vector<double> m_Pre;
    std::size_t m_PrePos = 0;
};

inline void ApplyReverb(Buffer& b, const ReverbParams& p) {
    Reverb r(p);
    r.Process(b);
}

// Ping-pong echo with a darkening feedback path.
struct EchoParams {
    double Time = 0.3;  // seconds between repeats
    double Feedback = 0.35;
    double Wet = 0.3;
    double Tone = 3500.0;  // low-pass in the loop, Hz
    double Dry = 1.0;
};

inline void ApplyEcho(Buffer& b, const EchoParams& p) {
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(1, SecondsToFrames(p.Time)));
    std::vector<double> dl(n, 0.0), dr(n, 0.0);
    OnePole tl, tr;
    tl.SetCutoff(p.Tone);
    tr.SetCutoff(p.Tone);
    std::size_t pos = 0;
    for (std::int64_t i = 0; i < b.Frames(); ++i) {
        const double yl = dl[pos], yr = dr[pos];
        const double in = 0.5 * (double(b.L(i)) + b.R(i));
        // Input enters on the left; each pass crosses sides.
        dl[pos] = tl.Process(in + yr * p.Feedback);
        dr[pos] = tr.Process(yl * p.Feedback);
        if (++pos == n) pos = 0;
        b.L(i) = static_cast<float>(b.L(i) * p.Dry + yl * p.Wet);
        b.R(i) = static_cast<float>(b.R(i) * p.Dry + yr * p.Wet);
    }
}

// Runs `effect` on a loop as if it had been playing forever: the effect sees the loop twice and
// the second pass is kept, so tails from the end ring on into the start. Effects must settle
// within one loop.
inline void ProcessCircular(Buffer& loop, const std::function<void(Buffer&)>& effect) {
    const std::int64_t n = loop.Frames();
    Buffer twice(2 * n);
    twice.Mix(loop, 0);
    twice.Mix(loop, n);
    effect(twice);
    for (std::int64_t i = 0; i < n; ++i) {
        loop.L(i) = twice.L(n + i);
        loop.R(i) = twice.R(n + i);
    }
}

// Folds everything past `loopFrames` back onto the start (repeatedly for long tails) and cuts
// the buffer to the loop: a note ringing over the loop end continues at the loop start.
inline void FoldIntoLoop(Buffer& b, std::int64_t loopFrames) {
    if (loopFrames <= 0) return;
    for (std::int64_t i = loopFrames; i < b.Frames(); ++i) {
        const std::int64_t j = i % loopFrames;
        b.L(j) += b.L(i);
        b.R(j) += b.R(i);
    }
    b.Resize(std::min(b.Frames(), loopFrames));
}

inline void RemoveDc(Buffer& b) {
    DcBlocker l, r;
    for (std::int64_t i = 0; i < b.Frames(); ++i) {
        b.L(i) = static_cast<float>(l.Process(b.L(i)));
        b.R(i) = static_cast<float>(r.Process(b.R(i)));
    }
}

// Gentle saturation above `knee`: keeps rare peaks from dominating the level.
inline void SoftLimit(Buffer& b, double knee = 0.6) {
    auto f = [knee](float x) {
        const double a = std::fabs(x);
        if (a <= knee) return x;
        const double over = (a - knee) / (1.0 - knee);
        const double y = knee + (1.0 - knee) * std::tanh(over);
        return static_cast<float>(x < 0 ? -y : y);
    };
    for (std::int64_t i = 0; i < b.Frames(); ++i) {
        b.L(i) = f(b.L(i));
        b.R(i) = f(b.R(i));
    }
}

// Raised-cosine fade over the last `seconds`, for designs cut before their reverb has died.
inline void FadeOut(Buffer& b, double seconds) {
    const std::int64_t n = std::min(b.Frames(), SecondsToFrames(seconds));
    for (std::int64_t k = 0; k < n; ++k) {
        const double g = 0.5 * (1.0 - std::cos(kPi * static_cast<double>(k) / static_cast<double>(n)));
        const std::int64_t i = b.Frames() - 1 - k;
        b.L(i) = static_cast<float>(b.L(i) * g);
        b.R(i) = static_cast<float>(b.R(i) * g);
    }
}

inline void Normalize(Buffer& b, double peakDb) {
    const double p = b.Peak();
    if (p > 0.0) b.Scale(DbToGain(peakDb) / p);
}

// Finishing for a one-shot: DC removed, trailing near-silence cut, a short raised-cosine fade so
// the last sample is zero, then levelled to the wanted peak.
inline void FinishOneShot(Buffer& b, double peakDb, double minSeconds = 0.08) {
    RemoveDc(b);
    const double p = b.Peak();
    if (p <= 0.0) return;
    const double floor = p * DbToGain(-62.0);
    std::int64_t last = b.Frames() - 1;
    while (last > 0 && std::fabs(b.L(last)) < floor && std::fabs(b.R(last)) < floor) --last;
    const std::int64_t fade = SecondsToFrames(0.012);
    const std::int64_t end = std::min(b.Frames(), std::max(last + fade, SecondsToFrames(minSeconds)));
    b.Resize(end);
    for (std::int64_t k = 0; k < fade && k < end; ++k) {
        const double g = 0.5 * (1.0 - std::cos(kPi * static_cast<double>(k) / static_cast<double>(fade)));
        const std::int64_t i = end - 1 - k;
        b.L(i) = static_cast<float>(b.L(i) * g);
        b.R(i) = static_cast<float>(b.R(i) * g);
    }
    Normalize(b, peakDb);
}

}  // namespace tw::synth
