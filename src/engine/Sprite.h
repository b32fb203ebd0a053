#pragma once
// Pictures: textures (pixels kept on the CPU, uploaded to the renderer on first draw), sprites
// (a part of a texture with a pivot) and the cache that loads them from PNG and SVG assets.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"

namespace tw {

// Straight-alpha RGBA pixels (bytes r, g, b, a; top row first). The renderer keeps its own copy
// in its native format, created on first draw and dropped when that renderer goes away.
//
// A texture decoded from a picture file keeps the file's bytes (PNG is a tenth of the pixels or
// less) and may let its pixels go: once the renderer has its copy, and when the sprite cache
// releases it while unused. Its size stays, and the pixels (and the renderer's copy) are decoded
// again from those bytes the next time they are needed: the same pixels, whatever happens to the
// file meanwhile.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    // A picture not decoded yet: its size and its encoded file; the pixels come on first use.
    struct Encoded {
        int width, height;
        std::vector<unsigned char> file;
        bool svg = false;
    };
    Texture(Encoded encoded, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    const std::string& name() const { return m_Name; }
    // Decodes the picture when it has not been yet or its pixels were let go.
    const std::vector<std::uint8_t>& pixels() const;
    // Alpha 0..1 at a pixel (top-left origin); 0 outside.
    float AlphaAt(int x, int y) const;

    // The encoded picture the pixels came from; from then on they may be let go and decoded again.
    void SetEncoded(std::vector<unsigned char> bytes, bool svg) {
        m_Encoded = std::move(bytes);
        m_Svg = svg;
    }
    bool Reloadable() const { return !m_Encoded.empty(); }
    std::size_t EncodedBytes() const { return m_Encoded.size(); }
    bool HasPixels() const { return !m_Pixels.empty(); }
    // Lets the CPU-side pixels go (reloadable textures only; others keep them).
    void DropPixels();
    // Lets the pixels and the renderer's copy go (reloadable textures only).
    void Release();
    // Bytes held now: CPU pixels and the renderer's copy (not the encoded picture).
    std::size_t ResidentBytes() const;
    // Times the pixels were decoded again after they had been let go.
    int Reloads() const { return m_Reloads; }

    // Frames, counted by the sprite cache: a texture remembers the last frame it was drawn in.
    static std::uint64_t Frame() { return s_Frame; }
    static void AdvanceFrame() { ++s_Frame; }
    void MarkUsed() const { m_LastUsed = s_Frame; }
    std::uint64_t LastUsed() const { return m_LastUsed; }

    struct Native;  // the renderer's side, defined by the renderer
    Native* native() const { return m_Native.get(); }
    void SetNative(std::unique_ptr<Native> n);

private:
    void Reload() const;

    int m_Width, m_Height;
    mutable std::vector<std::uint8_t> m_Pixels;
    std::string m_Name;
    mutable std::vector<unsigned char> m_Encoded;  // cleared if it no longer decodes
    bool m_Svg = false;
    mutable std::uint64_t m_LastUsed = 0;
    mutable int m_Reloads = 0;
    mutable bool m_Decoded = true;
    std::unique_ptr<Native> m_Native;
    static inline std::uint64_t s_Frame = 1;
};

// A rectangle of a texture with a pivot. Sizes in world units are pixels / pixelsPerUnit.
struct Sprite {
    std::string name;  // the asset name it was loaded from
    std::shared_ptr<Texture> texture;
    Rect rect;               // source rectangle in texture pixels, top-left origin
    Vec2 pivot{0.5f, 0.5f};  // fraction of the rect, from the bottom-left
    float pixelsPerUnit = 100;
    float border[4] = {0, 0, 0, 0};  // 9-slice borders in pixels: left, bottom, right, top
    bool placeholder = false;        // stands in for a picture that failed to load

    Vec2 PixelSize() const { return {rect.w, rect.h}; }
    Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit; }
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

using SpritePtr = std::shared_ptr<Sprite>;

// Loads sprites by asset name through tw::Assets and keeps them for the run: each run of the
// engine has its own cache (Instance), which goes with the engine's Shutdown. PNG through
// SDL2_image; SVG rasterised at its own size. An optional "<name>.meta.json" beside the picture
// gives {"pivot": [x, y], "border": [l, b, r, t], "pixelsPerUnit": n}. A picture that will not
// load warns once and gives a magenta placeholder, so a broken asset shows instead of crashing.
//
// Sprites stay for the run, their pixels need not: EndFrame releases the textures of pictures not
// drawn for a while, the longest unused first, until those left unused fit in a budget, so the
// pictures of a screen closed a moment ago are still there when it opens again.
class SpriteCache {
public:
    // Drawn in the last this many frames (10 s at 30 fps): never released.
    static constexpr std::uint64_t kDefaultKeepFrames = 300;
    // What may stay resident of the pictures not drawn that recently: a few big panels.
    static constexpr std::size_t kDefaultIdleBudget = 8u << 20;

    // The running engine's; without an engine, one kept for engine-less use.
    static SpriteCache& Instance();
    SpritePtr Get(const std::string& assetName);
    // Whether the asset was loaded (false: never asked, or it is a placeholder).
    bool IsLoaded(const std::string& assetName) const;
    // Builds a sprite from pixels in memory (generated pictures, tests); not cached.
    static SpritePtr FromPixels(const std::string& name, int w, int h, std::vector<std::uint8_t> rgba);
    // A small white disc: the picture of particles that name none.
    static SpritePtr WhiteDot();
    void Clear() {
        m_Sprites.clear();
        m_Released = 0;
        m_PeakBytes = 0;
    }
    std::size_t Size() const { return m_Sprites.size(); }

    // Lets a loaded picture's pixels go now (a backdrop no longer shown); false if not loaded.
    bool Release(const std::string& assetName);
    // Ends a frame: counts it, and every second releases what the budget has no room for.
    void EndFrame();
    // Releases the unused textures that do not fit in the idle budget; returns how many.
    int Trim();
    void SetBudget(std::uint64_t keepFrames, std::size_t idleBytes) {
        m_KeepFrames = keepFrames;
        m_IdleBudget = idleBytes;
    }

    struct Stats {
        int sprites = 0, resident = 0;  // textures with pixels or a renderer copy
        std::size_t residentBytes = 0;
        std::size_t peakBytes = 0;      // the most seen resident at once (checked every second)
        std::size_t encodedBytes = 0;   // the pictures' files, kept to decode them again
        int released = 0, reloads = 0;  // over the run
    };
    Stats GetStats() const;

private:
    std::map<std::string, SpritePtr> m_Sprites;
    std::uint64_t m_KeepFrames = kDefaultKeepFrames;
    std::size_t m_IdleBudget = kDefaultIdleBudget;
    int m_Released = 0;
    std::size_t m_PeakBytes = 0;
};

// Decodes PNG or SVG bytes into RGBA pixels; false with *error.
bool DecodeImage(const std::vector<unsigned char>& bytes, bool svg, int& w, int& h, std::vector<std::uint8_t>& rgba,
                 std::string* error);

// Draws a sprite in the world, sorted by sorting layer and order among all world renderables.
class SpriteRenderer : public Renderable {
public:
    SpritePtr sprite;
    bool flipX = false;
    bool flipY = false;

    void SetSprite(SpritePtr s) { sprite = std::move(s); }
    // Unknown names warn and keep the current layer.
    void SetSortingLayerName(const std::string& name);
    std::string SortingLayerName() const;
    // Local rectangle in world units around the pivot; zero without a sprite.
    Rect LocalBounds() const;

    void Render(RenderContext& ctx) override;
    const char* TypeName() const override { return "SpriteRenderer"; }
};

// Sets a renderable's sorting layer by name; false (and a warning) for an unknown name.
bool SetSortingLayerByName(Renderable& r, const std::string& name);

}  // namespace tw
