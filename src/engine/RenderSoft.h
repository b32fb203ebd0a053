#pragma once
// The software rasteriser behind the offscreen surface and software windows: triangles and
// axis-aligned quads into a 32-bit ARGB buffer, nearest texel sampling, premultiplied "over"
// blending. Same pixels on every run and machine.
#include <cstdint>
#include <vector>

namespace tw::soft {

struct Target {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;                                       // in pixels
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // half-open
    // Clear is deferred to the first drawing, which skips it when it covers every pixel opaquely.
    bool clearPending = false;
    std::uint32_t clearColour = 0;
    void ResetClip() {
        clipX0 = clipY0 = 0;
        clipX1 = width;
        clipY1 = height;
    }
};

struct Texture {
    const std::uint32_t* pixels = nullptr;  // premultiplied ARGB, rows packed
    int width = 0, height = 0;
    bool opaque = false;  // every texel has alpha 255
    // Optional, two per row: the first texel that is not fully transparent and one past the last.
    const int* rowSpans = nullptr;
};

struct Vertex {
    float x, y;               // screen pixels
    float u, v;               // 0..1
    std::uint8_t r, g, b, a;  // straight tint
};

// Premultiplied ARGB from straight RGBA bytes; returns whether every texel is opaque.
bool Premultiply(const std::uint8_t* rgba, int count, std::vector<std::uint32_t>& out);
// Texture::rowSpans for premultiplied pixels.
void RowSpans(const std::uint32_t* premul, int width, int height, std::vector<int>& out);
// Fills the target with a colour, once something draws or Finish is called.
void Clear(Target& t, std::uint32_t argb);
// Settles the frame (a pending clear) before its pixels are read.
void Finish(Target& t);
// Triangles by index; pairs that form an axis-aligned, uniformly tinted quad take the rect path.
void DrawMesh(Target& t, const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount);

}  // namespace tw::soft
