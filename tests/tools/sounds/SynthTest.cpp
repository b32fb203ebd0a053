// The sound synthesiser's building blocks and designs, rendered in memory.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "synth/Buffer.h"
#include "synth/Dsp.h"
#include "synth/MusicDesigns.h"
#include "synth/Sequencer.h"
#include "synth/SoundDesigns.h"
#include "synth/Tables.h"
#include "synth/Voices.h"
#include "support/AssetRoots.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using namespace tw::synth;

// Each design is rendered once and held to the same limits. The count of 15 has to change together
// with the design list.
TEST(SoundDesigns, EveryDesignIsAShortLevelCleanOneShot) {
    ASSERT_EQ(SoundDesigns().size(), 15u);
    for (const auto& d : SoundDesigns()) {
        SCOPED_TRACE("sound id " + std::to_string(d.Id));
        const Buffer b = d.Render();
        EXPECT_GE(b.Seconds(), 0.05);
        EXPECT_LE(b.Seconds(), 3.0);
        // Headroom below full scale so that MP3 encoding cannot clip.
        EXPECT_LT(GainToDb(b.Peak()), -1.0);
        // Together with the check above, the peak must lie between about 0.25 and 0.89 of full
        // scale. The RMS floor of -36 dB, about 0.016, also rejects a lone spike in near silence.
        EXPECT_GT(GainToDb(b.Peak()), -12.0);
        EXPECT_GT(GainToDb(b.Rms()), -36.0);
        EXPECT_LT(std::fabs(b.Mean()), 1e-3) << "DC offset";
        // A sound that starts or stops away from zero clicks. The first frame may hold a trace,
        // the last must be exactly zero on both channels.
        EXPECT_LT(b.PeakIn(0, 1), 1e-3);
        EXPECT_EQ(b.L(b.Frames() - 1), 0.0f);
        EXPECT_EQ(b.R(b.Frames() - 1), 0.0f);
    }
}

TEST(SoundDesigns, RenderTheSameEveryTimeAndNoTwoIdsSoundAlike) {
    std::set<std::string> distinct;
    for (const auto& d : SoundDesigns()) {
        SCOPED_TRACE("sound id " + std::to_string(d.Id));
        // Comparing encoded bytes ignores differences too small to change a 16-bit sample. The
        // second render catches random or leftover state in a design, and the set comes out
        // smaller than the list if two ids give the same bytes.
        const std::string first = EncodeWav(d.Render());
        EXPECT_EQ(first, EncodeWav(d.Render()));
        distinct.insert(first);
    }
    EXPECT_EQ(distinct.size(), SoundDesigns().size());
}

TEST(SoundDesigns, EveryRowOfTheShippedTablesHasADesign) {
    const fs::path tables = fs::path(tw::test::kShippedAssets) / "Game" / "DataTables";
    const auto sounds = LoadAssetTable((tables / "Sound.txt").string());
    ASSERT_TRUE(sounds.Ok()) << sounds.Error;
    // The check runs one way: a row without a design fails, a design without a row does not.
    for (const auto& row : sounds.Rows) EXPECT_NE(FindSoundDesign(row.Id), nullptr) << row.AssetName;
    const auto musics = LoadAssetTable((tables / "Music.txt").string());
    ASSERT_TRUE(musics.Ok()) << musics.Error;
    // With no rows the loop below would pass without having checked anything.
    ASSERT_FALSE(musics.Rows.empty());
    for (const auto& row : musics.Rows) EXPECT_NE(FindMusicDesign(row.Id), nullptr) << row.AssetName;
}

// Steady-state gain of a filter for a sine at `hz`.
double SineGain(Biquad f, double hz) {
    // The filter arrives by value, so each measurement runs on its own copy and leaves the
    // caller's filter state alone.
    Phase ph;
    double in = 0.0, out = 0.0;
    // Half a second of sine is fed in but only its second half is summed, to leave out the
    // filter's start-up transient. The measured quarter second holds whole cycles at the
    // frequencies used here, 25 of them at 100 Hz.
    const int n = kSampleRate / 2;
    for (int i = 0; i < n; ++i) {
        const double x = SineAt(ph.Advance(hz));
        const double y = f.Process(x);
        if (i >= n / 2) {
            in += x * x;
            out += y * y;
        }
    }
    // Both sums cover the same samples, so the root of their ratio is the RMS gain.
    return std::sqrt(out / in);
}

TEST(SynthFilters, PassAndStopTheirBands) {
    struct Case {
        const char* Name;
        Biquad Filter;
        double Hz;
        // Within 0.5 dB means a factor of 0.94 to 1.06; -30 dB is about 0.03 and -20 dB is 0.1. In
        // the stop rows -200 dB is just a distant floor.
        double MinDb, MaxDb;
    };
    Biquad low, high, band;
    low.LowPass(1000.0);
    high.HighPass(1000.0);
    band.BandPass(1000.0, 2.0);
    const Case cases[] = {
        {"low-pass passes 100 Hz", low, 100.0, -0.5, 0.5},
        {"low-pass stops 8 kHz", low, 8000.0, -200.0, -30.0},
        {"high-pass stops 100 Hz", high, 100.0, -200.0, -30.0},
        {"high-pass passes 8 kHz", high, 8000.0, -0.5, 0.5},
        {"band-pass passes its centre", band, 1000.0, -0.5, 0.5},
        {"band-pass stops 100 Hz", band, 100.0, -200.0, -20.0},
        {"band-pass stops 8 kHz", band, 8000.0, -200.0, -20.0},
    };
    for (const auto& c : cases) {
        const double db = GainToDb(SineGain(c.Filter, c.Hz));
        EXPECT_GE(db, c.MinDb) << c.Name;
        EXPECT_LE(db, c.MaxDb) << c.Name;
    }
}

TEST(SynthEnvelope, ReleaseLeavesFromTheReachedLevelAndEndsAtZero) {
    const Adsr env{0.1, 0.1, 0.5, 0.2};
    // Released in the middle of the attack: no jump up to the sustain level.
    const double early = 0.05;
    // The second argument is the moment of release. Sampling a microsecond either side of it shows
    // that the release carries on from the level reached, which halfway through the 0.1 s attack
    // is 0.5.
    EXPECT_NEAR(env.Level(early - 1e-6, early), env.Level(early + 1e-6, early), 1e-4);
    EXPECT_NEAR(env.Level(early + 1e-6, early), 0.5, 1e-3);
    // Released after the decay: from the sustain level.
    EXPECT_NEAR(env.Level(1.0 + 1e-6, 1.0), env.Sustain, 1e-4);
    // The zero must be exact, so that a voice cut off at its full length ends without a step.
    // Times before the note starts are silent too.
    EXPECT_EQ(env.Level(env.Length(1.0), 1.0), 0.0);
    EXPECT_EQ(env.Level(-0.01, 1.0), 0.0);
}

// A short loop whose notes ring over its end, through echo and reverb.
Song RingingLoop(int repeats) {
    Song s;
    s.Bpm = 120.0;
    // Four beats at 120 bpm last 2 s, so a 7 s tail spans several passes of the short loop.
    s.LoopBeats = 4 * repeats;
    s.TailSeconds = 7.0;  // the bell's whole tail
    s.Echo = {0.3, 0.3, 1.0, 3000.0, 1.0};
    s.Reverb = {0.6, 0.5, 1.0, 1.0, 0.01};
    Track bell;
    bell.EchoSend = 0.3;
    bell.ReverbSend = 0.4;
    bell.Play = [](Buffer& out, double start, double hz, double, double vel, double pan) {
        Bell(out, start, hz, 0.3 * vel, pan, 0.8);
    };
    Track pad;
    pad.ReverbSend = 0.5;
    pad.Play = [](Buffer& out, double start, double hz, double held, double vel, double pan) {
        Pad(out, start, hz, held, 0.2 * vel, pan);
    };
    for (int r = 0; r < repeats; ++r) {
        // The bell starts half a beat before the pass ends and the pad is held right up to the
        // end, so both ring across the seam. Opposite pans make the two channels differ.
        bell.Notes.push_back({4.0 * r + 3.5, 0.5, 76, 1.0, 0.3});
        pad.Notes.push_back({4.0 * r + 2.0, 2.0, 57, 1.0, -0.3});
    }
    s.Tracks = {bell, pad};
    return s;
}

TEST(SynthSequencer, ALoopSoundsLikeTheMiddleOfItsEndlessRepetition) {
    // One loop, and the same music written out four times in one loop: the long one's second copy
    // has the first copy's tails and echoes behind it in plain time order, which is what the
    // short loop must sound like when it repeats.
    const Buffer loop = RenderSong(RingingLoop(1));
    const Buffer longer = RenderSong(RingingLoop(4));
    // The comparison below steps by one short loop, so the lengths must match to the frame.
    ASSERT_EQ(longer.Frames(), 4 * loop.Frames());
    // The tail of the last note has come round to the start.
    EXPECT_GT(loop.PeakIn(0, SecondsToFrames(0.1)), 0.05 * loop.Peak());
    double worst = 0.0;
    for (std::int64_t i = 0; i < loop.Frames(); ++i) {
        // The offset of one loop length picks the long render's second copy. Its first copy would
        // also match only if the long loop wraps its own tails correctly, so it is not the
        // reference.
        worst = std::max(worst, std::fabs(double(loop.L(i)) - longer.L(loop.Frames() + i)));
        worst = std::max(worst, std::fabs(double(loop.R(i)) - longer.R(loop.Frames() + i)));
    }
    EXPECT_LT(worst, 1e-3);
}

TEST(SynthWav, WritesWhatItReadsBackAndClipsAtFullScale) {
    Buffer b(3);
    b.L(0) = 0.5f;
    b.R(0) = -0.25f;
    b.L(1) = 1.5f;
    b.R(1) = -2.0f;
    const std::string data = EncodeWav(b);
    // A 44-byte header, then three frames of two 16-bit samples: 56 bytes.
    ASSERT_EQ(data.size(), 44u + 3u * 4u);
    Buffer back;
    std::string error;
    ASSERT_TRUE(DecodeWav(data, back, error)) << error;
    ASSERT_EQ(back.Frames(), 3);
    // In-range samples may be off by one 16-bit step from rounding, while the clipped ones below
    // must come back as exactly full scale.
    EXPECT_NEAR(back.L(0), 0.5, 1.0 / 32767);
    EXPECT_NEAR(back.R(0), -0.25, 1.0 / 32767);
    EXPECT_EQ(back.L(1), 1.0f);
    EXPECT_EQ(back.R(1), -1.0f);
    // Forty bytes end inside the header, so decoding has to report failure.
    EXPECT_FALSE(DecodeWav(data.substr(0, 40), back, error));
}

TEST(SynthTables, ReadIdsAndAssetNamesAcrossLineEndingsAndQuotes) {
    const auto t =
        ParseAssetTable("#\tId\tNote\tAssetName\n\t1\t\tGotCoin\t160\r\n\t\"2\"\t\t\"Boss_In\"\r\r\t3\t\tX-1", "T.txt");
    ASSERT_TRUE(t.Ok()) << t.Error;
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.Rows[0].Id, 1);
    EXPECT_EQ(t.Rows[0].AssetName, "GotCoin");
    EXPECT_EQ(t.Rows[1].Id, 2);
    EXPECT_EQ(t.Rows[1].AssetName, "Boss_In");
    EXPECT_EQ(t.Rows[2].AssetName, "X-1");
    EXPECT_EQ(t.Rows[2].Line, 5);
}

TEST(SynthTables, BadRowsNameTheirFileLineAndColumn) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"\t1\t\tA\n\tx\t\tB\n", "T.txt:2: column 1: 'x' is not an integer id"},
        {"\t1\t\tA\n\t2x\t\tB\n", "T.txt:2: column 1: '2x' is not an integer id"},
        {"#\n\t1\t\n", "T.txt:2: expected at least 4 tab-separated columns, found 3"},
        {"\t1\t\t../Up\n", "T.txt:1: column 3: asset name '../Up'"},
        {"\t1\t\tA/B\n", "T.txt:1: column 3: asset name 'A/B'"},
        {"\t1\t\t\n", "T.txt:1: column 3: asset name ''"},
        {"\t1\t\tA\n\t1\t\tB\n", "T.txt:2: column 1: id 1 already used on line 1"},
        {"\t1\t\tA\n\t2\t\tA\n", "T.txt:2: column 3: asset name 'A' already used on line 1"},
    };
    for (const auto& c : cases) {
        const auto t = ParseAssetTable(c.Text, "T.txt");
        // rfind from position 0 is a starts-with test, so the message may go on after the expected
        // text. An empty error, meaning the bad table was accepted, fails as well.
        EXPECT_EQ(t.Error.rfind(c.Error, 0), 0u) << "got: " << t.Error << "\nwanted: " << c.Error;
    }
}

}  // namespace
}  // namespace tw::test
