// The built sound and music files, decoded the way the game decodes them.
#include <gtest/gtest.h>

// The mixer is reached directly to read decoded samples; the engine keeps SDL private.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "synth/Buffer.h"
#include "synth/MusicDesigns.h"
#include "synth/Tables.h"
#include "support/AssetRoots.h"
#include "core/AssetUtility.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using game::AssetUtility;

// Sounds are encoded into this build tree; the tables naming them are shipped.
const fs::path kAssetRoot = tw::test::kGeneratedAssets;
const fs::path kTables = fs::path(tw::test::kShippedAssets) / "Game" / "DataTables";

double Db(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

// A decoded clip in the mixer's format: interleaved signed 16-bit stereo at 44.1 kHz.
struct Pcm {
    std::vector<std::int16_t> Samples;
    static constexpr int kChannels = 2;
    static constexpr int kRate = 44100;

    std::int64_t Frames() const { return static_cast<std::int64_t>(Samples.size()) / kChannels; }
    double Seconds() const { return static_cast<double>(Frames()) / kRate; }
    double At(std::int64_t frame, int ch) const {
        return Samples[static_cast<std::size_t>(frame * kChannels + ch)] / 32768.0;
    }
    // Peak and RMS over frames [from, to), full scale = 1.
    double Peak(std::int64_t from = 0, std::int64_t to = -1) const {
        if (to < 0) to = Frames();
        double p = 0.0;
        for (std::int64_t i = from; i < to; ++i)
            for (int c = 0; c < kChannels; ++c) p = std::max(p, std::fabs(At(i, c)));
        return p;
    }
    double Rms(std::int64_t from = 0, std::int64_t to = -1) const {
        if (to < 0) to = Frames();
        double s = 0.0;
        for (std::int64_t i = from; i < to; ++i)
            for (int c = 0; c < kChannels; ++c) s += At(i, c) * At(i, c);
        return to > from ? std::sqrt(s / static_cast<double>((to - from) * kChannels)) : 0.0;
    }
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::int64_t Ms(double ms) { return static_cast<std::int64_t>(ms * Pcm::kRate / 1000.0); }

class SoundAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        s_Open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(Pcm::kRate, AUDIO_S16SYS, 2, 1024) == 0;
        if (!s_Open) {
            s_Error = Mix_GetError();
            return;
        }
        Mix_Init(MIX_INIT_MP3);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        s_SpecOk = rate == Pcm::kRate && format == AUDIO_S16SYS && channels == Pcm::kChannels;
    }
    static void TearDownTestSuite() {
        if (s_Open) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        ASSERT_TRUE(s_Open) << "mixer did not open: " << s_Error;
        ASSERT_TRUE(s_SpecOk) << "mixer did not give 44.1 kHz signed 16-bit stereo";
    }

    // Mix_LoadWAV decodes the whole file, whatever its format, into the mixer's format.
    static bool Decode(const fs::path& path, Pcm& out) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk) return false;
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        out.Samples.assign(s, s + chunk->alen / sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return true;
    }

    static synth::AssetTable Table(const char* name) {
        return synth::LoadAssetTable((kTables / (std::string(name) + ".txt")).string());
    }

    static inline bool s_Open = false;
    static inline bool s_SpecOk = false;
    static inline std::string s_Error;
};

TEST_F(SoundAssets, SoundTableHasARowForEverySoundIdOfTheGame) {
    const auto table = Table("Sound");
    ASSERT_TRUE(table.Ok()) << table.Error;
    std::set<int> ids;
    for (const auto& row : table.Rows) ids.insert(row.Id);
    std::set<int> wanted;
    for (int id = 1; id <= 15; ++id) wanted.insert(id);
    EXPECT_EQ(ids, wanted);
}

TEST_F(SoundAssets, EverySoundIsAShortAudibleCleanMp3) {
    const auto table = Table("Sound");
    ASSERT_TRUE(table.Ok()) << table.Error;
    ASSERT_FALSE(table.Rows.empty());
    for (const auto& row : table.Rows) {
        const fs::path path = kAssetRoot / AssetUtility::GetSoundAsset(row.AssetName);
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::exists(path));
        Pcm pcm;
        ASSERT_TRUE(Decode(path, pcm)) << Mix_GetError();
        EXPECT_GE(pcm.Seconds(), 0.05);
        EXPECT_LE(pcm.Seconds(), 3.0);
        const double peak = pcm.Peak();
        EXPECT_LT(peak, 32767.0 / 32768.0) << "clipped";
        EXPECT_GT(Db(peak), -12.0);
        EXPECT_GT(Db(pcm.Rms()), -36.0);
        // Starts and ends at rest: no click when it begins or is cut off at its end.
        EXPECT_LT(Db(std::fabs(pcm.At(0, 0)) + std::fabs(pcm.At(0, 1))), -30.0);
        EXPECT_LT(Db(pcm.Peak(pcm.Frames() - Ms(3), pcm.Frames())), -40.0);
    }
}

TEST_F(SoundAssets, EveryMusicIsALongMp3HoldingExactlyItsSeamlessLoop) {
    const auto table = Table("Music");
    ASSERT_TRUE(table.Ok()) << table.Error;
    ASSERT_FALSE(table.Rows.empty());
    for (const auto& row : table.Rows) {
        const fs::path path = kAssetRoot / AssetUtility::GetMusicAsset(row.AssetName);
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::exists(path));
        Mix_Music* music = Mix_LoadMUS(path.string().c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        const double duration = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        EXPECT_GE(duration, 20.0);

        Pcm pcm;
        ASSERT_TRUE(Decode(path, pcm)) << Mix_GetError();
        EXPECT_NEAR(pcm.Seconds(), duration, 0.05);
        EXPECT_LT(pcm.Peak(), 32767.0 / 32768.0) << "clipped";
        EXPECT_GT(Db(pcm.Rms()), -30.0);
        // Exactly one loop, to the frame: the encoder's delay and padding are gone on decode, so
        // repeating the file repeats the loop with no gap (the loop itself is seamless by
        // construction; the sequencer tests prove that).
        const synth::MusicDesign* design = synth::FindMusicDesign(row.Id);
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(pcm.Frames(), design->Compose().LoopFrames());
        EXPECT_GT(Db(pcm.Rms(0, Ms(20))), -45.0);
        EXPECT_GT(Db(pcm.Rms(pcm.Frames() - Ms(20), pcm.Frames())), -45.0);

        // Both ends match the lossless loop the build encoded: nothing shifted, no codec smear
        // at the loop point.
        const fs::path wav = fs::path(TW_SYNTH_DIR) / "Music" / (row.AssetName + ".wav");
        if (!fs::exists(wav)) continue;
        synth::Buffer source;
        std::string error;
        ASSERT_TRUE(synth::DecodeWav(ReadFile(wav), source, error)) << error;
        ASSERT_EQ(source.Frames(), pcm.Frames());
        const auto edgeError = [&](std::int64_t from, std::int64_t to) {
            double s = 0.0;
            for (std::int64_t i = from; i < to; ++i) {
                const double l = source.L(i) - pcm.At(i, 0), r = source.R(i) - pcm.At(i, 1);
                s += l * l + r * r;
            }
            return std::sqrt(s / static_cast<double>(2 * (to - from)));
        };
        EXPECT_LT(Db(edgeError(0, Ms(20))), -45.0);
        EXPECT_LT(Db(edgeError(pcm.Frames() - Ms(20), pcm.Frames())), -45.0);
    }
}

}  // namespace
}  // namespace tw::test
