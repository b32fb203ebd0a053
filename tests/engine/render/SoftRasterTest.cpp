// The software rasteriser's pixel loops: blends that round exactly as one pixel at a time did
// (screenshots must not move by a unit), transparent runs skipped without losing a texel, and the
// clear left out only where an opaque picture hides all of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RenderSoft.h"

namespace tw::soft {
namespace {

// The blend's rounding, channel by channel: Over uses (x + 128 + (x >> 8)) >> 8, tints use the
// exact (t + (t >> 8)) >> 8 with t = x + 128. The two differ on a few products, which is why both
// are pinned here.
std::uint32_t OverRound(std::uint32_t x) { return (x + 128 + (x >> 8)) >> 8; }
std::uint32_t TintRound(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
std::uint32_t Ch(std::uint32_t p, int shift) { return (p >> shift) & 255; }

std::uint32_t RefOver(std::uint32_t s, std::uint32_t d) {
    std::uint32_t inv = 255 - (s >> 24), out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= OverRound(Ch(d, sh) * inv) << sh;
    return s + out;
}

std::uint32_t RefTint(std::uint32_t p, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (r == 255 && g == 255 && b == 255) {
        std::uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) out |= OverRound(Ch(p, sh) * a) << sh;
        return out;
    }
    std::uint32_t fr = TintRound(r * a), fg = TintRound(g * a), fb = TintRound(b * a);
    return TintRound(Ch(p, 24) * a) << 24 | TintRound(Ch(p, 16) * fr) << 16 | TintRound(Ch(p, 8) * fg) << 8 |
           TintRound(Ch(p, 0) * fb);
}

// Premultiplied texels with the alphas that take every branch: nothing, opaque, and in between,
// including the products where the two roundings disagree.
std::vector<std::uint32_t> Texels(int n) {
    const std::uint32_t alphas[] = {0, 255, 1, 128, 127, 254, 136, 0, 0, 0, 0, 255, 255, 255, 255, 191, 64};
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) {
        std::uint32_t a = alphas[i % std::size(alphas)];
        std::uint32_t r = a * ((i * 37) % 256) / 255, g = a * ((i * 91 + 13) % 256) / 255,
                      b = a * ((i * 53 + 7) % 256) / 255;
        out.push_back(a << 24 | r << 16 | g << 8 | b);
    }
    return out;
}

struct Canvas {
    std::vector<std::uint32_t> px;
    Target t;
    Canvas(int w, int h) : px(static_cast<std::size_t>(w) * h) {
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = 0xFF000000u | static_cast<std::uint32_t>((i * 2654435761u) >> 8 & 0xFFFFFF);
        t.pixels = px.data();
        t.width = w;
        t.height = h;
        t.pitch = w;
        t.ResetClip();
    }
};

void Quad(Target& t, const Texture* tex, float x0, float y0, float x1, float y1, Vertex c, bool flipX = false) {
    float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
    Vertex v[4] = {{x0, y0, u0, 0, c.r, c.g, c.b, c.a},
                   {x1, y0, u1, 0, c.r, c.g, c.b, c.a},
                   {x1, y1, u1, 1, c.r, c.g, c.b, c.a},
                   {x0, y1, u0, 1, c.r, c.g, c.b, c.a}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(t, tex, v, 4, idx, 6);
}

struct BlendCase {
    std::string name;
    std::uint8_t r, g, b, a;
};

class SoftBlend : public ::testing::TestWithParam<BlendCase> {};

// One texel row drawn 1:1 (read in place) and twice as wide (sampled): every pixel must be what a
// blend of one pixel at a time gives, tails of odd lengths included.
TEST_P(SoftBlend, EveryPixelRoundsAsTheSinglePixelBlend) {
    const BlendCase& c = GetParam();
    const int n = 29;
    std::vector<std::uint32_t> texels = Texels(n);
    Texture tex{texels.data(), n, 1, false};
    for (int scale : {1, 2}) {
        Canvas canvas(n * scale + 3, 2);
        const std::vector<std::uint32_t> before = canvas.px;
        Quad(canvas.t, &tex, 1, 0, 1.0f + n * scale, 1, {0, 0, 0, 0, c.r, c.g, c.b, c.a});
        for (int x = 0; x < canvas.t.width; ++x) {
            std::uint32_t want = before[x];
            if (x >= 1 && x < 1 + n * scale) want = RefOver(RefTint(texels[(x - 1) / scale], c.r, c.g, c.b, c.a), want);
            ASSERT_EQ(canvas.px[x], want) << "scale " << scale << ", pixel " << x;
            ASSERT_EQ(canvas.px[canvas.t.width + x], before[canvas.t.width + x]) << "row below, pixel " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tints, SoftBlend,
                         ::testing::Values(BlendCase{"plain", 255, 255, 255, 255},
                                           BlendCase{"faded", 255, 255, 255, 137},
                                           BlendCase{"coloured", 200, 100, 50, 180},
                                           BlendCase{"colouredOpaque", 30, 250, 128, 255}),
                         [](const auto& info) { return info.param.name; });

TEST(SoftRaster, TranslucentColourAndTurnedPictureBlendPerPixel) {
    // A solid translucent fill and a triangle (the turned-sprite path) against the reference.
    Canvas canvas(23, 3);
    const std::vector<std::uint32_t> before = canvas.px;
    Quad(canvas.t, nullptr, 2, 0, 21, 1, {0, 0, 0, 0, 40, 90, 200, 100});
    std::uint32_t solid = RefTint(0xFFFFFFFFu, 40, 90, 200, 100);
    for (int x = 0; x < 23; ++x) EXPECT_EQ(canvas.px[x], x >= 2 && x < 21 ? RefOver(solid, before[x]) : before[x]) << x;

    std::vector<std::uint32_t> texels = Texels(23);
    Texture tex{texels.data(), 23, 1, false};
    // A triangle whose row 1 spans the whole width, u following x.
    Vertex v[3] = {
        {0, 0, 0, 0, 255, 255, 255, 200}, {46, 3, 2, 1, 255, 255, 255, 200}, {0, 3, 0, 1, 255, 255, 255, 200}};
    const int idx[3] = {0, 1, 2};
    DrawMesh(canvas.t, &tex, v, 3, idx, 3);
    int changed = 0;
    for (int x = 0; x < 23; ++x) {
        std::uint32_t got = canvas.px[23 * 2 + x], was = before[23 * 2 + x];
        // Row 2: centre y 2.5, the edge from (0,0) to (46,3) is at x = 38.3 > 23: the whole row.
        std::uint32_t want = RefOver(RefTint(texels[x], 255, 255, 255, 200), was);
        EXPECT_EQ(got, want) << x;
        changed += got != was;
    }
    EXPECT_GT(changed, 10);
}

// Trimming the transparent ends of each row must keep every visible texel, flipped or not, at any
// scale: the same picture with and without the row spans gives the same pixels.
TEST(SoftRaster, TransparentEndsAreSkippedWithoutLosingTexels) {
    const int w = 17, h = 9;
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (y != 4 && std::abs(x - 8) <= y)  // a wedge, one empty row, and one full row
                texels[static_cast<std::size_t>(y) * w + x] = (y % 3 == 0 ? 255u : 150u) << 24 | 0x00402010u;
    std::vector<int> spans;
    RowSpans(texels.data(), w, h, spans);
    EXPECT_EQ(spans[2 * 0], 8);
    EXPECT_EQ(spans[2 * 0 + 1], 9);
    EXPECT_EQ(spans[2 * 4], spans[2 * 4 + 1]);  // empty row
    EXPECT_EQ(spans[2 * 8], 0);
    EXPECT_EQ(spans[2 * 8 + 1], 17);
    Texture trimmed{texels.data(), w, h, false, spans.data()};
    Texture whole{texels.data(), w, h, false, nullptr};
    for (float scale : {1.0f, 0.6f, 2.3f})
        for (bool flip : {false, true}) {
            Canvas a(50, 30), b(50, 30);
            Quad(a.t, &trimmed, 3.2f, 1.7f, 3.2f + w * scale, 1.7f + h * scale, {0, 0, 0, 0, 255, 255, 255, 255}, flip);
            Quad(b.t, &whole, 3.2f, 1.7f, 3.2f + w * scale, 1.7f + h * scale, {0, 0, 0, 0, 255, 255, 255, 255}, flip);
            EXPECT_EQ(a.px, b.px) << "scale " << scale << (flip ? ", flipped" : "");
        }
}

enum class Corner { Picture, Clear, PictureOverClear };

struct ClearCase {
    std::string name;
    bool opaquePicture;
    float x0, y0, x1, y1;      // the picture's quad
    int clipX0;                // the clip's left edge
    Corner corner, farCorner;  // what pixels (0, 0) and (7, 7) show
};

class SoftClear : public ::testing::TestWithParam<ClearCase> {};

// The clear may only be left out when the first drawing paints every pixel opaquely.
TEST_P(SoftClear, ClearSurvivesWhereThePictureDoesNotHideIt) {
    const ClearCase& c = GetParam();
    const std::uint32_t clear = 0xFF123456u;
    std::vector<std::uint32_t> texels(4 * 4, c.opaquePicture ? 0xFF808080u : 0x80404040u);
    Texture tex{texels.data(), 4, 4, c.opaquePicture};
    Canvas canvas(8, 8);
    Clear(canvas.t, clear);
    canvas.t.clipX0 = c.clipX0;
    Quad(canvas.t, &tex, c.x0, c.y0, c.x1, c.y1, {0, 0, 0, 0, 255, 255, 255, 255});
    Finish(canvas.t);
    auto want = [&](Corner k) {
        return k == Corner::Picture ? texels[0] : k == Corner::Clear ? clear : RefOver(texels[0], clear);
    };
    EXPECT_EQ(canvas.px[0], want(c.corner));
    EXPECT_EQ(canvas.px[7 * 8 + 7], want(c.farCorner));
    EXPECT_FALSE(canvas.t.clearPending);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftClear,
    ::testing::Values(ClearCase{"opaqueWhole", true, 0, 0, 8, 8, 0, Corner::Picture, Corner::Picture},
                      ClearCase{"translucentWhole", false, 0, 0, 8, 8, 0, Corner::PictureOverClear,
                                Corner::PictureOverClear},
                      ClearCase{"opaquePart", true, 1, 0, 8, 8, 0, Corner::Clear, Corner::Picture},
                      ClearCase{"opaqueWholeButClipped", true, 0, 0, 8, 8, 2, Corner::Clear, Corner::Picture},
                      ClearCase{"nothingOnScreen", true, 20, 20, 28, 28, 0, Corner::Clear, Corner::Clear}),
    [](const auto& info) { return info.param.name; });

TEST(SoftRaster, TrianglesAfterAClearSeeIt) {
    Canvas canvas(8, 8);
    Clear(canvas.t, 0xFF0000FFu);
    Vertex v[3] = {{0, 0, 0, 0, 255, 0, 0, 128}, {8, 0, 0, 0, 255, 0, 0, 128}, {0, 8, 0, 0, 255, 0, 0, 128}};
    const int idx[3] = {0, 1, 2};
    DrawMesh(canvas.t, nullptr, v, 3, idx, 3);
    Finish(canvas.t);
    EXPECT_EQ(canvas.px[0], RefOver(RefTint(0xFFFFFFFFu, 255, 0, 0, 128), 0xFF0000FFu));
    EXPECT_EQ(canvas.px[7 * 8 + 7], 0xFF0000FFu);
}

}  // namespace
}  // namespace tw::soft
