#pragma once
// The renderer: world renderables under an orthographic camera, then the UI canvases.
//
// Spaces: world units (100 pixels per unit on a 1080 x 1920 screen; the camera's orthographic size
// is half the view height in units), canvas reference pixels (1080 wide, origin bottom-left, y up)
// and screen pixels (origin top-left, y down).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace tw {

class Texture;
struct Sprite;
class Renderer;

enum class RenderBackend { Window, Offscreen, None };

constexpr float kPixelsPerUnit = 100.0f;
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
constexpr float kDefaultOrthographicSize = 9.6f;

class Camera {
public:
    Vec3 position{};
    float orthographicSize = kDefaultOrthographicSize;

    // Takes the position of an object every frame (a camera rig that shakes); nullptr: stop.
    void Follow(GameObject* obj) { m_Follow = obj ? obj->GetInstanceId() : 0; }
    GameObject* Following() const { return m_Follow ? GameObject::FromId(m_Follow) : nullptr; }

    Vec2 ScreenSize() const { return m_Screen; }
    void SetScreenSize(Vec2 size) { m_Screen = size; }
    // The screen width the playfield may use (the portrait column on a wide window); 0: all of it.
    void SetColumnWidth(float w) { m_ColumnWidth = w; }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return orthographicSize > 0 ? m_Screen.y / (2 * orthographicSize) : 0; }
    Vec2 WorldToScreen(Vec3 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Affine2 WorldToScreenMatrix() const;
    // The visible world rectangle: inside the portrait column, where the sea is played.
    Rect ViewRect() const;

private:
    Vec2 m_Screen{1080, 1920};
    float m_ColumnWidth = 0;
    InstanceId m_Follow = 0;
};

struct Vertex {
    Vec2 position;  // in the context's current space
    Color color;
    Vec2 uv;  // 0..1 over the whole texture
};

// Handed to every Renderable while it draws: where the current space lands on screen, and the
// alpha of the canvas groups above it.
class RenderContext {
public:
    explicit RenderContext(Renderer* r) : m_Renderer(r) {}
    Renderer* renderer() const { return m_Renderer; }

    Affine2 toScreen;      // current space (world units or canvas pixels) to screen pixels
    float alpha = 1;       // product of the CanvasGroup alphas above the graphic
    float pixelScale = 1;  // screen pixels per unit of the current space (rasterising text)
    float unitScale = 1;   // current-space units per world unit (100 inside canvases)
    bool inCanvas = false;
    // Screen canvases on a window wider than the canvas: the canvas's sides in the current space
    // and the window beyond each side, in canvas pixels.
    float canvasLeft = 0, canvasRight = 0, bandWidth = 0;

    // Triangles in the current space; tex nullptr draws plain colour. Colours get ctx alpha.
    void DrawMesh(const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount);
    // A quad: corners bottom-left, bottom-right, top-right, top-left, with their uvs.
    void DrawQuad(const Texture* tex, const Vec2 corners[4], const Vec2 uvs[4], Color c);
    // A sprite's source rect as uvs for DrawQuad (bl, br, tr, tl), with optional flips.
    static void SpriteUVs(const Sprite& s, Vec2 out[4], bool flipX = false, bool flipY = false);

private:
    Renderer* m_Renderer;
};

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Window needs SDL video initialised by the caller; Offscreen and None need no display.
    bool Init(RenderBackend backend, int width, int height, const std::string& title, std::string* error);
    void Shutdown();
    RenderBackend Backend() const { return m_Backend; }
    bool IsReady() const;

    // Lays out the root canvases and draws a frame: world renderables by sorting layer, order and
    // hierarchy; then the canvases by sorting order, each in hierarchy order.
    void Render(GameObject& world);
    void Present();
    // The last rendered frame as PNG (Window: read back; call before Present).
    bool SavePng(const std::string& path, std::string* error);
    // The last frame's pixels (row-major, top row first); false for None.
    bool ReadPixels(std::vector<Rgba8>& out, int& w, int& h);
    Rgba8 PixelAt(int x, int y);

    Vec2 ScreenSize() const { return m_Screen; }
    void OnResize(int w, int h);
    Camera& camera() { return m_Camera; }
    const Camera& camera() const { return m_Camera; }
    void SetVSync(bool on);

    // Canvas reference space: a portrait column 1080 wide, as tall as the screen's aspect makes it
    // (at least 1920), centred on the screen. A window wider than 9:16 fits the column to its
    // height; the bands beside it show the sea's backdrop.
    Vec2 CanvasSize() const;
    float CanvasScale() const;  // screen pixels per reference pixel
    // The column in screen pixels (x, y = top-left, w, h).
    Rect ColumnRect() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // Sets a root canvas object's rect to fill the canvas (done for every root canvas each frame).
    void LayoutRootCanvas(GameObject& canvasObject) const;

    Color background{0.08f, 0.16f, 0.28f, 1};

    struct Stats {
        int worldDrawn = 0;  // world renderables drawn
        int uiDrawn = 0;     // canvas renderables drawn
        int canvases = 0;
        int meshes = 0;  // geometry submissions
    };
    const Stats& LastStats() const { return m_Stats; }

    // Backend entry for RenderContext.
    void SubmitMesh(const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount,
                    const Affine2& toScreen, float alpha);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    RenderBackend m_Backend = RenderBackend::None;
    Vec2 m_Screen{1080, 1920};
    Camera m_Camera;
    Stats m_Stats;
};

// Registers SpriteRenderer, Image, Text, ParticleSystem, Animator, Canvas and CanvasGroup.
void RegisterRenderComponents();

}  // namespace tw
