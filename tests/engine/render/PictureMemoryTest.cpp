// Pictures let their pixels go once drawn or while unused, and come back pixel for pixel.
#include <filesystem>

#include "RenderTestUtil.h"

namespace tw::test {
namespace {

// Two halves, one opaque, one half transparent: what premultiplying and decoding must both keep.
std::string TwoHalves(int w, int h) {
    // The second rectangle takes w - w / 2, so an odd width is still covered to the last column.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w / 2) + "\" height=\"" +
           std::to_string(h) + "\" fill=\"#20c040\"/><rect x=\"" + std::to_string(w / 2) + "\" y=\"0\" width=\"" +
           std::to_string(w - w / 2) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"#d03010\" fill-opacity=\"0.5\"/></svg>";
}

// Fixture for the life of texture memory: decoded pixels, the renderer's copy, release and
// decoding again. Budget and cache belong to a process-wide singleton, so TearDown() puts the
// default budget back for later tests.
class PictureMemory : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        SpriteCache::Instance().Clear();
    }
    void TearDown() override {
        SpriteCache::Instance().SetBudget(SpriteCache::kDefaultKeepFrames, SpriteCache::kDefaultIdleBudget);
        SpriteCache::Instance().Clear();
    }
    // Reads back the whole last frame. The size is dropped because frames are compared just with
    // others from the same renderer.
    std::vector<Rgba8> Frame() {
        std::vector<Rgba8> px;
        int w = 0, h = 0;
        renderer.ReadPixels(px, w, h);
        return px;
    }
    // Moves the frame clock shared by all textures without drawing, which lets pictures grow old
    // for Trim().
    static void Advance(int frames) {
        for (int i = 0; i < frames; ++i) Texture::AdvanceFrame();
    }

    ScratchAssets assets;
};

TEST_F(PictureMemory, ADrawnPictureDropsItsPixelsAndDrawsTheSameAfterARelease) {
    assets.Write("Game/Textures/Scene/halves.svg", TwoHalves(120, 60));
    SpritePtr s = SpriteCache::Instance().Get("Game/Textures/Scene/halves.svg");
    ASSERT_FALSE(s->placeholder);
    // Taken before the first draw as the reference for both later decodes.
    const std::vector<std::uint8_t> decoded = s->texture->pixels();
    AddSprite("Pic", {0, 0}, Color::White(), 0)->GetComponent<SpriteRenderer>()->sprite = s;
    // Made in memory: nothing to decode it from, so it must keep its pixels.
    SpritePtr made = Solid({0.2f, 0.4f, 0.6f, 1}, 40, 40);
    AddSprite("Made", {-3, 3}, Color::White(), 1)->GetComponent<SpriteRenderer>()->sprite = made;

    Draw();
    const std::vector<Rgba8> first = Frame();
    // The pixels are gone from main memory but the texture still counts as resident, since
    // ResidentBytes() includes what the renderer holds. Release() gives that up as well.
    EXPECT_FALSE(s->texture->HasPixels()) << "the renderer's copy is all it needs";
    EXPECT_TRUE(made->texture->HasPixels());
    EXPECT_EQ(s->texture->Reloads(), 0);

    s->texture->Release();
    made->texture->Release();
    EXPECT_EQ(s->texture->ResidentBytes(), 0u);
    EXPECT_GT(made->texture->ResidentBytes(), 0u) << "a picture made in memory cannot be released";
    EXPECT_EQ(s->PixelSize(), (Vec2{120, 60})) << "its size stays for layout";

    Draw();
    // Checked before pixels() is called below, because that call may itself decode once more and
    // raise the count.
    EXPECT_EQ(s->texture->Reloads(), 1);
    EXPECT_TRUE(Frame() == first) << "decoded again, it draws the same frame";
    EXPECT_EQ(s->texture->pixels(), decoded);

    // The file changing meanwhile does not change the picture this run decoded.
    assets.Write("Game/Textures/Scene/halves.svg", SvgRect("#0000ff", 120, 60));
    s->texture->Release();
    // The new file is a plain blue picture, so getting the old pixels back shows that the reload
    // does not read the file again.
    EXPECT_EQ(s->texture->pixels(), decoded);
}

TEST_F(PictureMemory, APngIsDecodedOnFirstUseAndOneThatWillNotDecodeDrawsMagenta) {
    renderer.background = {0.25f, 0.5f, 0.75f, 1};
    Draw();
    std::string err;
    // The folder must exist before SavePng() writes into it directly, without going through
    // assets.Write().
    std::filesystem::create_directories(assets.root() / "Game/Textures/Scene");
    ASSERT_TRUE(renderer.SavePng((assets.root() / "Game/Textures/Scene/Shot.png").string(), &err)) << err;
    LogCapture log;
    SpritePtr s = SpriteCache::Instance().Get("Game/Textures/Scene/Shot.png");
    ASSERT_FALSE(s->placeholder);
    EXPECT_EQ(s->PixelSize(), (Vec2{kW, kH})) << "the size comes from the header";
    EXPECT_FALSE(s->texture->HasPixels()) << "not decoded before it is needed";
    // Calling pixels() triggers the decode. Index 2 is the blue byte of the first pixel: 0.75 *
    // 255 = 191.25, stored as 191.
    EXPECT_EQ(s->texture->pixels()[2], 191);
    EXPECT_EQ(s->texture->Reloads(), 0) << "a first decode is not a reload";

    // A good header over data that does not decode: magenta at its size, one warning.
    std::string png = ReadFile(assets.root() / "Game/Textures/Scene/Shot.png");
    // A PNG's signature and header chunk take 33 bytes, so 64 keep the size readable but cut the
    // image data short.
    png.resize(64);
    assets.Write("Game/Textures/Scene/Cut.png", png);
    SpritePtr cut = SpriteCache::Instance().Get("Game/Textures/Scene/Cut.png");
    renderer.background = Color::Black();
    AddSprite("Cut", {0, 0}, Color::White(), 0)->GetComponent<SpriteRenderer>()->sprite = cut;
    Draw();
    // The second draw shows that the failed decode is not tried, or at least not reported, again
    // each frame.
    Draw();
    EXPECT_TRUE(Near(Px(kW / 2, kH / 2), 255, 0, 255));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Game/Textures/Scene/Cut.png"), 1);
    cut->texture->Release();
    EXPECT_TRUE(cut->texture->HasPixels()) << "the stand-in has nothing to come back from";
}

TEST_F(PictureMemory, TrimReleasesTheLongestUnusedBeyondTheBudgetAndNeverWhatIsDrawn) {
    // 100 x 100 pixels: 40000 bytes each.
    for (const char* n : {"Drawn", "Oldest", "Newer"})
        assets.Write(std::string("Game/Textures/UI/") + n + ".svg", SvgRect("#808080", 100, 100));
    SpriteCache& cache = SpriteCache::Instance();
    // The first number is how many frames a picture stays protected after its last use, the second
    // how many bytes of unused pictures may remain.
    cache.SetBudget(10, 50000);  // room for one unused picture
    SpritePtr drawn = cache.Get("Game/Textures/UI/Drawn.svg");
    SpritePtr oldest = cache.Get("Game/Textures/UI/Oldest.svg");
    // Puts three frames between the two loads, so Trim() has a clear order of age.
    Advance(3);
    SpritePtr newer = cache.Get("Game/Textures/UI/Newer.svg");
    SpritePtr missing = cache.Get("Game/Textures/UI/Missing.png");  // a placeholder
    AddSprite("Pic", {0, 0}, Color::White(), 0)->GetComponent<SpriteRenderer>()->sprite = drawn;

    // Loaded a moment ago: kept even over the budget.
    Draw();
    Advance(5);
    // Only 8 and 5 frames have been advanced since the two loads, both within the 10 protected
    // ones, although 80000 bytes exceed the budget.
    EXPECT_EQ(cache.Trim(), 0);

    // Drawing each round keeps the first picture recent while the other two pass the 10-frame
    // limit.
    for (int i = 0; i < 20; ++i) {
        Draw();
        Advance(1);
    }
    // Two idle pictures hold 80000 bytes. Releasing one leaves 40000, which fits in 50000, so
    // trimming stops there.
    EXPECT_EQ(cache.Trim(), 1);
    EXPECT_GT(drawn->texture->ResidentBytes(), 0u);
    EXPECT_EQ(oldest->texture->ResidentBytes(), 0u) << "the longest unused goes first";
    EXPECT_GT(newer->texture->ResidentBytes(), 0u) << "one unused picture fits in the budget";
    EXPECT_EQ(cache.Trim(), 0) << "nothing more to do";

    // With no idle budget at all, age and a source to decode from are what decide: the recently
    // drawn picture and the placeholder remain.
    cache.SetBudget(10, 0);
    EXPECT_EQ(cache.Trim(), 1);
    EXPECT_EQ(newer->texture->ResidentBytes(), 0u);
    EXPECT_GT(drawn->texture->ResidentBytes(), 0u) << "drawn in the last frames: never released";
    EXPECT_TRUE(missing->texture->HasPixels()) << "the placeholder has nothing to come back from";

    const SpriteCache::Stats stats = cache.GetStats();
    // Released pictures keep their cache entries, and the failed lookup has one too, hence four.
    EXPECT_EQ(stats.sprites, 4);
    EXPECT_EQ(stats.resident, 2);  // the drawn one and the placeholder
    EXPECT_EQ(stats.released, 2);

    // Wanted again: decoded on its next draw, and kept from then on.
    AddSprite("Again", {2, 2}, Color::White(), 1)->GetComponent<SpriteRenderer>()->sprite = oldest;
    Draw();
    EXPECT_EQ(oldest->texture->Reloads(), 1);
    // The budget is still zero, so it is the fresh draw that protects the picture.
    EXPECT_EQ(cache.Trim(), 0);
    EXPECT_GT(oldest->texture->ResidentBytes(), 0u);
}

TEST_F(PictureMemory, ReleasingByNameNeedsALoadedPicture) {
    assets.Write("Game/Textures/Scene/Backdrop.svg", SvgRect("#103050", 108, 192));
    SpriteCache& cache = SpriteCache::Instance();
    EXPECT_FALSE(cache.Release("Game/Textures/Scene/Backdrop.svg")) << "never loaded";
    SpritePtr s = cache.Get("Game/Textures/Scene/Backdrop.svg");
    // Release by name ignores both age and budget: the picture was loaded just now and goes at
    // once.
    EXPECT_TRUE(cache.Release("Game/Textures/Scene/Backdrop.svg"));
    EXPECT_EQ(s->texture->ResidentBytes(), 0u);
    cache.Get("Game/Textures/Scene/Nope.png");
    EXPECT_FALSE(cache.Release("Game/Textures/Scene/Nope.png")) << "a placeholder stays";
    // The refused calls leave no trace in the count; the backdrop is the one released picture.
    EXPECT_EQ(cache.GetStats().released, 1);
}

}  // namespace
}  // namespace tw::test
