// Text: the font found, Latin and Chinese glyphs on screen, the cache, outline, layout, localization.
#include "RenderTestUtil.h"

namespace tw::test {
namespace {

// Canvas units are twice the screen pixels here. A centre of {540, 960} lands on pixel (270, 480)
// and a size of {800, 200} covers 400 x 100 pixels. Every pixel rectangle and texture size checked
// below rests on that ratio.
class TextScene : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        canvas = AddCanvas("Canvas");
    }
    // The hook is static and the tests' lambdas capture their locals by reference. Left set after
    // a test, it would refer to variables that no longer exist.
    void TearDown() override { Text::SetLocalizeHook(nullptr); }

    // A text whose rect is centred at a canvas point.
    Text* AddText(const std::string& s, Vec2 centre, Vec2 size, int fontSize = 60) {
        GameObject* o = canvas->CreateChild("Text");
        // With both anchors on one point, sizeDelta is the whole size of the rect and not an
        // amount added to the parent's.
        o->rect().anchorMin = o->rect().anchorMax = {0, 0};
        o->rect().sizeDelta = size;
        o->rect().anchoredPosition = centre;
        auto* t = o->AddComponent<Text>();
        t->SetText(s);
        t->fontSize = fontSize;
        return t;
    }

    // Lit pixels inside a screen rectangle [x0, x1) x [y0, y1).
    int Lit(int x0, int y0, int x1, int y1, bool (*pred)(Rgba8) = nullptr) {
        // Each call reads the whole frame back again, so the count reflects the latest Draw.
        std::vector<Rgba8> px;
        int w, h;
        EXPECT_TRUE(renderer.ReadPixels(px, w, h));
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                Rgba8 p = px[static_cast<std::size_t>(y) * w + x];
                // Without a predicate a pixel counts once its channels sum to more than 60: (20,
                // 20, 20) is still dark, (21, 20, 20) is lit.
                n += pred ? pred(p) : (p.r + p.g + p.b > 60);
            }
        return n;
    }

    GameObject* canvas = nullptr;
};

TEST(TextFont, FindsTheCjkFaceAndItsGlyphs) {
    // Asserted, because the family and glyph checks mean nothing without a font.
    ASSERT_TRUE(Text::FontAvailable());
    EXPECT_EQ(Text::FontFamily(), "WenQuanYi Micro Hei");
    for (char32_t cp : {U'A', U'z', U'7', U'中', U'简', U'體', U'，'})
        EXPECT_TRUE(Text::GlyphProvided(cp)) << static_cast<std::uint32_t>(cp);
}

struct GlyphCase {
    const char* text;
};
class TextGlyphs : public TextScene, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(TextGlyphs, DrawInsideTheRectOnly) {
    Text* t = AddText(GetParam().text, {540, 960}, {800, 200});
    t->color = Color::White();
    Draw();
    // The rect is 400 x 100 screen pixels around the centre.
    EXPECT_GT(Lit(70, 430, 470, 530), 200);
    // The rect covers rows 430 to 529, so these bands above and below it keep a gap of 30 pixels.
    EXPECT_EQ(Lit(0, 0, 540, 400), 0);
    EXPECT_EQ(Lit(0, 560, 540, 960), 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextGlyphs,
                         ::testing::Values(GlyphCase{"Hello 42"}, GlyphCase{"简体中文"}, GlyphCase{"繁體中文"}));

TEST_F(TextScene, UnchangedTextReusesItsTextureAcrossFrames) {
    Text* t = AddText("Coins 1.23k", {540, 960}, {800, 200});
    Draw();
    // Kept only for comparison. An equal address could also come from a freed and reallocated
    // texture, so the rebuild count is checked as well.
    const Texture* first = t->CachedTexture();
    ASSERT_NE(first, nullptr);
    Draw();
    Draw();
    EXPECT_EQ(t->CachedTexture(), first);
    EXPECT_EQ(t->RebuildCount(), 1);

    t->color = {1, 0, 0, 0.5f};  // tint only: no new texture
    Draw();
    EXPECT_EQ(t->RebuildCount(), 1);

    // From here one input changes per frame, so each step must add exactly one rebuild. Changing
    // two at once would hide an input that the cache fails to notice.
    t->SetText("Coins 1.24k");
    Draw();
    EXPECT_EQ(t->RebuildCount(), 2);
    t->fontSize = 40;
    Draw();
    EXPECT_EQ(t->RebuildCount(), 3);
    t->outlineWidth = 2;
    Draw();
    EXPECT_EQ(t->RebuildCount(), 4);
    t->outlineColor = {0, 0, 1, 1};
    Draw();
    EXPECT_EQ(t->RebuildCount(), 5);
    Draw();
    EXPECT_EQ(t->RebuildCount(), 5);
}

TEST_F(TextScene, OutlineGrowsTheBlockAndShowsItsColour) {
    // On screen the two rects span x 50 to 250 and 300 to 500, so neither text's pixels can fall
    // into the other's count.
    Text* plain = AddText("Net", {300, 960}, {400, 200});
    Text* outlined = AddText("Net", {800, 960}, {400, 200});
    outlined->outlineWidth = 4;  // 2 screen pixels
    outlined->outlineColor = {1, 0, 0, 1};
    Draw();
    ASSERT_TRUE(plain->CachedTexture() && outlined->CachedTexture());
    // The 2 pixels are added on both sides, which makes 4 more in each dimension.
    EXPECT_EQ(outlined->CachedTexture()->width(), plain->CachedTexture()->width() + 4);
    EXPECT_EQ(outlined->CachedTexture()->height(), plain->CachedTexture()->height() + 4);
    // The thresholds leave out blended edge pixels, which are neither clearly red nor clearly
    // white.
    auto red = [](Rgba8 p) { return p.r > 150 && p.g < 80 && p.b < 80; };
    auto white = [](Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(Lit(300, 430, 500, 530, red), 30);
    EXPECT_GT(Lit(300, 430, 500, 530, white), 30);
    EXPECT_EQ(Lit(50, 430, 250, 530, red), 0);
}

struct AlignCase {
    TextAnchor anchor;
    int col, row;  // expected third of the rect holding the ink: 0 left/top, 1 middle, 2 right/bottom
};
class TextAlignment : public TextScene, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, InkSitsInTheAnchoredThird) {
    // Rect 900 x 900 reference = 450 x 450 screen pixels from (45, 255).
    Text* t = AddText("ab", {540, 960}, {900, 900}, 60);
    t->alignment = GetParam().anchor;
    Draw();
    // Starting below zero lets the first cell win even with no lit pixels, so the result is a real
    // cell from 0 to 2.
    int best = -1, bestCol = -1, bestRow = -1;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Cells are 150 pixels square. Column 2, row 2 covers x 345 to 494 and y 555 to 704.
            int n = Lit(45 + col * 150, 255 + row * 150, 45 + (col + 1) * 150, 255 + (row + 1) * 150);
            if (n > best) {
                best = n;
                bestCol = col;
                bestRow = row;
            }
        }
    EXPECT_EQ(bestCol, GetParam().col);
    EXPECT_EQ(bestRow, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{TextAnchor::LowerRight, 2, 2},
                                           AlignCase{TextAnchor::UpperRight, 2, 0},
                                           AlignCase{TextAnchor::LowerLeft, 0, 2}));

TEST_F(TextScene, LongTextWrapsWithinTheRectWidthInBothScripts) {
    for (const char* s : {"tap two equal cannons to merge them into a stronger one",
                          "拖动两门相同等级的大炮即可合成一门更高等级更强的大炮并自动开火"}) {
        // A single letter at the same font size gives the height of one line to measure against.
        Text* one = AddText("x", {540, 960}, {400, 600}, 40);
        Text* t = AddText(s, {540, 960}, {400, 600}, 40);
        Draw();
        ASSERT_TRUE(t->CachedTexture() && one->CachedTexture()) << s;
        EXPECT_LE(t->CachedTexture()->width(), 200) << s;                                      // 400 reference px
        // The Chinese string has no spaces, so reaching three lines requires breaks between
        // characters. The 4 pixels are slack for rounding.
        EXPECT_GE(t->CachedTexture()->height(), 3 * one->CachedTexture()->height() - 4) << s;  // several lines
        t->wrap = false;
        Draw();
        EXPECT_GT(t->CachedTexture()->width(), 200) << s;
        // Both scripts use the same spot, so this pair is hidden before the next one is drawn.
        one->gameObject()->SetActive(false);
        t->gameObject()->SetActive(false);
    }
}

TEST_F(TextScene, ExplicitNewlinesMakeLinesAndEmptyTextDrawsNothing) {
    Text* a = AddText("one", {540, 960}, {800, 800});
    Text* b = AddText("one\ntwo\n\nfour", {540, 960}, {800, 800});
    Text* empty = AddText("", {540, 960}, {800, 800});
    Draw();
    ASSERT_TRUE(a->CachedTexture() && b->CachedTexture());
    // Four lines, counting the empty third one, must be taller than three single lines.
    EXPECT_GT(b->CachedTexture()->height(), 3 * a->CachedTexture()->height());
    EXPECT_EQ(empty->CachedTexture(), nullptr);
}

TEST_F(TextScene, LocalizedTextResolvesThroughTheHook) {
    std::string lang = "en";
    Text::SetLocalizeHook([&](const std::string& term, const Text::Params& params) {
        std::string out = lang + ":" + term;
        for (auto& [k, v] : params) out += " " + k + "=" + v;
        return out;
    });
    Text* t = AddText("", {540, 960}, {800, 200});
    t->SetTerm("Tips_CannonBuy");
    EXPECT_EQ(t->text(), "en:Tips_CannonBuy");
    t->SetParameter("Int", "5");
    EXPECT_EQ(t->text(), "en:Tips_CannonBuy Int=5");
    // Replaces the whole set: the earlier "Int" no longer appears in the result.
    t->SetParameters({{"Int1", "2"}, {"Int2", "3"}});
    EXPECT_EQ(t->text(), "en:Tips_CannonBuy Int1=2 Int2=3");

    Text* plain = AddText("fixed", {540, 600}, {800, 200});
    lang = "zh";
    EXPECT_EQ(t->text(), "en:Tips_CannonBuy Int1=2 Int2=3");  // nothing changes until asked
    Text::RefreshAllLocalized();
    EXPECT_EQ(t->text(), "zh:Tips_CannonBuy Int1=2 Int2=3");
    // Set through SetText and without a term, so a refresh leaves it alone.
    EXPECT_EQ(plain->text(), "fixed");

    Draw();
    // Read after a draw, so that the difference below comes only from the changed language.
    int before = t->RebuildCount();
    lang = "en";
    Text::RefreshAllLocalized();
    Draw();
    EXPECT_EQ(t->RebuildCount(), before + 1);

    Text::SetLocalizeHook(nullptr);
    t->SetTerm("New_Item");
    EXPECT_EQ(t->text(), "New_Item");  // no dictionary yet: the term shows
}

TEST_F(TextScene, DestroyedTextsLeaveTheRefreshList) {
    int calls = 0;
    Text::SetLocalizeHook([&](const std::string& term, const Text::Params&) {
        ++calls;
        return term;
    });
    Text* t = AddText("", {540, 960}, {800, 200});
    t->SetTerm("A");
    GameObject::Destroy(t->gameObject());
    GameObject::FlushDestroyed();
    // SetTerm has already called the hook, so the counter is cleared to see only what the refresh
    // does.
    calls = 0;
    Text::RefreshAllLocalized();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tw::test
