// Synthesises every sound effect and music loop the sound and music tables name, as 44.1 kHz
// 16-bit stereo WAV files; the build encodes them to the MP3 assets.
//
//   synth_sounds --sounds Sound.txt --music Music.txt --out DIR
//
// writes DIR/Sounds/<AssetName>.wav and DIR/Music/<AssetName>.wav. The design is chosen by the
// row's id; an id without a design is an error naming the table line.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "synth/Buffer.h"
#include "synth/MusicDesigns.h"
#include "synth/SoundDesigns.h"
#include "synth/Tables.h"

namespace {

namespace fs = std::filesystem;
using namespace tw::synth;

int Fail(const std::string& message) {
    std::fprintf(stderr, "synth_sounds: error: %s\n", message.c_str());
    return 1;
}

bool Write(const fs::path& path, const Buffer& b, const char* intent, std::string& error) {
    if (!WriteWav(path.string(), b, error)) return false;
    std::printf("synth_sounds: %-40s %6.2f s  peak %6.1f dBFS  RMS %6.1f dBFS  (%s)\n",
                path.filename().string().c_str(), b.Seconds(), GainToDb(b.Peak()), GainToDb(b.Rms()), intent);
    return true;
}

void Usage() { std::fprintf(stderr, "usage: synth_sounds --sounds SOUND_TABLE --music MUSIC_TABLE --out DIR\n"); }

}  // namespace

int main(int argc, char** argv) {
    std::string soundTable, musicTable, outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--sounds" || a == "--music" || a == "--out") && i + 1 < argc) {
            (a == "--sounds" ? soundTable : a == "--music" ? musicTable : outDir) = argv[++i];
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return Fail("unknown or incomplete argument '" + a + "'");
        }
    }
    if (soundTable.empty() || musicTable.empty() || outDir.empty()) {
        Usage();
        return Fail("--sounds, --music and --out are all required");
    }

    // Check both tables fully before writing anything.
    const AssetTable sounds = LoadAssetTable(soundTable);
    if (!sounds.Ok()) return Fail(sounds.Error);
    const AssetTable musics = LoadAssetTable(musicTable);
    if (!musics.Ok()) return Fail(musics.Error);
    for (const auto& row : sounds.Rows)
        if (!FindSoundDesign(row.Id))
            return Fail(soundTable + ":" + std::to_string(row.Line) + ": no sound design for id " +
                        std::to_string(row.Id));
    for (const auto& row : musics.Rows)
        if (!FindMusicDesign(row.Id))
            return Fail(musicTable + ":" + std::to_string(row.Line) + ": no music design for id " +
                        std::to_string(row.Id));

    const fs::path soundDir = fs::path(outDir) / "Sounds", musicDir = fs::path(outDir) / "Music";
    std::error_code ec;
    fs::create_directories(soundDir, ec);
    if (ec) return Fail("cannot create '" + soundDir.string() + "': " + ec.message());
    fs::create_directories(musicDir, ec);
    if (ec) return Fail("cannot create '" + musicDir.string() + "': " + ec.message());

    std::string error;
    for (const auto& row : sounds.Rows) {
        const SoundDesign* d = FindSoundDesign(row.Id);
        if (!Write(soundDir / (row.AssetName + ".wav"), d->Render(), d->Intent, error)) return Fail(error);
    }
    for (const auto& row : musics.Rows) {
        const MusicDesign* d = FindMusicDesign(row.Id);
        std::printf("synth_sounds: composing %s ...\n", row.AssetName.c_str());
        std::fflush(stdout);
        if (!Write(musicDir / (row.AssetName + ".wav"), RenderMusic(*d), d->Intent, error)) return Fail(error);
    }
    return 0;
}
