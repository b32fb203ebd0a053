/*
 * Turns a UI element's rect, sprite and fill settings into geometry for the render context. Render
 * starts from DrawRect, which may shrink the rect to the sprite's aspect, widens it for window
 * fills, then takes one of three paths: nine quads for a bordered sliced sprite, one quad for a
 * plain image or straight fill, or a triangle fan for a partial radial fill. Work stays in local
 * space until the object's matrix is applied. A partial fill cuts position and uv by the same
 * fraction, so the art is cropped, not squashed.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Render.h"

namespace tw {

void Image::SetNativeSize() {
    // Without a sprite or an object the rect keeps its size.
    if (!sprite || !gameObject()) return;
    gameObject()->SetRectSize(sprite->PixelSize() * (kPixelsPerUnit / sprite->pixelsPerUnit));
}

Rect Image::DrawRect() const {
    Rect r = gameObject()->LocalRect();
    // Zero heights would divide by zero in the ratios below, so such rects come back unchanged.
    if (!preserveAspect || !sprite || type == Type::Sliced || sprite->rect.h <= 0 || r.h <= 0 || r.w <= 0) return r;
    float spriteRatio = sprite->rect.w / sprite->rect.h, rectRatio = r.w / r.h;
    Vec2 pivot = gameObject()->rect().pivot;
    // The sprite is relatively wider: width stays, height shrinks. A 200x100 sprite in a 100x100
    // rect gets h = 50, and the pivot shares out the spare 50 (0 leaves it all above, 0.5 puts 25
    // on each side).
    if (spriteRatio > rectRatio) {
        float h = r.w / spriteRatio;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    } else {
        float w = r.h * spriteRatio;
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    }
    return r;
}

namespace {
// Local rect + its uv rect (u0,v0 at bottom-left; v grows downward in the texture).
struct Quad {
    Rect r;
    float u0, v0, u1, v1;  // u0/v0: bottom-left corner's uv, u1/v1: top-right's
};

void EmitQuad(RenderContext& ctx, const Texture* tex, const Affine2& m, const Quad& q, Color c) {
    // Collapsed slices end here, so callers need not check for them.
    if (q.r.w <= 0 || q.r.h <= 0) return;
    Vec2 corners[4] = {m.Apply({q.r.x, q.r.y}), m.Apply({q.r.x + q.r.w, q.r.y}),
                       m.Apply({q.r.x + q.r.w, q.r.y + q.r.h}), m.Apply({q.r.x, q.r.y + q.r.h})};
    Vec2 uvs[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
    ctx.DrawQuad(tex, corners, uvs, c);
}

// Point on the square [-1,1]^2 boundary in direction of angle (degrees).
Vec2 SquareBoundary(float degrees) {
    // Stretches the direction until its longer component reaches 1: 45 degrees gives (0.71, 0.71),
    // t = 1.41, hence (1, 1).
    float a = degrees * kDeg2Rad, dx = std::cos(a), dy = std::sin(a);
    float t = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    return {dx * t, dy * t};
}
}  // namespace

void Image::Render(RenderContext& ctx) {
    if (color.a <= 0 || !gameObject()) return;
    const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    Rect r = DrawRect();
    // A window fill may have no width yet and gain some below, so width is tested again
    // afterwards.
    if (r.h <= 0 || (r.w <= 0 && !fillWindow)) return;
    Affine2 m = gameObject()->transform().LocalToWorld();
    // Even an empty one: a side band of no width beside a hole at the canvas's edge still reaches out.
    if (fillWindow && !tex && ctx.bandWidth > 0 && m.a > 0) {
        // r is in local units, so the band is divided by the horizontal scale: a band of 200 at
        // scale 2 adds 100.
        const float extra = ctx.bandWidth / m.a;
        const bool atLeft = std::fabs(m.Apply({r.x, r.y}).x - ctx.canvasLeft) < 1;
        const bool atRight = std::fabs(m.Apply({r.x + r.w, r.y}).x - ctx.canvasRight) < 1;
        if (atLeft) {
            r.x -= extra;
            r.w += extra;
        }
        if (atRight) r.w += extra;
    }
    if (r.w <= 0) return;

    // Full uv span of the sprite (bottom-left / top-right).
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (sprite) RenderContext::SpriteUVs(*sprite, uv);
    float u0 = uv[0].x, v0 = uv[0].y, u1 = uv[2].x, v1 = uv[2].y;

    if (type == Type::Sliced && sprite && sprite->HasBorder()) {
        // Borders keep their size in canvas pixels, shrinking only when the rect is too small.
        float k = kPixelsPerUnit / sprite->pixelsPerUnit;
        float bl = sprite->border[0] * k, bb = sprite->border[1] * k, br = sprite->border[2] * k,
              bt = sprite->border[3] * k;
        // Borders of 20 and 20 in a width of 30 give sx = 0.75: each becomes 15 and the middle
        // column vanishes.
        float sx = bl + br > r.w ? r.w / (bl + br) : 1.0f, sy = bb + bt > r.h ? r.h / (bb + bt) : 1.0f;
        bl *= sx;
        br *= sx;
        bb *= sy;
        bt *= sy;
        float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
        float ys[4] = {r.y, r.y + bb, r.y + r.h - bt, r.y + r.h};
        float tw = static_cast<float>(std::max(1, tex->width())), th = static_cast<float>(std::max(1, tex->height()));
        // The uv cuts use unscaled border pixels, so a shrunken border still shows its whole art.
        // v falls towards the top, which sets the signs below.
        float us[4] = {u0, u0 + sprite->border[0] / tw, u1 - sprite->border[2] / tw, u1};
        float vs[4] = {v0, v0 - sprite->border[1] / th, v1 + sprite->border[3] / th, v1};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix)
                EmitQuad(ctx, tex, m,
                         {{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]},
                          us[ix],
                          vs[iy],
                          us[ix + 1],
                          vs[iy + 1]},
                         color);
        return;
    }

    float amount = type == Type::Filled ? m_FillAmount : 1.0f;
    if (amount <= 0) return;
    // A full radial fill covers the whole rect, so it needs no fan.
    if (amount >= 1 || fillMethod != FillMethod::Radial360) {
        Quad q{r, u0, v0, u1, v1};
        if (amount < 1 && fillMethod == FillMethod::Horizontal) {
            float w = r.w * amount, du = (u1 - u0) * amount;
            // Filling 0.25 of a 200 wide rect from the right starts at x + 150 and at three
            // quarters of the u span.
            if (fillOrigin == 1) {
                q.r.x = r.x + r.w - w;
                q.u0 = u1 - du;
            } else {
                q.u1 = u0 + du;
            }
            q.r.w = w;
        } else if (amount < 1 && fillMethod == FillMethod::Vertical) {
            float h = r.h * amount, dv = (v1 - v0) * amount;
            if (fillOrigin == 1) {
                q.r.y = r.y + r.h - h;
                q.v0 = v1 - dv;
            } else {
                q.v1 = v0 + dv;
            }
            q.r.h = h;
        }
        EmitQuad(ctx, tex, m, q, color);
        return;
    }

    // Radial: a fan from the centre over the swept part of the rect, worked out on the unit square.
    static const float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    std::vector<float> offsets = {0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees swept before reaching this corner; adding 720 keeps fmod's input positive. From
        // the bottom, clockwise, the corner at 225 comes at 45. Corners inside the sweep need a
        // vertex, or the fan would cut straight across them.
        float off = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    // Kept corners are all below the sweep, so appending it last preserves the order.
    offsets.push_back(sweep);

    std::vector<Vertex> verts;
    std::vector<int> idx;
    auto vertexAt = [&](Vec2 sq) {
        Vec2 f{(sq.x + 1) * 0.5f, (sq.y + 1) * 0.5f};
        Vec2 local{r.x + f.x * r.w, r.y + f.y * r.h};
        Vec2 t{u0 + (u1 - u0) * f.x, v0 + (v1 - v0) * f.y};
        return Vertex{m.Apply(local), color, t};
    };
    verts.push_back(vertexAt({0, 0}));
    for (float off : offsets) verts.push_back(vertexAt(SquareBoundary(start + dir * off)));
    // Each triangle joins the centre to two neighbouring boundary points. A quarter sweep has
    // offsets 0, 45 and 90, hence two triangles.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    ctx.DrawMesh(tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace tw
