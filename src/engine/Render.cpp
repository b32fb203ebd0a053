/*
 * Turns the object tree into a frame and keeps the pixel copies that drawing needs. Render walks
 * the tree into two sorted lists, world items and canvases, then draws them through a
 * RenderContext whose meshes end in SubmitMesh, which feeds either the software rasteriser or SDL.
 * Textures upload or convert on their first draw and may then drop their decoded pixels. The
 * screen size, set by Init and OnResize, drives the camera, column and canvas conversions. The
 * order is Init, then Render, then any readback, then Present; Shutdown can run at any time and
 * Init starts with it.
 */
#include "engine/Render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "engine/Log.h"
#include "engine/RenderSoft.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace tw {

void ReleaseFonts();  // RenderText.cpp

// ---- Textures on the renderer's side ----

namespace {
// Renderers alive, by serial: SDL frees a renderer's textures with it, so a texture whose renderer
// is gone must not be freed again.
std::set<std::uint64_t>& AliveRenderers() {
    static std::set<std::uint64_t> s;
    return s;
}
// Serials start at 1 and go up with each window renderer, so the default 0 in Native matches no
// live renderer and a dead renderer's number is not handed out again.
std::uint64_t g_NextRendererSerial = 1;
}  // namespace

// What a texture has prepared for drawing: tex for the SDL path, premul and rowSpans for the
// software path. SubmitMesh fills these on first use, and an empty premul or a null tex means the
// work is still to be done.
struct Texture::Native {
    SDL_Texture* tex = nullptr;         // accelerated renderers
    std::uint64_t serial = 0;           // the renderer that owns tex
    std::vector<std::uint32_t> premul;  // the software rasteriser's copy
    std::vector<int> rowSpans;          // its non-transparent texels per row
    bool opaque = false;
    ~Native() {
        if (tex && AliveRenderers().count(serial)) SDL_DestroyTexture(tex);
    }
};

// The pixel data must be exactly width * height * 4 bytes, so 2 x 2 needs 16. On a mismatch the
// texture becomes 0 x 0 and empty, which SubmitMesh refuses to draw, so no later code indexes past
// the data.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : m_Width(width), m_Height(height), m_Pixels(std::move(rgba)), m_Name(std::move(name)) {
    if (m_Pixels.size() != static_cast<std::size_t>(std::max(0, m_Width) * std::max(0, m_Height) * 4)) {
        m_Width = m_Height = 0;
        m_Pixels.clear();
    }
}

// Keeps the encoded file and takes the size from its header values, without decoding. Layout code
// can ask for the size at once, while the pixels wait for the first pixels() call.
Texture::Texture(Encoded encoded, std::string name)
    : m_Width(std::max(0, encoded.width)),
      m_Height(std::max(0, encoded.height)),
      m_Name(std::move(name)),
      m_Encoded(std::move(encoded.file)),
      m_Svg(encoded.svg),
      m_Decoded(false) {}

// Defined here because destroying the unique_ptr needs the complete Native type.
Texture::~Texture() = default;

void Texture::SetNative(std::unique_ptr<Native> n) { m_Native = std::move(n); }

// Decodes again when the pixels are gone but can be reloaded. The returned reference is to the
// member itself, so its contents do not outlive a DropPixels or Release.
const std::vector<std::uint8_t>& Texture::pixels() const {
    if (m_Pixels.empty() && Reloadable() && m_Width > 0 && m_Height > 0) Reload();
    return m_Pixels;
}

// Outside the texture counts as fully transparent. Inside, the index is the alpha byte of the
// texel: for width 4, texel (1, 2) is (2 * 4 + 1) * 4 + 3 = 39. If the pixels were dropped after
// an upload, this call brings them back into memory.
float Texture::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
    return pixels()[(static_cast<std::size_t>(y) * m_Width + x) * 4 + 3] / 255.0f;
}

void Texture::DropPixels() {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity
    // that ResidentBytes counts. A texture that can't be reloaded keeps its pixels, as they are
    // the source for a later upload.
    if (Reloadable()) std::vector<std::uint8_t>().swap(m_Pixels);
}

// Frees the drawing copies as well as the pixels. The next draw finds no Native, makes a new one
// and reloads through pixels(), so the texture stays usable.
void Texture::Release() {
    if (!Reloadable()) return;
    DropPixels();
    m_Native.reset();
}

// Counts capacities rather than sizes, as that is what is allocated. The SDL texture is estimated
// at 4 bytes per texel: 256 x 256 adds 262144. The encoded file is not included.
std::size_t Texture::ResidentBytes() const {
    std::size_t bytes = m_Pixels.capacity();
    if (m_Native) {
        bytes += m_Native->premul.capacity() * sizeof(std::uint32_t) + m_Native->rowSpans.capacity() * sizeof(int);
        if (m_Native->tex) bytes += static_cast<std::size_t>(m_Width) * m_Height * 4;
    }
    return bytes;
}

// ---- Camera ----

Affine2 Camera::WorldToScreenMatrix() const {
    float ppu = PixelsPerUnit();
    return {ppu, 0, 0, -ppu, m_Screen.x * 0.5f - position.x * ppu, m_Screen.y * 0.5f + position.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenMatrix().Apply(world.xy()); }

Vec2 Camera::ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

// The height comes from the orthographic size alone and the width follows the column. A 1920 x
// 1080 window has a column of 607.5 pixels, so halfW is 9.6 * 607.5 / 1080 = 5.4, the same as on a
// 1080 x 1920 screen.
Rect Camera::ViewRect() const {
    float w = m_ColumnWidth > 0 ? std::min(m_ColumnWidth, m_Screen.x) : m_Screen.x;
    float halfH = orthographicSize, halfW = m_Screen.y > 0 ? orthographicSize * w / m_Screen.y : 0;
    return {position.x - halfW, position.y - halfH, halfW * 2, halfH * 2};
}

// ---- RenderContext ----

void RenderContext::DrawMesh(const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount) {
    if (m_Renderer) m_Renderer->SubmitMesh(tex, v, vertexCount, indices, indexCount, toScreen, alpha);
}

// Both triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
// quad in order.
void RenderContext::DrawQuad(const Texture* tex, const Vec2 corners[4], const Vec2 uvs[4], Color c) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], c, uvs[i]};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(tex, v, 4, idx, 6);
}

// Divides the source rect by the texture size, with v growing downwards, so the bottom corners get
// the larger v. A rect of x 32, width 32 in a 128 wide texture gives u from 0.25 to 0.5. Flips
// swap the uvs and leave the corners alone. A missing or empty texture divides by 1 instead of 0.
void RenderContext::SpriteUVs(const Sprite& s, Vec2 out[4], bool flipX, bool flipY) {
    float tw = s.texture && s.texture->width() > 0 ? static_cast<float>(s.texture->width()) : 1.0f;
    float th = s.texture && s.texture->height() > 0 ? static_cast<float>(s.texture->height()) : 1.0f;
    float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.w) / tw;
    float vTop = s.rect.y / th, vBottom = (s.rect.y + s.rect.h) / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    out[0] = {u0, vBottom};
    out[1] = {u1, vBottom};
    out[2] = {u1, vTop};
    out[3] = {u0, vTop};
}

// ---- Renderer ----

// Two ways to draw: our own rasteriser into a surface (offscreen, and windows that only have a
// software renderer: SDL's software geometry path is slow and mishandles some quads), or
// SDL_RenderGeometry on an accelerated renderer.
struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // Window only
    SDL_Surface* surface = nullptr;    // software target
    SDL_Texture* present = nullptr;    // software window: the surface goes up through this
    // Chooses the path for every mesh, clip and readback. Offscreen sets it outright; for a window
    // it comes from the flags of the renderer that SDL created.
    bool soft = false;
    soft::Target target;
    std::uint64_t serial = 0;
    // The two scratch vectors and the two item lists below are kept between uses so that their
    // memory is not allocated again for each mesh or frame.
    std::vector<SDL_Vertex> scratch;
    std::vector<soft::Vertex> softScratch;

    // Exactly one of renderable and canvas is set. seq is the position in the tree walk and breaks
    // ties between equal layers and orders.
    struct WorldItem {
        int layer, order, seq;
        Renderable* renderable;  // or
        Canvas* canvas;          // a world-space canvas drawn as a whole
    };
    struct CanvasItem {
        Canvas* canvas;
        int order, seq;
    };
    std::vector<WorldItem> world;
    std::vector<CanvasItem> canvases;

    bool CanDraw() const { return soft ? surface != nullptr : renderer != nullptr; }

    // Replaces the software target at a new size, so pointers into the old surface are dead after
    // it. If the surface can't be made, surface stays null and CanDraw turns false.
    bool MakeSurface(int w, int h, std::string* error) {
        if (surface) SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            if (error) *error = std::string("Frame surface creation failed: ") + SDL_GetError();
            return false;
        }
        target.pixels = static_cast<std::uint32_t*>(surface->pixels);
        target.width = w;
        target.height = h;
        // SDL gives the pitch in bytes, while the target counts 32-bit pixels.
        target.pitch = surface->pitch / 4;
        target.ResetClip();
        // Offscreen has no SDL renderer and needs no upload texture. The texture has the surface's
        // size and pixel format, so Present can copy the rows unchanged.
        if (renderer) {
            if (present) SDL_DestroyTexture(present);
            present = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!present) {
                if (error) *error = std::string("Window texture creation failed: ") + SDL_GetError();
                return false;
            }
        }
        return true;
    }

    // Clip rectangle in screen pixels; w < 0: none.
    SDL_Rect GetClip() const {
        if (soft) {
            const soft::Target& t = target;
            if (t.clipX0 == 0 && t.clipY0 == 0 && t.clipX1 == t.width && t.clipY1 == t.height) return {0, 0, -1, -1};
            return {t.clipX0, t.clipY0, t.clipX1 - t.clipX0, t.clipY1 - t.clipY0};
        }
        if (SDL_RenderIsClipEnabled(renderer) != SDL_TRUE) return {0, 0, -1, -1};
        SDL_Rect r;
        SDL_RenderGetClipRect(renderer, &r);
        return r;
    }
    void SetClip(const SDL_Rect& r) {
        if (soft) {
            if (r.w < 0) {
                target.ResetClip();
                return;
            }
            // Start edges are clamped first and end edges against them, so the clip stays within
            // the surface and never turns inside out. x = -20 with w = 50 becomes 0 to 30.
            target.clipX0 = std::clamp(r.x, 0, target.width);
            target.clipY0 = std::clamp(r.y, 0, target.height);
            target.clipX1 = std::clamp(r.x + r.w, target.clipX0, target.width);
            target.clipY1 = std::clamp(r.y + r.h, target.clipY0, target.height);
            return;
        }
        SDL_RenderSetClipRect(renderer, r.w < 0 ? nullptr : &r);
    }
};

Renderer::Renderer() : m(std::make_unique<Impl>()) {}
Renderer::~Renderer() { Shutdown(); }

// None counts as ready although it draws nothing. It is also the state before Init and after
// Shutdown, so this returns true there too; use CanDraw to ask whether there is a target.
bool Renderer::IsReady() const { return m_Backend == RenderBackend::None || m->CanDraw(); }

bool Renderer::Init(RenderBackend backend, int width, int height, const std::string& title, std::string* error) {
    Shutdown();
    // Callers build the message before this runs, so the SDL error text is taken before Shutdown
    // makes further SDL calls. A failed Init leaves nothing half created.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Shutdown();
        return false;
    };
    if (width <= 0 || height <= 0)
        return fail("Renderer size must be positive, got " + std::to_string(width) + "x" + std::to_string(height));
    m_Backend = backend;
    m_Screen = {static_cast<float>(width), static_cast<float>(height)};
    if (backend == RenderBackend::Window) {
        m->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
        if (!m->window) return fail(std::string("Window creation failed: ") + SDL_GetError());
        m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_ACCELERATED);
        if (!m->renderer) m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
        if (!m->renderer) return fail(std::string("Renderer creation failed: ") + SDL_GetError());
        m->serial = g_NextRendererSerial++;
        AliveRenderers().insert(m->serial);
        // The flags decide, not which of the two creation calls succeeded.
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(m->renderer, &info);
        m->soft = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The drawable size may differ from the size asked for, and meshes and readbacks work in
        // real output pixels.
        int ow = width, oh = height;
        if (SDL_GetRendererOutputSize(m->renderer, &ow, &oh) == 0 && ow > 0 && oh > 0)
            m_Screen = {static_cast<float>(ow), static_cast<float>(oh)};
        SDL_SetRenderDrawBlendMode(m->renderer, SDL_BLENDMODE_BLEND);
        if (m->soft && !m->MakeSurface(static_cast<int>(m_Screen.x), static_cast<int>(m_Screen.y), error)) {
            std::string why = error ? *error : std::string("frame surface failed");
            return fail(why);
        }
    } else if (backend == RenderBackend::Offscreen) {
        m->soft = true;
        std::string why;
        if (!m->MakeSurface(width, height, &why)) return fail(why);
    }
    m_Camera.SetScreenSize(m_Screen);
    m_Camera.SetColumnWidth(ColumnRect().w);
    return true;
}

// The order matters: the present texture belongs to the renderer and goes before it, and the
// renderer goes before its window. Each handle is nulled, so a second call, such as the
// destructor's, does nothing.
void Renderer::Shutdown() {
    if (m->present) {
        SDL_DestroyTexture(m->present);
        m->present = nullptr;
    }
    if (m->renderer) {
        // The serial leaves the set before the renderer is destroyed, because SDL frees the
        // renderer's textures with it. A Native that dies later then sees its owner gone and
        // leaves its pointer alone.
        AliveRenderers().erase(m->serial);
        SDL_DestroyRenderer(m->renderer);
        m->renderer = nullptr;
    }
    if (m->surface) {
        SDL_FreeSurface(m->surface);
        m->surface = nullptr;
        m->target = {};
    }
    if (m->window) {
        SDL_DestroyWindow(m->window);
        m->window = nullptr;
    }
    // Skipped when the renderer was never initialised or is already shut down, so the Shutdown at
    // the start of a first Init leaves the fonts alone.
    if (m_Backend != RenderBackend::None) ReleaseFonts();
    m->soft = false;
    m_Backend = RenderBackend::None;
}

void Renderer::OnResize(int w, int h) {
    // An empty size is ignored and the last valid one stays, so the scale calculations keep a
    // usable screen.
    if (w <= 0 || h <= 0) return;
    if (m_Backend == RenderBackend::Window && m->renderer) {
        int ow = w, oh = h;
        if (SDL_GetRendererOutputSize(m->renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) {
            w = ow;
            h = oh;
        }
    }
    if (m->soft) {
        std::string err;
        if (!m->MakeSurface(w, h, &err)) {
            Log::Error("Resize to " + std::to_string(w) + "x" + std::to_string(h) + " failed: " + err);
            return;
        }
    }
    m_Screen = {static_cast<float>(w), static_cast<float>(h)};
    m_Camera.SetScreenSize(m_Screen);
    m_Camera.SetColumnWidth(ColumnRect().w);
}

void Renderer::SetVSync(bool on) {
    if (m_Backend == RenderBackend::Window && m->renderer) SDL_RenderSetVSync(m->renderer, on ? 1 : 0);
}

// Takes the smaller of the two fits so that the whole 1080 x 1920 reference area is on screen.
// 1920 x 1080 gives min(1.78, 0.5625) = 0.5625. With no valid screen it returns 1, which keeps the
// divisions by the scale defined.
float Renderer::CanvasScale() const {
    if (m_Screen.x <= 0 || m_Screen.y <= 0) return 1;
    return std::min(m_Screen.x / kReferenceWidth, m_Screen.y / kReferenceHeight);
}

// For 1920 x 1080 the column is 1080 * 0.5625 = 607.5 wide and starts at x = 656.25. On a screen
// narrower than 9:16 it is the full width.
Rect Renderer::ColumnRect() const {
    float w = kReferenceWidth * CanvasScale();
    return {(m_Screen.x - w) * 0.5f, 0, w, m_Screen.y};
}

// A taller screen gets more canvas height and not a larger scale: 1080 x 2400 has scale 1 and a
// canvas of 1080 x 2400.
Vec2 Renderer::CanvasSize() const { return {kReferenceWidth, m_Screen.y / CanvasScale()}; }

// Removes the column's offset, flips y and divides by the scale. In a 1920 x 1080 window the
// screen centre (960, 540) becomes (540, 960). Points in the side bands give x below 0 or above
// 1080.
Vec2 Renderer::ScreenToCanvas(Vec2 s) const {
    float k = CanvasScale();
    return {(s.x - ColumnRect().x) / k, (m_Screen.y - s.y) / k};
}

Vec2 Renderer::CanvasToScreen(Vec2 c) const {
    float k = CanvasScale();
    return {ColumnRect().x + c.x * k, m_Screen.y - c.y * k};
}

void Renderer::LayoutRootCanvas(GameObject& obj) const {
    Vec2 size = CanvasSize();
    RectTransform& r = obj.rect();
    // With the anchors joined in one point, sizeDelta is the full size. The centre pivot placed at
    // half the size makes the rect start at (0, 0), the canvas origin. The z position is kept.
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = size;
    Vec3 p = obj.transform().Position();
    obj.transform().SetPosition({size.x * 0.5f, size.y * 0.5f, p.z});
}

namespace {
Canvas* EnabledCanvas(const GameObject* o) {
    Canvas* c = o->GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}
// Tests the object's own flag. The tree walks stop at an invisible object, which is what hides its
// descendants.
bool Visible(const GameObject* o) { return o->activeSelf() && !o->IsDestroyed(); }
// Clamps first so that values out of range don't wrap: 1.2 gives 255, and 0.5 gives 127.5, rounded
// to 128.
inline Uint8 To8(float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); }
}  // namespace

// Moves vertices to screen pixels, multiplies the group alpha into each vertex alpha and hands the
// mesh to the active path. The texture's copy for that path is made here on first use. A texture
// without a size draws nothing, whereas a null texture draws plain colour.
void Renderer::SubmitMesh(const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount,
                          const Affine2& toScreen, float alpha) {
    if (!m->CanDraw() || vertexCount <= 0 || !indices || indexCount < 3) return;
    Texture::Native* n = nullptr;
    if (tex) {
        if (tex->width() <= 0 || tex->height() <= 0) return;
        tex->MarkUsed();
        n = tex->native();
        if (!n) {
            // Upload state belongs to the texture, which the caller only lends us as const.
            const_cast<Texture*>(tex)->SetNative(std::make_unique<Texture::Native>());
            n = tex->native();
        }
    }
    ++m_Stats.meshes;
    if (m->soft) {
        soft::Texture st;
        if (n) {
            // Converted once; later meshes find premul filled. pixels() may decode the file here,
            // so the first draw of a texture costs more than the rest.
            if (n->premul.empty()) {
                n->opaque = soft::Premultiply(tex->pixels().data(), tex->width() * tex->height(), n->premul);
                soft::RowSpans(n->premul.data(), tex->width(), tex->height(), n->rowSpans);
                // The premultiplied copy is all this renderer reads.
                const_cast<Texture*>(tex)->DropPixels();
            }
            st = {n->premul.data(), tex->width(), tex->height(), n->opaque, n->rowSpans.data()};
        }
        auto& out = m->softScratch;
        out.resize(static_cast<std::size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i) {
            Vec2 p = toScreen.Apply(v[i].position);
            const Color& c = v[i].color;
            out[i] = {p.x, p.y, v[i].uv.x, v[i].uv.y, To8(c.r), To8(c.g), To8(c.b), To8(c.a * alpha)};
        }
        soft::DrawMesh(m->target, n ? &st : nullptr, out.data(), vertexCount, indices, indexCount);
        return;
    }
    SDL_Texture* native = nullptr;
    if (n) {
        // A texture last uploaded to another renderer is uploaded again for this one. The old copy
        // is destroyed here only while its renderer is alive, since otherwise SDL has already
        // freed it.
        if (!n->tex || n->serial != m->serial) {
            if (n->tex && AliveRenderers().count(n->serial)) SDL_DestroyTexture(n->tex);
            n->serial = m->serial;
            // RGBA32 names the byte order in memory, R, G, B, A, so the decoded bytes go up
            // without conversion on any endianness.
            n->tex = SDL_CreateTexture(m->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width(),
                                       tex->height());
            if (n->tex) {
                SDL_UpdateTexture(n->tex, nullptr, tex->pixels().data(), tex->width() * 4);
                SDL_SetTextureBlendMode(n->tex, SDL_BLENDMODE_BLEND);
                // The driver has its own copy now.
                const_cast<Texture*>(tex)->DropPixels();
            } else {
                Log::Warning("Texture '" + tex->name() + "' could not be uploaded: " + SDL_GetError());
            }
        }
        native = n->tex;
        // After a failed upload tex stays null, so this mesh is skipped and the next one using the
        // texture tries again.
        if (!native) return;
    }
    auto& out = m->scratch;
    out.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        Vec2 p = toScreen.Apply(v[i].position);
        const Color& c = v[i].color;
        out[i].position = {p.x, p.y};
        out[i].color = {To8(c.r), To8(c.g), To8(c.b), To8(c.a * alpha)};
        out[i].tex_coord = {v[i].uv.x, v[i].uv.y};
    }
    SDL_RenderGeometry(m->renderer, native, out.data(), vertexCount, indices, indexCount);
}

// Collects, sorts, clears, then draws the world followed by the screen canvases. Statistics
// describe this call alone. The camera follows its object before the matrix is built, and keeps
// its last position if there is none.
void Renderer::Render(GameObject& world) {
    m_Stats = {};
    if (GameObject* rig = m_Camera.Following()) m_Camera.position = rig->transform().Position();
    m_Camera.SetScreenSize(m_Screen);
    m_Camera.SetColumnWidth(ColumnRect().w);

    auto& worldItems = m->world;
    auto& canvases = m->canvases;
    worldItems.clear();
    canvases.clear();
    int seq = 0;

    // Nested canvases with their own sorting, below a screen canvas.
    std::function<void(GameObject*)> collectNested = [&](GameObject* o) {
        for (auto& ch : o->children()) {
            if (!Visible(ch.get())) continue;
            if (Canvas* cv = EnabledCanvas(ch.get()); cv && cv->overrideSorting)
                canvases.push_back({cv, cv->sortingOrder, seq++});
            collectNested(ch.get());
        }
    };
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        if (!Visible(o)) return;
        if (Canvas* cv = EnabledCanvas(o)) {
            if (cv->worldSpace) {
                worldItems.push_back({cv->sortingLayer, cv->sortingOrder, seq++, nullptr, cv});
            } else {
                LayoutRootCanvas(*o);
                canvases.push_back({cv, cv->sortingOrder, seq++});
                collectNested(o);
            }
            // drawTree draws what lies below a canvas. Walking on from here would list its
            // renderables a second time as world items.
            return;
        }
        for (auto& c : o->components()) {
            auto* r = dynamic_cast<Renderable*>(c.get());
            // Graphics are UI: they only draw inside a canvas.
            if (r && r->enabled() && !dynamic_cast<Graphic*>(r))
                worldItems.push_back({r->sortingLayer, r->sortingOrder, seq++, r, nullptr});
        }
        for (auto& ch : o->children()) collect(ch.get());
    };
    collect(&world);

    // Layer outranks order: order 5 in layer 0 is drawn before order -3 in layer 1, and so lies
    // beneath it.
    std::stable_sort(worldItems.begin(), worldItems.end(), [](const Impl::WorldItem& a, const Impl::WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Impl::CanvasItem& a, const Impl::CanvasItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    m_Stats.canvases = static_cast<int>(canvases.size());
    // The None backend stops here, after the layout and the canvas count, so UI rects are up to
    // date without anything being drawn.
    if (m_Backend == RenderBackend::None || !m->CanDraw()) return;

    if (m->soft) {
        m->target.ResetClip();
        // Packed as ARGB to match the surface format. The default background gives 0xFF142947.
        std::uint32_t bg = (std::uint32_t{To8(background.a)} << 24) | (std::uint32_t{To8(background.r)} << 16) |
                           (std::uint32_t{To8(background.g)} << 8) | To8(background.b);
        soft::Clear(m->target, bg);
    } else {
        SDL_RenderSetClipRect(m->renderer, nullptr);
        SDL_SetRenderDrawColor(m->renderer, To8(background.r), To8(background.g), To8(background.b), To8(background.a));
        SDL_RenderClear(m->renderer);
    }

    const Affine2 worldToScreen = m_Camera.WorldToScreenMatrix();
    const float ppu = m_Camera.PixelsPerUnit();

    // Draws one canvas's graphics in hierarchy order; nested sorted canvases are drawn on their own.
    int* drawn = nullptr;
    std::function<void(GameObject*, float, RenderContext&, bool)> drawTree = [&](GameObject* o, float alpha,
                                                                                 RenderContext& ctx, bool screen) {
        if (!Visible(o)) return;
        if (auto* g = o->GetComponent<CanvasGroup>()) alpha *= g->alpha;
        // A fully faded group skips its whole subtree, so nothing under it is drawn or counted.
        if (alpha <= 0) return;
        // A mask clips its subtree to its rect on screen (intersected with any mask above).
        bool clipped = false;
        SDL_Rect saved{0, 0, -1, -1};
        if (auto* mask = o->GetComponent<RectMask>(); mask && mask->enabled()) {
            Rect cr = mask->ClipRect();
            // The y flip swaps top and bottom, hence the min and max below. At scale 0.5 on a 540
            // x 960 screen, canvas y 100 to 300 becomes screen y 910 and 810, so the clip starts
            // at 810 and is 100 high.
            Vec2 a = ctx.toScreen.Apply(cr.Min()), b = ctx.toScreen.Apply(cr.Max());
            int x0 = static_cast<int>(std::lround(std::min(a.x, b.x))),
                x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
            int y0 = static_cast<int>(std::lround(std::min(a.y, b.y))),
                y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
            SDL_Rect want{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            saved = m->GetClip();
            if (saved.w >= 0) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&want, &saved, &both)) both = {0, 0, 0, 0};
                want = both;
            }
            // Returns before the clip is changed, so there is nothing to restore.
            if (want.w <= 0 || want.h <= 0) return;
            m->SetClip(want);
            clipped = true;
        }
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            auto* r = dynamic_cast<Renderable*>(o->components()[i].get());
            if (!r || !r->enabled()) continue;
            // ctx is shared by the whole tree, so its alpha is set again before each draw. The
            // parameter is passed by value, which keeps one child's fading from reaching its
            // siblings.
            ctx.alpha = alpha;
            r->Render(ctx);
            ++*drawn;
        }
        for (std::size_t i = 0; i < o->children().size(); ++i) {
            GameObject* ch = o->children()[i].get();
            // In a screen canvas, nested sorted canvases are in the list already and would be
            // drawn twice. World-space canvases don't list theirs, so they are drawn in place
            // here.
            if (screen) {
                if (Canvas* cv = EnabledCanvas(ch); cv && cv->overrideSorting) continue;
            }
            drawTree(ch, alpha, ctx, screen);
        }
        if (clipped) m->SetClip(saved);
    };

    drawn = &m_Stats.worldDrawn;
    // A window wider than the column: the backdrop stretched across the whole window under a dark
    // veil, then the sea itself clipped to the column, so fish never swim out into the bands.
    const Rect column = ColumnRect();
    // Half a pixel of tolerance keeps rounding in the column width from producing bands on a
    // screen that fits.
    const bool banded = column.w + 0.5f < m_Screen.x;
    if (banded) {
        const float stretch = m_Screen.x / column.w;
        Affine2 wide = worldToScreen;
        wide.a *= stretch;
        // Recomputed for the wider scale so that the camera's x still lands in the middle of the
        // window. For 1920 x 1080 the stretch is 1920 / 607.5, about 3.16; the vertical scale is
        // unchanged.
        wide.tx = m_Screen.x * 0.5f - m_Camera.position.x * wide.a;
        const int backdrop = SortingLayers::IndexOf("Background");
        // An extra pass, not counted in worldDrawn. The same items are drawn again below at normal
        // scale inside the column, over the veil.
        for (auto& item : worldItems) {
            if (item.layer != backdrop || !item.renderable) continue;
            RenderContext ctx(this);
            ctx.toScreen = wide;
            ctx.pixelScale = ppu;
            item.renderable->Render(ctx);
        }
        RenderContext veil(this);
        // The identity matrix, as the veil's corners are given in screen pixels.
        veil.toScreen = {1, 0, 0, 1, 0, 0};
        const Color dark{0.02f, 0.06f, 0.14f, 0.55f};
        const Vertex v[4] = {{{0, 0}, dark, {}}, {{m_Screen.x, 0}, dark, {}}, {{m_Screen.x, m_Screen.y}, dark, {}},
                             {{0, m_Screen.y}, dark, {}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        veil.DrawMesh(nullptr, v, 4, idx, 6);
        m->SetClip({static_cast<int>(std::lround(column.x)), 0, static_cast<int>(std::lround(column.w)),
                    static_cast<int>(m_Screen.y)});
    }
    for (auto& item : worldItems) {
        RenderContext ctx(this);
        ctx.toScreen = worldToScreen;
        ctx.pixelScale = ppu;
        if (item.renderable) {
            item.renderable->Render(ctx);
            ++m_Stats.worldDrawn;
        } else {
            GameObject* co = item.canvas->gameObject();
            ctx.inCanvas = true;
            ctx.unitScale = kPixelsPerUnit;
            // Text is rasterised for its size on screen: at 100 pixels per unit, a canvas scaled
            // by 0.01 gets 1. fabs keeps this positive for a mirrored canvas.
            ctx.pixelScale = ppu * std::fabs(co->transform().LossyScale().y);
            drawTree(co, co->parent() ? GroupAlpha(co->parent()) : 1.0f, ctx, false);
        }
    }

    // Lifts the column clip so that screen canvases can draw into the side bands.
    if (banded) m->SetClip({0, 0, -1, -1});

    drawn = &m_Stats.uiDrawn;
    const float k = CanvasScale();
    for (auto& item : canvases) {
        RenderContext ctx(this);
        // The same mapping as CanvasToScreen, in matrix form: canvas (0, 0) is the bottom-left
        // corner of the column.
        ctx.toScreen = {k, 0, 0, -k, column.x, m_Screen.y};
        ctx.pixelScale = k;
        ctx.unitScale = kPixelsPerUnit;
        ctx.inCanvas = true;
        GameObject* co = item.canvas->gameObject();
        const Rect sides = co->WorldRect();
        ctx.canvasLeft = sides.x;
        ctx.canvasRight = sides.x + sides.w;
        // The band is measured in canvas pixels: 656.25 / 0.5625 is about 1167 for a 1920 x 1080
        // window.
        ctx.bandWidth = column.x / k;
        // drawTree starts at the canvas and applies its own group, so the starting alpha is taken
        // from the parent. Starting from the canvas itself would count that group twice.
        drawTree(co, co->parent() ? GroupAlpha(co->parent()) : 1.0f, ctx, true);
    }
    if (m->soft) soft::Finish(m->target);
}

// A software window first uploads its surface and copies it over the window; an accelerated one
// already holds the frame. Its back buffer is undefined after presenting, so ReadPixels and
// PixelAt must come before this, like SavePng.
void Renderer::Present() {
    if (m_Backend != RenderBackend::Window || !m->renderer) return;
    if (m->soft && m->present && m->surface) {
        SDL_UpdateTexture(m->present, nullptr, m->surface->pixels, m->surface->pitch);
        SDL_RenderCopy(m->renderer, m->present, nullptr, nullptr);
    }
    SDL_RenderPresent(m->renderer);
}

namespace {
Rgba8 FromArgb(Uint32 p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
            static_cast<std::uint8_t>(p >> 24)};
}
}  // namespace

// Fills out tightly, w pixels per row. The software path steps by pitch because surface rows can
// be wider than w. When an SDL readback fails, out has been resized but does not hold the frame.
bool Renderer::ReadPixels(std::vector<Rgba8>& out, int& w, int& h) {
    if (!m->CanDraw()) return false;
    w = static_cast<int>(m_Screen.x);
    h = static_cast<int>(m_Screen.y);
    out.resize(static_cast<std::size_t>(w) * h);
    if (m->soft) {
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* row = m->target.pixels + static_cast<std::ptrdiff_t>(y) * m->target.pitch;
            for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y) * w + x] = FromArgb(row[x]);
        }
        return true;
    }
    std::vector<Uint32> argb(out.size());
    if (SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) return false;
    for (std::size_t i = 0; i < argb.size(); ++i) out[i] = FromArgb(argb[i]);
    return true;
}

// Returns all zeros for a point off screen, a missing target or a failed read, which looks the
// same as a transparent black pixel. On an accelerated renderer each call is a separate readback,
// so use ReadPixels for many pixels.
Rgba8 Renderer::PixelAt(int x, int y) {
    if (!m->CanDraw() || x < 0 || y < 0 || x >= static_cast<int>(m_Screen.x) || y >= static_cast<int>(m_Screen.y))
        return {};
    if (m->soft) return FromArgb(m->target.pixels[static_cast<std::ptrdiff_t>(y) * m->target.pitch + x]);
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(m->renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return {};
    return FromArgb(p);
}

bool Renderer::SavePng(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!m->CanDraw()) return fail("No frame to save: the renderer draws nothing");
    int rc;
    // The software surface already is the frame and is written directly. An accelerated frame is
    // read into a temporary surface, which is freed on both the failing and the normal path.
    if (m->soft) {
        rc = IMG_SavePNG(m->surface, path.c_str());
    } else {
        int w = static_cast<int>(m_Screen.x), h = static_cast<int>(m_Screen.y);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return fail(std::string("Screenshot surface failed: ") + SDL_GetError());
        if (SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
            SDL_FreeSurface(s);
            return fail(std::string("Reading the frame failed: ") + SDL_GetError());
        }
        rc = IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    if (rc != 0) return fail("Could not write '" + path + "': " + IMG_GetError());
    return true;
}

}  // namespace tw
