// The pixel loops run every frame over the whole screen: keep them optimised in debug builds too.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "engine/RenderSoft.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#define TW_SOFT_SSE2 1
#endif

namespace tw::soft {

namespace {

inline std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// dst = src + dst * (255 - srcAlpha) / 255, per channel, both premultiplied. The vector loops
// below round exactly the same way, so a frame has the same pixels with or without them.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0 && src == 0) return dst;
    std::uint32_t inv = 255 - sa;
    std::uint32_t rb = (dst & 0x00FF00FFu) * inv;
    std::uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * inv;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = (ag + 0x00800080u + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return src + (rb | ag);
}

// A tint applied to premultiplied texels: channels times (tint channel x tint alpha).
struct Tint {
    std::uint32_t r, g, b, a;  // 0..255 factors
    bool identity, fade;
    explicit Tint(const Vertex& v)
        : r(Div255(v.r * v.a)),
          g(Div255(v.g * v.a)),
          b(Div255(v.b * v.a)),
          a(v.a),
          identity(v.r == 255 && v.g == 255 && v.b == 255 && v.a == 255),
          fade(v.r == 255 && v.g == 255 && v.b == 255) {}
    std::uint32_t Apply(std::uint32_t p) const {
        if (identity) return p;
        if (fade) {
            // White tint: every channel scales by alpha, two channels per multiply.
            std::uint32_t rb = (p & 0x00FF00FFu) * a, ag = ((p >> 8) & 0x00FF00FFu) * a;
            rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            ag = (ag + 0x00800080u + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
            return rb | ag;
        }
        std::uint32_t pa = Div255((p >> 24) * a), pr = Div255(((p >> 16) & 255) * r), pg = Div255(((p >> 8) & 255) * g),
                      pb = Div255((p & 255) * b);
        return (pa << 24) | (pr << 16) | (pg << 8) | pb;
    }
    // The tint as a premultiplied colour (untextured drawing).
    std::uint32_t Solid() const { return (a << 24) | (r << 16) | (g << 8) | b; }
};

// ---- Spans: a row of source pixels (already sampled) over a row of the target ----
//
// Sprites are mostly fully transparent or fully opaque texels: four pixels at a time,
// a group with nothing to show is skipped without touching the target, an opaque group is stored,
// and only the rest is blended.

void TintSpanScalar(std::uint32_t* p, int n, const Tint& tint) {
    for (int i = 0; i < n; ++i) p[i] = tint.Apply(p[i]);
}
void OverSpanScalar(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = Over(src[i], dst[i]);
}

#if defined(TW_SOFT_SSE2)
// (x + 128 + (x >> 8)) >> 8 per 16-bit lane: Over's rounding.
inline __m128i DivOver16(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_srli_epi16(x, 8)), 8);
}
// (t + (t >> 8)) >> 8 with t = x + 128 per 16-bit lane: Div255's rounding.
inline __m128i Div255x16(__m128i x) {
    __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Channels times 16-bit factors laid out like the pixels (b r and g a lanes), rounded by `div`.
template <__m128i (*div)(__m128i)>
inline __m128i Scale4(__m128i p, __m128i rbFactor, __m128i agFactor) {
    const __m128i lo = _mm_set1_epi32(0x00FF00FF);
    __m128i rb = div(_mm_mullo_epi16(_mm_and_si128(p, lo), rbFactor));
    __m128i ag = div(_mm_mullo_epi16(_mm_srli_epi16(p, 8), agFactor));
    return _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
}
inline __m128i Over4(__m128i s, __m128i d) {
    __m128i inv = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
    // A 32-bit add, as in Over: premultiplied sums never carry, and if they did both would agree.
    return _mm_add_epi32(s, Scale4<DivOver16>(d, inv, inv));
}

void TintSpanSse2(std::uint32_t* p, int n, const Tint& tint) {
    __m128i rbf, agf;
    if (tint.fade) {
        rbf = agf = _mm_set1_epi16(static_cast<short>(tint.a));
    } else {
        rbf = _mm_set1_epi32(static_cast<int>(tint.r << 16 | tint.b));
        agf = _mm_set1_epi32(static_cast<int>(tint.a << 16 | tint.g));
    }
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        v = tint.fade ? Scale4<DivOver16>(v, rbf, agf) : Scale4<Div255x16>(v, rbf, agf);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
    }
    TintSpanScalar(p + i, n - i, tint);
}

void OverSpanSse2(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const __m128i zero = _mm_setzero_si128(), rgb = _mm_set1_epi32(0x00FFFFFF), ones = _mm_set1_epi32(-1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(s, rgb), ones)) == 0xFFFF) {
            _mm_storeu_si128(d, s);
            continue;
        }
        _mm_storeu_si128(d, Over4(s, _mm_loadu_si128(d)));
    }
    OverSpanScalar(dst + i, src + i, n - i);
}
#endif

using OverSpanFn = void (*)(std::uint32_t*, const std::uint32_t*, int);
// Four pixels at a time where the processor has SSE2 (eight with AVX2 measured no faster here: the
// frame waits on memory more than on arithmetic); TW_SOFT_SIMD=scalar picks one at a time, to compare.
OverSpanFn PickOverSpan() {
    const char* want = std::getenv("TW_SOFT_SIMD");
    if (want && std::string_view(want) == "scalar") return OverSpanScalar;
#if defined(TW_SOFT_SSE2)
    return OverSpanSse2;
#else
    return OverSpanScalar;
#endif
}
const OverSpanFn OverSpan = PickOverSpan();

// dst[i] over= src[col[i]]; scratch holds n texels.
void OverColumns(std::uint32_t* dst, const std::uint32_t* src, const int* col, int n, std::uint32_t* scratch) {
    for (int i = 0; i < n; ++i) scratch[i] = src[col[i]];
    OverSpan(dst, scratch, n);
}

inline void TintSpan(std::uint32_t* p, int n, const Tint& tint) {
    if (tint.identity) return;
#if defined(TW_SOFT_SSE2)
    if (OverSpan != OverSpanScalar) {
        TintSpanSse2(p, n, tint);
        return;
    }
#endif
    TintSpanScalar(p, n, tint);
}

// One colour over a span.
void OverSolid(std::uint32_t* dst, int n, std::uint32_t c) {
    if (c >> 24 == 255) {
        std::fill(dst, dst + n, c);
        return;
    }
    std::uint32_t run[64];
    std::fill(std::begin(run), std::end(run), c);
    for (int i = 0; i < n; i += 64) OverSpan(dst + i, run, std::min(64, n - i));
}

std::vector<std::uint32_t> g_Row;  // scratch: one row of sampled texels

// At least n texels of scratch; it only grows, so rows of varying length do not zero it again.
std::uint32_t* RowScratch(int n) {
    if (g_Row.size() < static_cast<std::size_t>(n)) g_Row.resize(static_cast<std::size_t>(n));
    return g_Row.data();
}

// ---- Geometry ----

inline int Texel(float t, int size) {
    int i = static_cast<int>(std::floor(t * static_cast<float>(size)));
    return i < 0 ? 0 : i >= size ? size - 1 : i;
}

// Pixels whose centres lie in [a, b).
inline void CentreSpan(float a, float b, int& i0, int& i1) {
    i0 = static_cast<int>(std::ceil(a - 0.5f));
    i1 = static_cast<int>(std::ceil(b - 0.5f));
}

void ApplyClear(Target& t) {
    t.clearPending = false;
    for (int y = 0; y < t.height; ++y)
        std::fill(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch,
                  t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + t.width, t.clearColour);
}

// The narrowest [x0, x1) within [cx0, cx1) whose texel columns fall in [first, last): the
// columns are monotonic (increasing, or decreasing for a flipped picture).
void TrimToTexels(const int* col, int cx0, int cx1, int first, int last, int& x0, int& x1) {
    bool rising = col[cx1 - 1] >= col[cx0];
    auto before = [&](int x) { return rising ? col[x] < first : col[x] >= last; };
    auto within = [&](int x) { return rising ? col[x] < last : col[x] >= first; };
    int lo = cx0, hi = cx1;
    while (lo < hi) {  // first x not before the texels
        int mid = lo + (hi - lo) / 2;
        if (before(mid)) lo = mid + 1;
        else hi = mid;
    }
    x0 = lo;
    hi = cx1;
    while (lo < hi) {  // first x past them
        int mid = lo + (hi - lo) / 2;
        if (within(mid)) lo = mid + 1;
        else hi = mid;
    }
    x1 = lo;
}

void FillRect(Target& t, const Texture* tex, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, const Vertex& colour) {
    int ix0, ix1, iy0, iy1;
    CentreSpan(x0, x1, ix0, ix1);
    CentreSpan(y0, y1, iy0, iy1);
    int cx0 = std::max(ix0, t.clipX0), cx1 = std::min(ix1, t.clipX1);
    int cy0 = std::max(iy0, t.clipY0), cy1 = std::min(iy1, t.clipY1);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    Tint tint(colour);
    const bool textured = tex && tex->pixels;
    if (!textured && tint.Solid() >> 24 == 0) return;
    if (t.clearPending) {
        // An opaque picture over the whole target hides the clear: skip it.
        bool opaque = textured ? tex->opaque && tint.a == 255 : tint.a == 255;
        bool whole = cx0 == 0 && cy0 == 0 && cx1 == t.width && cy1 == t.height;
        if (opaque && whole) t.clearPending = false;
        else ApplyClear(t);
    }
    if (!textured) {
        std::uint32_t c = tint.Solid();
        for (int y = cy0; y < cy1; ++y)
            OverSolid(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + cx0, cx1 - cx0, c);
        return;
    }
    float w = x1 - x0, h = y1 - y0;
    static std::vector<int> columns;  // texel column per pixel column
    columns.resize(static_cast<std::size_t>(cx1 - cx0));
    for (int x = cx0; x < cx1; ++x) columns[x - cx0] = Texel(u0 + (u1 - u0) * ((x + 0.5f - x0) / w), tex->width);
    const int* col = columns.data() - cx0;
    // Pictures drawn 1:1 (a backdrop, text) read their rows in place.
    bool unit = true;
    for (int x = cx0 + 1; unit && x < cx1; ++x) unit = col[x] == col[x - 1] + 1;
    std::uint32_t* buf = RowScratch(cx1 - cx0);
    for (int y = cy0; y < cy1; ++y) {
        int ty = Texel(v0 + (v1 - v0) * ((y + 0.5f - y0) / h), tex->height);
        const std::uint32_t* src = tex->pixels + static_cast<std::ptrdiff_t>(ty) * tex->width;
        std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
        int sx0 = cx0, sx1 = cx1;
        if (tex->rowSpans) {
            // Fully transparent texels at either end of the row draw nothing.
            TrimToTexels(col, cx0, cx1, tex->rowSpans[2 * ty], tex->rowSpans[2 * ty + 1], sx0, sx1);
            if (sx0 >= sx1) continue;
        }
        const int n = sx1 - sx0;
        if (unit && tint.identity) {
            if (tex->opaque) std::copy(src + col[sx0], src + col[sx0] + n, row + sx0);
            else OverSpan(row + sx0, src + col[sx0], n);
            continue;
        }
        if (tint.identity) {
            OverColumns(row + sx0, src, col + sx0, n, buf);
            continue;
        }
        if (unit) std::copy(src + col[sx0], src + col[sx0] + n, buf);
        else
            for (int x = sx0; x < sx1; ++x) buf[x - sx0] = src[col[x]];
        TintSpan(buf, n, tint);
        OverSpan(row + sx0, buf, n);
    }
}

// Affine attribute over the triangle: value = A x + B y + C.
struct Plane {
    float A = 0, B = 0, C = 0;
    Plane() = default;
    Plane(const Vertex& p0, const Vertex& p1, const Vertex& p2, float f0, float f1, float f2) {
        float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        if (det == 0) {
            C = f0;
            return;
        }
        A = ((f1 - f0) * (p2.y - p0.y) - (f2 - f0) * (p1.y - p0.y)) / det;
        B = ((f2 - f0) * (p1.x - p0.x) - (f1 - f0) * (p2.x - p0.x)) / det;
        C = f0 - A * p0.x - B * p0.y;
    }
    float At(float x, float y) const { return A * x + B * y + C; }
};

void FillTriangle(Target& t, const Texture* tex, const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vertex* p[3] = {&a, &b, &c};
    float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    int iy0, iy1;
    CentreSpan(minY, maxY, iy0, iy1);
    iy0 = std::max(iy0, t.clipY0);
    iy1 = std::min(iy1, t.clipY1);
    if (iy0 >= iy1) return;
    if (t.clearPending) ApplyClear(t);
    bool textured = tex && tex->pixels;
    bool uniform =
        a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b && a.a == b.a && a.a == c.a;
    Plane pu, pv, pr, pg, pb, pa;
    if (textured) {
        pu = Plane(a, b, c, a.u, b.u, c.u);
        pv = Plane(a, b, c, a.v, b.v, c.v);
    }
    if (!uniform) {
        pr = Plane(a, b, c, a.r, b.r, c.r);
        pg = Plane(a, b, c, a.g, b.g, c.g);
        pb = Plane(a, b, c, a.b, b.b, c.b);
        pa = Plane(a, b, c, a.a, b.a, c.a);
    }
    Tint flat(a);
    std::uint32_t solid = flat.Solid();
    for (int y = iy0; y < iy1; ++y) {
        float yc = y + 0.5f;
        float xs[3];
        int n = 0;
        for (int e = 0; e < 3 && n < 3; ++e) {
            const Vertex* s = p[e];
            const Vertex* d = p[(e + 1) % 3];
            float ylo = std::min(s->y, d->y), yhi = std::max(s->y, d->y);
            if (s->y == d->y || yc < ylo || yc >= yhi) continue;
            xs[n++] = s->x + (d->x - s->x) * ((yc - s->y) / (d->y - s->y));
        }
        if (n < 2) continue;
        float xl = std::min(xs[0], xs[1]), xr = std::max(xs[0], xs[1]);
        int ix0, ix1;
        CentreSpan(xl, xr, ix0, ix1);
        ix0 = std::max(ix0, t.clipX0);
        ix1 = std::min(ix1, t.clipX1);
        if (ix0 >= ix1) continue;
        std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
        float xc = ix0 + 0.5f;
        if (textured && uniform) {
            // Texel coordinates step linearly along the row.
            const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
            const int wmax = tex->width - 1, hmax = tex->height - 1;
            float uu = pu.At(xc, yc) * tw, vv = pv.At(xc, yc) * th, du = pu.A * tw, dv = pv.A * th;
            std::uint32_t* buf = RowScratch(ix1 - ix0);
            // Locals: the stores to buf would otherwise make every read of *tex a fresh load.
            const std::uint32_t* texels = tex->pixels;
            const std::ptrdiff_t stride = tex->width;
            for (int x = ix0; x < ix1; ++x, uu += du, vv += dv) {
                int tx = static_cast<int>(uu), ty = static_cast<int>(vv);
                tx = tx < 0 ? 0 : tx > wmax ? wmax : tx;
                ty = ty < 0 ? 0 : ty > hmax ? hmax : ty;
                buf[x - ix0] = texels[ty * stride + tx];
            }
            TintSpan(buf, ix1 - ix0, flat);
            OverSpan(row + ix0, buf, ix1 - ix0);
            continue;
        }
        if (!textured && uniform) {
            OverSolid(row + ix0, ix1 - ix0, solid);
            continue;
        }
        float u = textured ? pu.At(xc, yc) : 0, v = textured ? pv.At(xc, yc) : 0;
        for (int x = ix0; x < ix1; ++x, u += pu.A, v += pv.A) {
            float fx = x + 0.5f;
            Vertex q{};
            auto ch = [](float f) { return static_cast<std::uint8_t>(std::clamp(std::lround(f), 0L, 255L)); };
            q.r = ch(pr.At(fx, yc));
            q.g = ch(pg.At(fx, yc));
            q.b = ch(pb.At(fx, yc));
            q.a = ch(pa.At(fx, yc));
            Tint tint(q);
            std::uint32_t src;
            if (textured)
                src = tint.Apply(tex->pixels[static_cast<std::ptrdiff_t>(Texel(v, tex->height)) * tex->width +
                                             Texel(u, tex->width)]);
            else src = tint.Solid();
            row[x] = Over(src, row[x]);
        }
    }
}

// Two triangles sharing an edge that make an axis-aligned quad with a uniform tint and uvs that
// follow x and y: one rect fill instead of two triangles.
bool TryRect(Target& t, const Texture* tex, const Vertex* v, const int* i, const int* j) {
    int ids[4];
    int n = 0;
    for (int k = 0; k < 3; ++k) ids[n++] = i[k];
    for (int k = 0; k < 3; ++k) {
        bool seen = false;
        for (int m = 0; m < n; ++m) seen = seen || ids[m] == j[k];
        if (!seen) {
            if (n == 4) return false;
            ids[n++] = j[k];
        }
    }
    if (n != 4) return false;
    const Vertex& q0 = v[ids[0]];
    float xa = q0.x, xb = q0.x, ya = q0.y, yb = q0.y;
    for (int k = 1; k < 4; ++k) {
        const Vertex& q = v[ids[k]];
        if (q.x != xa && q.x != xb) {
            if (xa != xb) return false;
            xb = q.x;
        }
        if (q.y != ya && q.y != yb) {
            if (ya != yb) return false;
            yb = q.y;
        }
        if (q.r != q0.r || q.g != q0.g || q.b != q0.b || q.a != q0.a) return false;
    }
    if (xa == xb || ya == yb) return true;  // degenerate: nothing to draw
    float x0 = std::min(xa, xb), x1 = std::max(xa, xb), y0 = std::min(ya, yb), y1 = std::max(ya, yb);
    // Each corner once; uv must depend on x alone (u) and y alone (v).
    const Vertex* corner[4] = {nullptr, nullptr, nullptr, nullptr};  // tl, tr, bl, br
    for (int k = 0; k < 4; ++k) {
        const Vertex& q = v[ids[k]];
        int c = (q.x == x1 ? 1 : 0) + (q.y == y1 ? 2 : 0);
        if (corner[c]) return false;
        corner[c] = &q;
    }
    // The shared edge must be a diagonal, or the two triangles overlap instead of tiling the quad.
    int shared[2], ns = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (i[a] == j[b] && ns < 2) shared[ns++] = i[a];
    if (ns != 2) return false;
    auto cornerOf = [&](int id) { return (v[id].x == x1 ? 1 : 0) + (v[id].y == y1 ? 2 : 0); };
    if (cornerOf(shared[0]) + cornerOf(shared[1]) != 3) return false;
    if (tex && tex->pixels) {
        if (corner[0]->u != corner[2]->u || corner[1]->u != corner[3]->u || corner[0]->v != corner[1]->v ||
            corner[2]->v != corner[3]->v)
            return false;
    }
    FillRect(t, tex, x0, y0, x1, y1, corner[0]->u, corner[0]->v, corner[3]->u, corner[3]->v, q0);
    return true;
}

}  // namespace

bool Premultiply(const std::uint8_t* rgba, int count, std::vector<std::uint32_t>& out) {
    out.resize(static_cast<std::size_t>(count));
    bool opaque = true;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = rgba + static_cast<std::ptrdiff_t>(i) * 4;
        std::uint32_t a = p[3];
        opaque = opaque && a == 255;
        out[i] = (a << 24) | (Div255(p[0] * a) << 16) | (Div255(p[1] * a) << 8) | Div255(p[2] * a);
    }
    return opaque;
}

void RowSpans(const std::uint32_t* premul, int width, int height, std::vector<int>& out) {
    out.assign(static_cast<std::size_t>(std::max(0, height)) * 2, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = premul + static_cast<std::ptrdiff_t>(y) * width;
        int first = 0, last = width;
        while (first < last && row[first] == 0) ++first;
        while (last > first && row[last - 1] == 0) --last;
        out[2 * static_cast<std::size_t>(y)] = first;
        out[2 * static_cast<std::size_t>(y) + 1] = last;
    }
}

void Clear(Target& t, std::uint32_t argb) {
    // Done by the first drawing that does not hide it, or by Finish.
    t.clearPending = true;
    t.clearColour = argb;
}

void Finish(Target& t) {
    if (t.clearPending) ApplyClear(t);
}

void DrawMesh(Target& t, const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount) {
    auto valid = [&](const int* tri) {
        for (int k = 0; k < 3; ++k)
            if (tri[k] < 0 || tri[k] >= vertexCount) return false;
        return true;
    };
    int k = 0;
    while (k + 3 <= indexCount) {
        const int* a = indices + k;
        if (!valid(a)) {
            k += 3;
            continue;
        }
        if (k + 6 <= indexCount && valid(a + 3) && TryRect(t, tex, v, a, a + 3)) {
            k += 6;
            continue;
        }
        FillTriangle(t, tex, v[a[0]], v[a[1]], v[a[2]]);
        k += 3;
    }
}

}  // namespace tw::soft
