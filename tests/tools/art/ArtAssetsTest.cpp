// The built pictures: every texture the data tables name, plus the sea pictures the entity
// templates use, exists under the build's generated asset root, decodes with SDL2_image, has the size of its class
// and actually shows something. And the rasterising tool fails loudly on broken input.
#include <gtest/gtest.h>

// Pictures are decoded directly; the engine keeps SDL private.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/AssetRoots.h"
#include "core/AssetUtility.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using game::AssetUtility;

// Pictures are built into this build tree; the tables naming them are shipped.
const fs::path kAssetRoot = tw::test::kGeneratedAssets;
const fs::path kTables = fs::path(tw::test::kShippedAssets) / "Game" / "DataTables";

// A table's rows as column-name -> value, the names taken from its "#\tId\t..." header line.
std::vector<std::map<std::string, std::string>> ReadTable(const std::string& name) {
    std::ifstream in(kTables / (name + ".txt"));
    EXPECT_TRUE(in) << name;
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    std::string line;
    // Empty fields between tabs are kept, so "a\t\tb" gives three columns and later ones stay
    // aligned. A trailing tab adds no field, and a carriage return at the end of a field is
    // dropped.
    auto split = [](const std::string& s) {
        std::vector<std::string> out;
        std::stringstream ss(s);
        std::string f;
        while (std::getline(ss, f, '\t')) {
            if (!f.empty() && f.back() == '\r') f.pop_back();
            out.push_back(f);
        }
        return out;
    };
    while (std::getline(in, line)) {
        auto cols = split(line);
        // Blank lines and lines without a tab carry no row.
        if (cols.size() < 2) continue;
        // A "#" in the first column marks a line that is not data. The one whose second column is
        // "Id" supplies the names, so it has to stand above the rows it describes.
        if (cols[0] == "#") {
            if (cols[1] == "Id") header = cols;
            continue;
        }
        std::map<std::string, std::string> row;
        // Column 0 is the marker column and is skipped. A row shorter than the header simply lacks
        // the later keys, and row.at() in the tests then throws, which GoogleTest reports as a
        // failure.
        for (std::size_t i = 1; i < cols.size() && i < header.size(); ++i) row[header[i]] = cols[i];
        rows.push_back(row);
    }
    // Without a header each row would be an empty map. The check is non-fatal because ASSERT
    // macros cannot be used in a function that returns a value.
    EXPECT_FALSE(header.empty()) << name << " has no column header";
    return rows;
}

// An empty error means the picture was decoded; otherwise the sizes and counts stay 0.
struct Picture {
    int w = 0, h = 0;
    int opaque = 0;   // pixels with alpha above half
    int colours = 0;  // distinct colours among the visible pixels (capped)
    std::string error;
};

Picture Inspect(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        p.error = IMG_GetError();
        return p;
    }
    // RGBA32 gives the bytes in the order R, G, B, A on either endianness, so px[3] below is the
    // alpha whatever format the file had.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        p.error = SDL_GetError();
        return p;
    }
    p.w = s->w;
    p.h = s->h;
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which can be more than w * 4, so each row start is computed
        // from the pitch.
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* px = row + x * 4;
            if (px[3] > 127) ++p.opaque;
            // The cap bounds the set on large pictures; Check asks only for more than 8, far below
            // 64. Alpha is part of the key, so one colour at two opacities counts as two.
            if (px[3] > 0 && seen.size() < 64)
                seen.insert((Uint32(px[0]) << 24) | (Uint32(px[1]) << 16) | (Uint32(px[2]) << 8) | px[3]);
        }
    }
    p.colours = static_cast<int>(seen.size());
    SDL_FreeSurface(s);
    return p;
}

// Size classes: an exact size, or bounds on width and height.
struct SizeClass {
    const char* name;
    int minW, maxW, minH, maxH;
};
// Both ends are inclusive, so an equal minimum and maximum demand that exact size. Width and
// height are checked separately, not as a ratio.
constexpr SizeClass kBackdrop{"backdrop", 1080, 1080, 1920, 1920};
constexpr SizeClass kCannon{"cannon barrel", 200, 200, 260, 260};
constexpr SizeClass kCannonBase{"cannon base", 220, 220, 220, 220};
constexpr SizeClass kBall{"ball", 32, 72, 32, 72};
constexpr SizeClass kIcon{"upgrade icon", 160, 160, 160, 160};
constexpr SizeClass kSmallFish{"small fish", 60, 140, 110, 180};
constexpr SizeClass kMidFish{"mid fish", 140, 280, 240, 400};
constexpr SizeClass kBoss{"boss", 380, 800, 560, 1000};
constexpr SizeClass kNet{"net", 200, 320, 200, 320};
constexpr SizeClass kToolArea{"tool area", 360, 480, 360, 480};
constexpr SizeClass kParticle{"particle", 32, 200, 32, 200};
constexpr SizeClass kSprite{"sprite", 20, 480, 10, 480};

struct Expected {
    std::string asset;  // path under the generated asset root
    SizeClass size;
    std::string why;  // which table or template names it
};

class ArtAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }

    // Checks each distinct asset against its size class and for visible content. The ASSERTs leave
    // this function at the first missing or undecodable picture, so later entries are not looked
    // at in that run; the EXPECTs let the loop go on.
    static void Check(const std::vector<Expected>& list) {
        std::set<std::string> done;
        for (const Expected& e : list) {
            // Many rows can share a picture. It is decoded once, with the size class and reason of
            // its first entry.
            if (!done.insert(e.asset).second) continue;
            SCOPED_TRACE(e.asset + " (" + e.why + ")");
            const fs::path file = kAssetRoot / e.asset;
            ASSERT_TRUE(fs::exists(file)) << "not built";
            const Picture p = Inspect(file);
            ASSERT_TRUE(p.error.empty()) << p.error;
            EXPECT_GE(p.w, e.size.minW) << e.size.name;
            EXPECT_LE(p.w, e.size.maxW) << e.size.name;
            EXPECT_GE(p.h, e.size.minH) << e.size.name;
            EXPECT_LE(p.h, e.size.maxH) << e.size.name;
            // More than one pixel in 200 must be mostly opaque. A 200x260 barrel has 52000 pixels,
            // so it needs at least 261.
            EXPECT_GT(p.opaque, p.w * p.h / 200) << "nearly transparent";
            EXPECT_GT(p.colours, 8) << "flat: one colour";
        }
    }
};

TEST_F(ArtAssets, CannonTableNamesBarrelsBasesAndBalls) {
    std::vector<Expected> list;
    for (const auto& row : ReadTable("Cannon")) {
        list.push_back({AssetUtility::GetUITextureAssets(row.at("Icon")), kCannon, "Cannon " + row.at("Id") + " Icon"});
        list.push_back({AssetUtility::GetUITextureAssets(row.at("BaseIcon")), kCannonBase,
                        "Cannon " + row.at("Id") + " BaseIcon"});
        list.push_back({AssetUtility::GetCannonBallTextureAssets(row.at("BulletIcon")), kBall,
                        "Cannon " + row.at("Id") + " BulletIcon"});
    }
    // Each row adds three entries, so 300 means at least 100 cannon rows. A truncated table would
    // otherwise pass with little tested.
    ASSERT_GE(list.size(), 300u);
    Check(list);
}

TEST_F(ArtAssets, ChapterIconsAreBossPicturesAndTipsIconsAreUpgradeIcons) {
    std::vector<Expected> list;
    for (const auto& row : ReadTable("Chapter"))
        list.push_back(
            {AssetUtility::GetFishTextureAssets(row.at("Icon")), kBoss, "Chapter " + row.at("Id") + " Icon"});
    for (const auto& row : ReadTable("Tips"))
        list.push_back({AssetUtility::GetUITextureAssets(row.at("Icon")), kIcon, "Tips " + row.at("Id") + " Icon"});
    // Check passes on an empty list, so the tables must have yielded something first.
    ASSERT_FALSE(list.empty());
    Check(list);
}

TEST_F(ArtAssets, EveryUpgradeCategoryHasItsIcon) {
    // Category values of the upgrade table, in enumeration order from 1.
    const char* names[] = {"Hurt",     "SmallFishEarning", "MidFishEarning", "BossFishEarning", "NetProbability",
                           "NetRange", "LowerCost",        "HigherPrice",    "FireVelocity",    "CriticalProbability",
                           "Bounds",   "Electrified",      "Laser",          "PolluteWeak"};
    // The table may repeat a category over many rows; the set leaves one check for each.
    std::set<int> categories;
    for (const auto& row : ReadTable("Upgrade")) categories.insert(std::stoi(row.at("Category")));
    ASSERT_FALSE(categories.empty());
    std::vector<Expected> list;
    for (int c : categories) {
        // The two bounds protect the names[c - 1] lookup below: 1 picks "Hurt" and 14 picks
        // "PolluteWeak". A new category needs both a new name and a higher limit.
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 14) << "a category without a name here: add its icon";
        list.push_back(
            {AssetUtility::GetUITextureAssets(std::string("Icon_") + names[c - 1]), kIcon, "Upgrade category"});
    }
    Check(list);
}

// Fish entities of the entity table, each with its still and its swim frames of one size.
TEST_F(ArtAssets, EveryFishEntityHasAStillAndFourSwimFramesOfOneSize) {
    // Keyed by asset name, so entities that share a picture set are tested once.
    std::map<std::string, SizeClass> fish;
    for (const auto& row : ReadTable("Entity")) {
        const std::string& n = row.at("AssetName");
        // rfind with position 0 matches only at the start of the name, so it is a prefix test.
        // Entities matching none of the branches are not treated as fish.
        if (n.rfind("SmallFish", 0) == 0) fish.emplace(n, kSmallFish);
        else if (n.rfind("MidFish", 0) == 0) fish.emplace(n, kMidFish);
        else if (n == "LanternFish" || n == "DevilFish" || n == "Turtle" || n == "Shark") fish.emplace(n, kBoss);
    }
    // A fixed count notices a fish whose renamed asset no longer matches the branches above.
    // Adding a fish to the table means changing it, and a new boss also needs its name in the
    // list.
    ASSERT_EQ(fish.size(), 12u);
    std::vector<Expected> list;
    for (const auto& [name, size] : fish) {
        // If the still does not decode its size is 0x0, so good frames fail the comparison too;
        // Check at the end then gives the cause.
        const Picture still = Inspect(kAssetRoot / AssetUtility::GetFishTextureAssets(name));
        list.push_back({AssetUtility::GetFishTextureAssets(name), size, "Entity " + name});
        std::set<std::size_t> distinct;  // content hashes
        for (int f = 0; f < 4; ++f) {
            const std::string frame = name + "_" + std::to_string(f);
            list.push_back({AssetUtility::GetFishTextureAssets(frame), size, "swim frame of " + name});
            const Picture p = Inspect(kAssetRoot / AssetUtility::GetFishTextureAssets(frame));
            EXPECT_EQ(p.w, still.w) << frame;
            EXPECT_EQ(p.h, still.h) << frame;
            std::ifstream in(kAssetRoot / AssetUtility::GetFishTextureAssets(frame), std::ios::binary);
            // The whole file is hashed, not the decoded pixels. Missing frames read as empty
            // strings and hash alike, so two of them also bring the count below 4.
            distinct.insert(std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {})));
        }
        // A swim cycle whose frames are all the same picture does not move.
        EXPECT_EQ(distinct.size(), 4u) << name;
    }
    Check(list);
}

TEST_F(ArtAssets, SeaPicturesOfBackdropsNetsToolsAndEffects) {
    // These names are written out by hand and not read from a table, so a new sea picture is
    // covered only once it is added here.
    std::vector<Expected> list;
    for (int i = 1; i <= 4; ++i)
        list.push_back(
            {AssetUtility::GetSceneTextureAssets("Background" + std::to_string(i)), kBackdrop, "Sea backdrop"});
    for (const char* n : {"S_Net1", "S_Net2", "S_Net3"})
        list.push_back({AssetUtility::GetSceneTextureAssets(n), kNet, "net by range level"});
    for (const char* n : {"ShockNet", "Radiation"})
        list.push_back({AssetUtility::GetSceneTextureAssets(n), kToolArea, "tool"});
    for (const char* n : {"Coin", "Diamond", "Bubble", "Ripple", "Sparkle", "WaterDrop", "FireCross", "ShockSpark",
                          "RadiationPuff", "LaserFlare", "MuzzleFlash"})
        list.push_back({AssetUtility::GetSceneTextureAssets(n), kParticle, "effect"});
    list.push_back({AssetUtility::GetSceneTextureAssets("Laser"), kSprite, "laser beam"});
    list.push_back({AssetUtility::GetSceneTextureAssets("Treasure"), kSprite, "treasure"});
    for (const char* n : {"HpBar_Frame", "HpBar_Fill", "HpBar_BossFrame", "HpBar_BossFill", "Tip_CriticalFrame",
                          "Tip_ComboBanner", "Tip_BossReward", "Tip_Coin", "Tip_Diamond"})
        list.push_back({AssetUtility::GetUITextureAssets(n), kSprite, "fish bar or tip"});
    Check(list);
}

// RGBA pixels of a decoded surface, row by row; empty when it did not decode.
std::vector<Uint8> RgbaOf(SDL_Surface* loaded, int& w, int& h) {
    // Takes over the loaded surface and frees it on each path. When it returns empty, w and h keep
    // the caller's values.
    std::vector<Uint8> px;
    if (!loaded) return px;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return px;
    w = s->w;
    h = s->h;
    for (int y = 0; y < h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        // Copies only the w * 4 bytes of pixels and leaves out padding at the row's end, so two
        // surfaces with different pitches can still compare equal.
        px.insert(px.end(), row, row + w * 4);
    }
    SDL_FreeSurface(s);
    return px;
}

TEST_F(ArtAssets, SplashPicturesAreBuiltWithExactlyThePixelsTheirDrawingsDecodeTo) {
    // The splash scene names the built pictures, and they must look as the SVGs did when the
    // game decoded them itself: same size, same pixels.
    const fs::path drawn = fs::path(TW_SOURCE_DIR) / "assets" / "Drawn" / "UI";
    std::ifstream scene(fs::path(tw::test::kShippedAssets) / "Game" / "Scenes" / "Splash.json");
    std::stringstream text;
    // If the scene cannot be opened the text stays empty, and the search below fails for every
    // name.
    text << scene.rdbuf();
    for (const char* name : {"SplashBackground", "SplashEmblem", "SplashPanel", "SplashBarFrame", "SplashBarFill"}) {
        SCOPED_TRACE(name);
        const std::string asset = std::string("Game/Textures/UI/") + name + ".png";
        // The quotes make this match a complete JSON string, so a longer path that merely contains
        // the asset's path does not count.
        EXPECT_NE(text.str().find("\"" + asset + "\""), std::string::npos) << "the splash scene does not use it";
        int sw = 0, sh = 0, pw = 0, ph = 0;
        SDL_RWops* rw = SDL_RWFromFile((drawn / (std::string(name) + ".svg")).string().c_str(), "rb");
        ASSERT_NE(rw, nullptr) << SDL_GetError();
        // A width and height of 0 ask SDL_image for the size authored in the SVG. The stream stays
        // the caller's, hence the close afterwards.
        std::vector<Uint8> fromSvg = RgbaOf(IMG_LoadSizedSVG_RW(rw, 0, 0), sw, sh);
        SDL_RWclose(rw);
        std::vector<Uint8> fromPng = RgbaOf(IMG_Load((kAssetRoot / asset).string().c_str()), pw, ph);
        ASSERT_FALSE(fromSvg.empty()) << IMG_GetError();
        ASSERT_FALSE(fromPng.empty()) << "not built: " << IMG_GetError();
        // The byte vectors carry no shape: a 20x10 and a 10x20 picture of one colour would compare
        // equal, so the sizes are compared separately.
        EXPECT_EQ(pw, sw);
        EXPECT_EQ(ph, sh);
        EXPECT_TRUE(fromPng == fromSvg) << "the built picture differs from its drawing";
    }
}

TEST_F(ArtAssets, BackdropsDifferInMoodFromChapterToChapter) {
    // Mean brightness falls from the sunny reef to the abyss, so each chapter reads deeper.
    double last = 1e9;
    for (int i = 1; i <= 4; ++i) {
        SDL_Surface* s = IMG_Load(
            (kAssetRoot / AssetUtility::GetSceneTextureAssets("Background" + std::to_string(i))).string().c_str());
        ASSERT_NE(s, nullptr);
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(c, nullptr);
        double sum = 0;
        // The open water where the fish swim: the upper half.
        for (int y = 0; y < c->h / 2; y += 4) {
            const auto* row = static_cast<const Uint8*>(c->pixels) + static_cast<std::ptrdiff_t>(y) * c->pitch;
            for (int x = 0; x < c->w; x += 4) {
                EXPECT_EQ(row[x * 4 + 3], 255) << "backdrop " << i << " has a hole at " << x << "," << y;
                sum += row[x * 4] + row[x * 4 + 1] + row[x * 4 + 2];
            }
        }
        SDL_FreeSurface(c);
        // Sums stand in for means, which works because the backdrops share one size, as kBackdrop
        // demands elsewhere. The comparison is strict, so two equal backdrops fail.
        EXPECT_LT(sum, last) << "Background" << i << " is not darker than the chapter before";
        last = sum;
    }
}

// The pixels of a built picture as RGBA bytes, or empty with a failure.
std::vector<Uint8> Rgba(const fs::path& file, int& w, int& h) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    // Non-fatal because the function returns a value; the caller has to test for an empty result.
    EXPECT_NE(s, nullptr) << file << ": " << IMG_GetError();
    if (!s) return {};
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return {};
    w = c->w;
    h = c->h;
    // The buffer is tightly packed, so pixel x, y starts at (y * w + x) * 4 whatever the surface's
    // pitch. The comparison loop of the cannon test relies on this.
    std::vector<Uint8> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::copy_n(static_cast<const Uint8*>(c->pixels) + static_cast<std::ptrdiff_t>(y) * c->pitch, w * 4,
                    out.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    SDL_FreeSurface(c);
    return out;
}

TEST_F(ArtAssets, EveryCannonLevelLooksDifferentFromTheLevelBefore) {
    // Players pair equal cannons by eye, so the barrel picture (the turret is in it) has to change
    // clearly at every level, not only where the tier and its mount change. Share of the picture
    // whose colour (over a neutral backing) moves by more than a fifth of the range:
    constexpr double kMinChanged = 0.04;
    const auto rows = ReadTable("Cannon");
    // Neighbouring rows are compared in file order, so the table has to list the levels in
    // sequence, and at least two are needed for any comparison.
    ASSERT_GE(rows.size(), 2u);
    int pw = 0, ph = 0;
    std::vector<Uint8> prev = Rgba(kAssetRoot / AssetUtility::GetUITextureAssets(rows[0].at("Icon")), pw, ph);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string name = rows[i].at("Icon");
        int w = 0, h = 0;
        std::vector<Uint8> cur = Rgba(kAssetRoot / AssetUtility::GetUITextureAssets(name), w, h);
        ASSERT_FALSE(cur.empty()) << name;
        // Equal sizes let one index address both buffers. This also covers a first picture that
        // failed to load: pw is still 0, so the test stops here before reading the empty prev.
        ASSERT_EQ(w, pw) << name;
        ASSERT_EQ(h, ph) << name;
        long changed = 0;
        for (std::size_t p = 0; p < cur.size(); p += 4) {
            int most = 0;
            // The largest change of any one channel decides, so a pure hue shift counts even when
            // the brightness stays about the same.
            for (int ch = 0; ch < 3; ++ch) {
                // Composited over mid grey, so a pixel that appears or vanishes counts too.
                const int a = (prev[p + ch] * prev[p + 3] + 128 * (255 - prev[p + 3])) / 255;
                // Alpha 255 leaves the channel as it is and alpha 0 gives 128. A pixel going from
                // transparent to an opaque 255 therefore moves by 127.
                const int b = (cur[p + ch] * cur[p + 3] + 128 * (255 - cur[p + 3])) / 255;
                most = std::max(most, std::abs(a - b));
            }
            // 51 is a fifth of 255, and a change of exactly 51 does not count.
            if (most > 51) ++changed;
        }
        // For a 200x260 barrel the limit of 0.04 is 2080 of 52000 pixels, so at least 2081 must
        // change.
        const double share = static_cast<double>(changed) / (static_cast<double>(w) * h);
        EXPECT_GT(share, kMinChanged) << name << " looks too much like " << rows[i - 1].at("Icon");
        prev = std::move(cur);
    }
}

// ---- the tool itself, on a scratch folder ----

class RasterizeTool : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "src" / "Fish"); }
    void Write(const std::string& rel, const std::string& text) { m_Dir.Write(rel, text); }
    // One rectangle of a single colour covers the whole drawing, so the picture's size is all
    // there is to check in it.
    static std::string Svg(int w, int h, const std::string& fill = "#ff8800") {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
    }
    // Runs the tool on src -> out; returns its exit code and keeps what it printed.
    int Run(const std::string& extra = "") {
        const fs::path log = dir / "log.txt";
        // The paths are quoted for the shell, but extra is inserted as it is, so callers quote the
        // paths in it themselves. Standard error goes into the same log, and ">" empties it first,
        // so output holds the last run only.
        const std::string cmd = std::string("'") + TW_RASTERIZE_SVG + "' --src '" + (dir / "src").string() +
                                "' --out '" + (dir / "out").string() + "' " + extra + " > '" + log.string() + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), {});
        // Exit codes run from 0 to 255, so -1 cannot be mistaken for one when the command did not
        // end normally.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    // Has to be declared before dir: members are initialised in declaration order, and dir refers
    // to the path inside this object.
    tw::test::TempDir m_Dir{"art"};
    const fs::path& dir = m_Dir.path();
    std::string output;
};

TEST_F(RasterizeTool, DrawsAtTheAuthoredSizeAndRedrawsOnlyWhatChanged) {
    Write("src/Fish/A.svg", Svg(40, 30));
    Write("src/Fish/B.svg", Svg(20, 20, "#0088ff"));
    ASSERT_EQ(Run(), 0) << output;
    EXPECT_NE(output.find("drew 2 of 2"), std::string::npos) << output;
    const Picture a = Inspect(dir / "out" / "Fish" / "A.png");
    EXPECT_EQ(a.w, 40);
    EXPECT_EQ(a.h, 30);
    // Taken after the first run and compared after the third, to show that B was left alone by
    // both runs in between.
    const auto bTime = fs::last_write_time(dir / "out" / "Fish" / "B.png");

    ASSERT_EQ(Run(), 0) << output;
    // Nothing changed since the first run, so the tool must report that and still exit with 0.
    EXPECT_NE(output.find("2 pictures up to date"), std::string::npos) << output;

    // Touch one source into the future: only that one is drawn again.
    fs::last_write_time(dir / "src" / "Fish" / "A.svg", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    ASSERT_EQ(Run(), 0) << output;
    EXPECT_NE(output.find("drew 1 of 2"), std::string::npos) << output;
    // The printed count alone would not say which picture was drawn; B's unchanged time shows that
    // it was A.
    EXPECT_EQ(fs::last_write_time(dir / "out" / "Fish" / "B.png"), bTime);

    // A deleted picture comes back.
    fs::remove(dir / "out" / "Fish" / "B.png");
    // B.svg itself has not changed, so this passes only if a missing picture counts as out of
    // date.
    ASSERT_EQ(Run(), 0) << output;
    EXPECT_TRUE(fs::exists(dir / "out" / "Fish" / "B.png"));
}

TEST_F(RasterizeTool, ManifestSizeOverridesTheAuthoredOne) {
    Write("src/Fish/A.svg", Svg(40, 30));
    // An entry is the path below src without its extension, then width x height; the "#" line has
    // to be accepted as a comment. Both sides are doubled here, from 40x30 to 80x60.
    Write("sizes.txt", "# resized\nFish/A 80x60\n");
    ASSERT_EQ(Run("--manifest '" + (dir / "sizes.txt").string() + "'"), 0) << output;
    const Picture a = Inspect(dir / "out" / "Fish" / "A.png");
    EXPECT_EQ(a.w, 80);
    EXPECT_EQ(a.h, 60);
}

struct BadCase {
    const char* what;
    const char* svg;       // written as src/Fish/Bad.svg
    const char* manifest;  // nullptr: none
    const char* mustName;  // the failure message names this
};

// Inherits the scratch folder and Run from RasterizeTool, and adds one BadCase per test.
class RasterizeToolFailures : public RasterizeTool, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RasterizeToolFailures, ExitNonZeroNamingTheFile) {
    const BadCase& c = GetParam();
    // A valid drawing sits beside the bad one, so the message has to single out the culprit among
    // several inputs.
    Write("src/Fish/Good.svg", Svg(10, 10));
    Write("src/Fish/Bad.svg", c.svg);
    std::string extra;
    // Cases without a manifest run the tool without the option, so the drawing is the only thing
    // that can fail.
    if (c.manifest) {
        Write("sizes.txt", c.manifest);
        extra = "--manifest '" + (dir / "sizes.txt").string() + "'";
    }
    EXPECT_NE(Run(extra), 0) << c.what << "\n" << output;
    // A non-zero exit could have another cause; the expected name ties the failure to this case.
    // "sizes.txt:2" also demands the line number, as the malformed entry is the manifest's second
    // line.
    EXPECT_NE(output.find(c.mustName), std::string::npos) << c.what << "\n" << output;
    EXPECT_FALSE(fs::exists(dir / "out" / "Fish" / "Bad.png")) << c.what;
    // No half-written file is left behind.
    if (fs::exists(dir / "out" / "Fish")) {
        // The folder is looked into only if it exists, since the tool may stop before creating it
        // and directory_iterator would throw. Good.png may be present; only leftovers ending in
        // ".part" are refused.
        for (const auto& e : fs::directory_iterator(dir / "out" / "Fish")) EXPECT_NE(e.path().extension(), ".part");
    }
}

// The two manifest cases use a drawing with no shapes, which could fail by itself, so their
// mustName points at the manifest's line or entry and not at Bad.svg.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterizeToolFailures,
    ::testing::Values(
        BadCase{"not SVG at all", "this is not a picture", nullptr, "Bad.svg"},
        // Nanosvg draws nothing for a shape it cannot read, silently.
        BadCase{"draws nothing",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><use href=\"#x\"/></svg>",
                nullptr, "Bad.svg"},
        BadCase{"bad manifest line", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>",
                "Fish/Good 10x10\nFish/Bad ten by ten\n", "sizes.txt:2"},
        BadCase{"manifest names a missing picture",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>", "Fish/Nope 10x10\n",
                "Fish/Nope"}));

}  // namespace
}  // namespace tw::test
