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
};

struct Vertex {
    float x, y;               // screen pixels
    float u, v;               // 0..1
    std::uint8_t r, g, b, a;  // straight tint
};

// Premultiplied ARGB from straight RGBA bytes; returns whether every texel is opaque.
bool Premultiply(const std::uint8_t* rgba, int count, std::vector<std::uint32_t>& out);
void Clear(Target& t, std::uint32_t argb);
// Triangles by index; pairs that form an axis-aligned, uniformly tinted quad take the rect path.
void DrawMesh(Target& t, const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount);

}  // namespace tw::soft
