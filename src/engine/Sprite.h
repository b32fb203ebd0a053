#pragma once
// Pictures: textures (pixels kept on the CPU, uploaded to the renderer on first draw), sprites
// (a part of a texture with a pivot) and the cache that loads them from PNG and SVG assets.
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
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    const std::string& name() const { return m_Name; }
    const std::vector<std::uint8_t>& pixels() const { return m_Pixels; }
    // Alpha 0..1 at a pixel (top-left origin); 0 outside.
    float AlphaAt(int x, int y) const;

    struct Native;  // the renderer's side, defined by the renderer
    Native* native() const { return m_Native.get(); }
    void SetNative(std::unique_ptr<Native> n);

private:
    int m_Width, m_Height;
    std::vector<std::uint8_t> m_Pixels;
    std::string m_Name;
    std::unique_ptr<Native> m_Native;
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
class SpriteCache {
public:
    // The running engine's; without an engine, one kept for engine-less use.
    static SpriteCache& Instance();
    SpritePtr Get(const std::string& assetName);
    // Whether the asset was loaded (false: never asked, or it is a placeholder).
    bool IsLoaded(const std::string& assetName) const;
    // Builds a sprite from pixels in memory (generated pictures, tests); not cached.
    static SpritePtr FromPixels(const std::string& name, int w, int h, std::vector<std::uint8_t> rgba);
    // A small white disc: the picture of particles that name none.
    static SpritePtr WhiteDot();
    void Clear() { m_Sprites.clear(); }
    std::size_t Size() const { return m_Sprites.size(); }

private:
    std::map<std::string, SpritePtr> m_Sprites;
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
