/*
 * Keeps stereo audio as two float channels of equal length, mixes into them, measures them, and
 * converts them to WAV bytes and back. Panning and mixing all end in one bounds-checked add, while
 * direct sample access is unchecked. Levels may pass 1.0 while mixing, since clipping happens only
 * on conversion to 16 bits. Writing encodes the whole file in memory first; decoding takes bytes
 * the caller has already loaded.
 */
#pragma once
// A stereo float buffer at 44.1 kHz, its measurements, and 16-bit WAV files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Dsp.h"

namespace tw::synth {

// Equal-power pan law, unity in the centre.
struct PanGains {
    double Left = 1.0, Right = 1.0;
    PanGains() = default;
    // Maps pan -1..1 to an angle of 0..pi/2, so Left² + Right² stays 2 at every position. Pan 0
    // gives pi/4, and 0.7071 * 1.4142 = 1 on both sides, matching the defaults; pan -1 gives 1.414
    // and 0.
    explicit PanGains(double pan) {
        const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
        Left = std::cos(a) * std::sqrt(2.0);
        Right = std::sin(a) * std::sqrt(2.0);
    }
};

class Buffer {
public:
    Buffer() = default;
    explicit Buffer(std::int64_t frames) { Resize(frames); }
    static Buffer OfSeconds(double seconds) { return Buffer(SecondsToFrames(seconds)); }

    std::int64_t Frames() const { return static_cast<std::int64_t>(m_L.size()); }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
    // Growing appends silence, shrinking cuts the tail, and a negative count empties the buffer.
    // Both channels must change size together because Frames() looks only at m_L.
    void Resize(std::int64_t frames) {
        m_L.resize(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)), 0.0f);
        m_R.resize(m_L.size(), 0.0f);
    }

    // The index must lie in 0..Frames()-1; nothing checks it here, unlike in Add.
    float& L(std::int64_t i) { return m_L[static_cast<std::size_t>(i)]; }
    float& R(std::int64_t i) { return m_R[static_cast<std::size_t>(i)]; }
    float L(std::int64_t i) const { return m_L[static_cast<std::size_t>(i)]; }
    float R(std::int64_t i) const { return m_R[static_cast<std::size_t>(i)]; }

    // Adds one mono sample with an equal-power pan (-1 left .. 1 right); ignores frames outside.
    void AddPanned(std::int64_t i, double x, double pan) { AddPanned(i, x, PanGains(pan)); }
    // Taking ready-made gains lets a caller with a fixed pan do the trigonometry once instead of
    // per sample.
    void AddPanned(std::int64_t i, double x, const PanGains& g) { Add(i, x * g.Left, x * g.Right); }
    void Add(std::int64_t i, double l, double r) {
        // Sounds may start before frame 0 or ring past the end: the outside part is dropped and
        // the buffer never grows.
        if (i < 0 || i >= Frames()) return;
        L(i) += static_cast<float>(l);
        R(i) += static_cast<float>(r);
    }
    // Frame i of `other` lands on at + i, so a 100-frame buffer mixed at -30 contributes its
    // frames 30 to 99.
    void Mix(const Buffer& other, std::int64_t at = 0, double gain = 1.0) {
        for (std::int64_t i = 0; i < other.Frames(); ++i) Add(at + i, gain * other.L(i), gain * other.R(i));
    }
    void Scale(double gain) {
        for (auto& x : m_L) x = static_cast<float>(x * gain);
        for (auto& x : m_R) x = static_cast<float>(x * gain);
    }

    // The louder channel decides; an empty or silent buffer gives 0, which Normalize tests before
    // dividing.
    double Peak() const {
        double p = 0.0;
        for (std::int64_t i = 0; i < Frames(); ++i) p = std::max({p, std::fabs(double(L(i))), std::fabs(double(R(i)))});
        return p;
    }
    // Averages over both channels together: left constantly 1 with a silent right gives sqrt(0.5),
    // about 0.707.
    double Rms() const {
        if (Frames() == 0) return 0.0;
        double s = 0.0;
        for (std::int64_t i = 0; i < Frames(); ++i) s += double(L(i)) * L(i) + double(R(i)) * R(i);
        return std::sqrt(s / (2.0 * static_cast<double>(Frames())));
    }
    // Mean of both channels: the DC offset.
    double Mean() const {
        if (Frames() == 0) return 0.0;
        double s = 0.0;
        for (std::int64_t i = 0; i < Frames(); ++i) s += double(L(i)) + double(R(i));
        return s / (2.0 * static_cast<double>(Frames()));
    }
    // Largest absolute sample in [from, to).
    double PeakIn(std::int64_t from, std::int64_t to) const {
        double p = 0.0;
        // Both ends are limited to the buffer, so an empty, reversed or outside range yields 0.
        for (std::int64_t i = std::max<std::int64_t>(from, 0); i < std::min(to, Frames()); ++i)
            p = std::max({p, std::fabs(double(L(i))), std::fabs(double(R(i)))});
        return p;
    }

private:
    std::vector<float> m_L, m_R;
};

inline std::int16_t ToPcm16(float x) {
    // Clamping first keeps the cast in range. The scale is symmetric: -1 becomes -32767, so -32768
    // is never produced, and 0.5 becomes 16384 because lround rounds halves away from zero.
    const double v = std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0;
    return static_cast<std::int16_t>(std::lround(v));
}

namespace detail {
// Shifts emit the lowest byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC
// 00 00.
inline void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutU16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
// The caller must ensure four bytes exist at `at`. The unsigned char cast stops bytes from 0x80 up
// being sign-extended into the higher bits.
inline std::uint32_t GetU32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}
inline std::uint16_t GetU16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}
}  // namespace detail

// Canonical 44-byte-header PCM WAV, 16-bit stereo, little-endian.
inline std::string EncodeWav(const Buffer& b) {
    const auto frames = static_cast<std::uint32_t>(b.Frames());
    const std::uint32_t bytes = frames * 4;
    std::string s;
    s.reserve(44 + bytes);
    s += "RIFF";
    // The RIFF size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples.
    detail::PutU32(s, 36 + bytes);
    s += "WAVEfmt ";
    detail::PutU32(s, 16);
    detail::PutU16(s, 1);
    detail::PutU16(s, 2);
    detail::PutU32(s, kSampleRate);
    // Bytes per second, then below it bytes per frame: two channels of two bytes each.
    detail::PutU32(s, kSampleRate * 4);
    detail::PutU16(s, 4);
    detail::PutU16(s, 16);
    s += "data";
    detail::PutU32(s, bytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        detail::PutU16(s, static_cast<std::uint16_t>(ToPcm16(b.L(i))));
        detail::PutU16(s, static_cast<std::uint16_t>(ToPcm16(b.R(i))));
    }
    return s;
}

// Writes through a temporary file so an interrupted build never leaves half a WAV behind.
inline bool WriteWav(const std::string& path, const Buffer& b, std::string& error) {
    const std::string tmp = path + ".part";
    {
        // The enclosing block ends the stream's life, closing the file before it is renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open '" + tmp + "' for writing";
            return false;
        }
        const std::string data = EncodeWav(b);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            error = "cannot write '" + tmp + "'";
            return false;
        }
    }
    // `path` is first touched here, so the earlier failure returns leave an existing file there as
    // it was.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename '" + tmp + "' to '" + path + "'";
        return false;
    }
    return true;
}

// Reads back what EncodeWav writes (16-bit PCM, mono or stereo, 44.1 kHz); false with a reason otherwise.
inline bool DecodeWav(const std::string& s, Buffer& out, std::string& error) {
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    std::size_t at = 12;
    int channels = 0;
    bool haveFormat = false;
    while (at + 8 <= s.size()) {
        const std::string id = s.substr(at, 4);
        const std::uint32_t size = detail::GetU32(s, at + 4);
        at += 8;
        // The loop condition guarantees at <= s.size(), so this subtraction cannot wrap.
        if (size > s.size() - at) {
            error = "chunk '" + id + "' runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            // The size test comes first so that the field reads after it stay inside the chunk.
            if (size < 16 || detail::GetU16(s, at) != 1 || detail::GetU32(s, at + 4) != kSampleRate ||
                detail::GetU16(s, at + 14) != 16) {
                error = "not 16-bit PCM at 44100 Hz";
                return false;
            }
            channels = detail::GetU16(s, at + 2);
            if (channels != 1 && channels != 2) {
                error = "unsupported channel count";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            // Without a format chunk, channels is still 0 and the frame count below would divide
            // by zero.
            if (!haveFormat) {
                error = "data before format";
                return false;
            }
            // An incomplete last frame is dropped: 10 bytes of stereo give 2 frames. `out` is
            // replaced only from here on, so a failed decode leaves it unchanged.
            const std::size_t frames = size / (2u * static_cast<unsigned>(channels));
            out = Buffer(static_cast<std::int64_t>(frames));
            for (std::size_t i = 0; i < frames; ++i) {
                const auto l = static_cast<std::int16_t>(detail::GetU16(s, at + i * 2u * channels));
                // Mono input is copied to both sides.
                const auto r = channels == 2 ? static_cast<std::int16_t>(detail::GetU16(s, at + i * 4u + 2u)) : l;
                out.L(static_cast<std::int64_t>(i)) = static_cast<float>(l / 32767.0);
                out.R(static_cast<std::int64_t>(i)) = static_cast<float>(r / 32767.0);
            }
            return true;
        }
        // Skips chunks of other kinds too. RIFF pads odd-sized chunks to an even length, so a size
        // of 5 advances by 6.
        at += size + (size & 1u);
    }
    error = "no data chunk";
    return false;
}

}  // namespace tw::synth
