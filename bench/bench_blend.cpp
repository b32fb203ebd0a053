// The sprite compositing of a busy frame, by our rasteriser and by pixman, side by side: a 1080 x
// 1920 opaque backdrop and 200 round pictures (scaled 0.8-1.5, a third of them turned), nearest
// texel sampling, premultiplied "over". "differing" counts the pixels in which pixman's frame is
// not ours: its sample positions and rounding are its own, so using it would move pixels in
// every screenshot; the game keeps its own rasteriser.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/RenderSoft.h"

namespace {

// Draws one seeded scene with two rasterisers and times each. Scene builds the pictures and sprite
// placements and owns the frame buffer that both DrawOurs and DrawPixman write into. Each draw
// repaints the whole frame, so iterations do not build on one another. Scene::Corners supplies the
// geometry to both sides: one turns it into textured triangles, the other into a bounding box
// beside an inverse transform. The pixman benchmark first keeps a copy of our frame, then counts
// the pixels that differ.
constexpr int kW = 1080, kH = 1920;

struct Picture {
    std::vector<std::uint32_t> px;
    std::vector<int> spans;
    int w, h;
    bool opaque;
    // Uses the parameters for px because it is initialised before w and h.
    Picture(int w_, int h_, std::uint32_t argb, bool round) : px(static_cast<std::size_t>(w_) * h_), w(w_), h(h_) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Measures from the pixel's centre as a fraction of each side, so the 0.25 limit
                // (0.5 squared) gives an ellipse touching all four edges, not a circle, when w and
                // h differ. Pixels are either the full colour or 0; with the opaque colours used
                // here both are already valid premultiplied values.
                float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
                px[static_cast<std::size_t>(y) * w + x] = !round || dx * dx + dy * dy < 0.25f ? argb : 0;
            }
        opaque = !round;
        // Has to follow the fill, as the spans are derived from the finished pixels.
        tw::soft::RowSpans(px.data(), w, h, spans);
    }
};

struct Placed {
    int pic;
    float cx, cy, scale, angle;  // centre on screen, radians
};

struct Scene {
    Picture backdrop{kW, kH, 0xFF143C6Eu, false};
    std::vector<Picture> pics;
    std::vector<Placed> sprites;
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(static_cast<std::size_t>(kW) * kH);
    Scene() {
        pics.emplace_back(160, 110, 0xFFE67828u, true);
        pics.emplace_back(128, 128, 0xFF5AC850u, true);
        pics.emplace_back(200, 90, 0xFFC83CA0u, true);
        pics.emplace_back(48, 48, 0xFFFAFAFAu, true);
        // The fixed seed gives both benchmarks the same scene.
        std::mt19937 rng(7);
        // Centres stay 40 pixels inside the screen, but a 200-wide picture at 1.5 reaches 150 from
        // its centre, so some sprites can cross the edge and need clipping.
        std::uniform_real_distribution<float> ux(40, kW - 40), uy(40, kH - 40), us(0.8f, 1.5f), ur(0, 6.2831853f);
        // Cycles through the four pictures and turns every third sprite. Braced initialisers are
        // evaluated left to right, so the order of the random draws is fixed.
        for (int i = 0; i < 200; ++i)
            sprites.push_back({i % 4, ux(rng), uy(rng), us(rng), i % 3 == 0 ? ur(rng) : 0.0f});
    }
    // Screen corners of a sprite: bottom-left, bottom-right, top-right, top-left.
    void Corners(const Placed& s, float out[4][2]) const {
        const Picture& p = pics[static_cast<std::size_t>(s.pic)];
        float hw = p.w * s.scale * 0.5f, hh = p.h * s.scale * 0.5f, c = std::cos(s.angle), n = std::sin(s.angle);
        // Screen y grows downwards, so the bottom corners have +hh. An unturned 48 x 48 picture at
        // scale 1 centred on (100, 200) has its bottom-left corner at (76, 224).
        const float local[4][2] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        for (int k = 0; k < 4; ++k) {
            out[k][0] = s.cx + local[k][0] * c - local[k][1] * n;
            out[k][1] = s.cy + local[k][0] * n + local[k][1] * c;
        }
    }
};

void DrawOurs(Scene& s) {
    tw::soft::Target t;
    t.pixels = s.frame.data();
    t.width = kW;
    t.height = kH;
    t.pitch = kW;
    t.ResetClip();
    tw::soft::Clear(t, 0xFF000000u);
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    auto quad = [&](const Picture& p, const float c[4][2]) {
        tw::soft::Texture tex{p.px.data(), p.w, p.h, p.opaque, p.spans.data()};
        // Listed in the same corner order as Corners; v is 0 at the top, where the pixel rows
        // start.
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        tw::soft::Vertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = {c[k][0], c[k][1], uv[k][0], uv[k][1], 255, 255, 255, 255};
        tw::soft::DrawMesh(t, &tex, v, 4, idx, 6);
    };
    const float whole[4][2] = {{0, kH}, {kW, kH}, {kW, 0}, {0, 0}};
    quad(s.backdrop, whole);
    for (const Placed& p : s.sprites) {
        float c[4][2];
        s.Corners(p, c);
        quad(s.pics[static_cast<std::size_t>(p.pic)], c);
    }
    tw::soft::Finish(t);
}

// Wraps the scene's buffers without copying them, so the Scene must outlive this object and its
// vectors must not be resized meanwhile. Strides are in bytes, hence kW * 4.
struct PixmanImages {
    pixman_image_t* dst;
    pixman_image_t* backdrop;
    std::vector<pixman_image_t*> pics;
    explicit PixmanImages(Scene& s) {
        dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, s.frame.data(), kW * 4);
        backdrop = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, s.backdrop.px.data(), kW * 4);
        for (Picture& p : s.pics) {
            pics.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, p.w, p.h, p.px.data(), p.w * 4));
            pixman_image_set_filter(pics.back(), PIXMAN_FILTER_NEAREST, nullptr, 0);
        }
    }
    ~PixmanImages() {
        for (auto* p : pics) pixman_image_unref(p);
        pixman_image_unref(backdrop);
        pixman_image_unref(dst);
    }
};

void DrawPixman(Scene& s, PixmanImages& im) {
    // SRC replaces the destination outright, which wipes the previous iteration's frame without a
    // separate clear.
    pixman_image_composite32(PIXMAN_OP_SRC, im.backdrop, nullptr, im.dst, 0, 0, 0, 0, 0, 0, kW, kH);
    for (const Placed& p : s.sprites) {
        const Picture& pic = s.pics[static_cast<std::size_t>(p.pic)];
        float c[4][2];
        s.Corners(p, c);
        float x0 = c[0][0], x1 = c[0][0], y0 = c[0][1], y1 = c[0][1];
        for (auto& q : c) {
            x0 = std::min(x0, q[0]);
            x1 = std::max(x1, q[0]);
            y0 = std::min(y0, q[1]);
            y1 = std::max(y1, q[1]);
        }
        // Screen to texel: undo the centre, the turn and the scale.
        double cs = std::cos(p.angle), sn = std::sin(p.angle), k = 1.0 / p.scale;
        // The inverse of the rotation and scale in Corners, because pixman maps destination
        // positions back to the source.
        double a = cs * k, b = sn * k, cc = -sn * k, d = cs * k;
        // Chosen so that the sprite's centre lands on the picture's centre. With no turn, scale 1,
        // width 48 and cx 100, tx is 24 - 100 = -76, so screen x 76 maps to texel 0.
        double tx = pic.w * 0.5 - (a * p.cx + b * p.cy), ty = pic.h * 0.5 - (cc * p.cx + d * p.cy);
        pixman_transform_t m = {{{pixman_double_to_fixed(a), pixman_double_to_fixed(b), pixman_double_to_fixed(tx)},
                                 {pixman_double_to_fixed(cc), pixman_double_to_fixed(d), pixman_double_to_fixed(ty)},
                                 {0, 0, pixman_fixed_1}}};
        pixman_image_t* src = im.pics[static_cast<std::size_t>(p.pic)];
        // The image is shared by all sprites using this picture, so the transform must be set
        // again for each one.
        pixman_image_set_transform(src, &m);
        // Rounds outwards to cover partly touched pixels, then clips to the screen.
        int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        int ix1 = std::min(kW, static_cast<int>(std::ceil(x1))), iy1 = std::min(kH, static_cast<int>(std::ceil(y1)));
        // The source origin is also ix0, iy0 because the transform expects screen coordinates. Box
        // pixels that map outside the picture read as transparent, pixman's default without
        // repeat, so a turned sprite's box corners leave the frame alone.
        if (ix0 < ix1 && iy0 < iy1)
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, im.dst, ix0, iy0, 0, 0, ix0, iy0, ix1 - ix0,
                                     iy1 - iy0);
    }
}

void BM_SpritesOurs(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        DrawOurs(s);
        benchmark::DoNotOptimize(s.frame.data());
    }
}
BENCHMARK(BM_SpritesOurs)->Unit(benchmark::kMillisecond);

void BM_SpritesPixman(benchmark::State& state) {
    Scene s;
    DrawOurs(s);
    // A real copy is needed: pixman draws into the same s.frame.
    std::vector<std::uint32_t> ours = s.frame;
    PixmanImages im(s);
    for (auto _ : state) {
        DrawPixman(s, im);
        benchmark::DoNotOptimize(s.frame.data());
    }
    double differing = 0;
    // Each comparison adds 0 or 1, so the total is a pixel count out of 2,073,600.
    for (std::size_t i = 0; i < ours.size(); ++i) differing += ours[i] != s.frame[i];
    state.counters["differing"] = differing;
}
BENCHMARK(BM_SpritesPixman)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
