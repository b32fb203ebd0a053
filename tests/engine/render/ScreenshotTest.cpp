// A mixed frame saved as PNG comes back pixel for pixel.
#include "RenderTestUtil.h"

#include "engine/Particles.h"

namespace tw::test {
namespace {

// Fills one frame with turned sprites, particles, partial fills, translucency and text, then
// compares the pixels read from the renderer with those decoded from the saved file. No expected
// picture is stored: the frame is compared only with itself.
TEST_F(RenderScene, SavedPngHoldsExactlyTheRenderedFrame) {
    renderer.background = {0.05f, 0.2f, 0.35f, 1};
    for (int i = 0; i < 6; ++i) {
        GameObject* fish = AddSprite("Fish" + std::to_string(i), {-3.5f + 1.4f * i, 4.0f - 0.6f * i},
                                     {1, 0.5f + 0.08f * i, 0.2f, 1}, i);
        fish->transform().localRotation = 15.0f * i;
        fish->transform().localScale = {1.2f, 0.6f};
    }
    GameObject* fx = world->CreateChild("Bubbles");
    fx->transform().SetLocalPosition({0, -2, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 1.5f;
    ps->startSize = {0.1f, 0.3f};
    ps->startSpeed = {0.5f, 1.0f};
    ps->startColor = {0.8f, 0.9f, 1, 0.8f};
    ps->Emit(60);
    // Moves the particles on by half a second so that they have spread out before the single Draw.
    ps->Simulate(0.5f);

    GameObject* canvas = AddCanvas("Canvas");
    Image* hp = AddImage(canvas, "Hp", {540, 300}, {800, 60}, {0.2f, 0.9f, 0.3f, 1}, Solid(Color::White(), 8, 8));
    hp->type = Image::Type::Filled;
    hp->SetFillAmount(0.62f);
    Image* cd = AddImage(canvas, "Cooldown", {900, 500}, {200, 200}, {1, 1, 1, 0.7f}, Solid(Color::White(), 8, 8));
    cd->type = Image::Type::Filled;
    cd->fillMethod = Image::FillMethod::Radial360;
    cd->fillOrigin = Image::RadialTop;
    cd->SetFillAmount(0.3f);
    auto addText = [&](const std::string& s, Vec2 at, int size, Color c, float outline) {
        GameObject* o = canvas->CreateChild("Text");
        // A helper for text placed like AddImage does it: anchored bottom-left, so the position is
        // a canvas point.
        o->rect().anchorMin = o->rect().anchorMax = {0, 0};
        o->rect().sizeDelta = {1000, 160};
        o->rect().anchoredPosition = at;
        auto* t = o->AddComponent<Text>();
        t->SetText(s);
        t->fontSize = size;
        t->color = c;
        t->outlineWidth = outline;
        t->outlineColor = {0.3f, 0.1f, 0, 1};
        return t;
    };
    addText("Level 3-2  1.23k", {540, 1750}, 80, {1, 0.85f, 0.2f, 1}, 4);
    addText("合成大炮 · 繁體中文", {540, 1600}, 70, Color::White(), 0);
    addText("Tap two equal cannons to merge them into a stronger one", {540, 700}, 44, Color::White(), 0)->alignment =
        TextAnchor::UpperLeft;
    Draw();

    std::vector<Rgba8> frame;
    int w, h;
    // The pixels are read and the file is saved with no Draw in between, so both come from the
    // same frame.
    ASSERT_TRUE(renderer.ReadPixels(frame, w, h));
    // Saved into a scratch asset root, then read back the way the game reads pictures.
    ScratchAssets assets;
    const std::string path = (assets.root() / "shot.png").string();
    std::string err;
    ASSERT_TRUE(renderer.SavePng(path, &err)) << err;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(Assets::ReadBytes("shot.png", bytes));
    int pw, ph;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(DecodeImage(bytes, false, pw, ph, rgba, &err)) << err;
    // The sizes must match before the loop below, which indexes rgba by the length of frame.
    ASSERT_EQ(pw, w);
    ASSERT_EQ(ph, h);
    // Counts pixels in which red, green or blue differs, each pixel once. Alpha is not compared. A
    // failure then shows how much of the frame is off.
    int diff = 0;
    for (std::size_t i = 0; i < frame.size(); ++i)
        diff += frame[i].r != rgba[i * 4] || frame[i].g != rgba[i * 4 + 1] || frame[i].b != rgba[i * 4 + 2];
    EXPECT_EQ(diff, 0);

    // Saving into a folder that does not exist must fail, and the message must contain the full
    // path.
    const std::string bad = (assets.root() / "no/such/dir/x.png").string();
    EXPECT_FALSE(renderer.SavePng(bad, &err));
    EXPECT_NE(err.find(bad), std::string::npos) << err;
}

}  // namespace
}  // namespace tw::test
