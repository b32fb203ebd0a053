#include "engine/Render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "engine/Log.h"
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
std::uint64_t g_NextRendererSerial = 1;
}  // namespace

struct Texture::Native {
    SDL_Texture* tex = nullptr;
    std::uint64_t serial = 0;
    ~Native() {
        if (tex && AliveRenderers().count(serial)) SDL_DestroyTexture(tex);
    }
};

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : m_Width(width), m_Height(height), m_Pixels(std::move(rgba)), m_Name(std::move(name)) {
    if (m_Pixels.size() != static_cast<std::size_t>(std::max(0, m_Width) * std::max(0, m_Height) * 4)) {
        m_Width = m_Height = 0;
        m_Pixels.clear();
    }
}

Texture::~Texture() = default;

void Texture::SetNative(std::unique_ptr<Native> n) { m_Native = std::move(n); }

float Texture::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
    return m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4 + 3] / 255.0f;
}

// ---- Camera ----

Affine2 Camera::WorldToScreenMatrix() const {
    float ppu = PixelsPerUnit();
    return {ppu, 0, 0, -ppu, m_Screen.x * 0.5f - position.x * ppu, m_Screen.y * 0.5f + position.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenMatrix().Apply(world.xy()); }

Vec2 Camera::ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Rect Camera::ViewRect() const {
    float halfH = orthographicSize, halfW = m_Screen.y > 0 ? orthographicSize * m_Screen.x / m_Screen.y : 0;
    return {position.x - halfW, position.y - halfH, halfW * 2, halfH * 2};
}

// ---- RenderContext ----

void RenderContext::DrawMesh(const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount) {
    if (m_Renderer) m_Renderer->SubmitMesh(tex, v, vertexCount, indices, indexCount, toScreen, alpha);
}

void RenderContext::DrawQuad(const Texture* tex, const Vec2 corners[4], const Vec2 uvs[4], Color c) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], c, uvs[i]};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(tex, v, 4, idx, 6);
}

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

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // Offscreen target
    std::uint64_t serial = 0;
    std::vector<SDL_Vertex> scratch;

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
};

Renderer::Renderer() : m(std::make_unique<Impl>()) {}
Renderer::~Renderer() { Shutdown(); }

bool Renderer::IsReady() const { return m_Backend == RenderBackend::None || m->renderer != nullptr; }

bool Renderer::Init(RenderBackend backend, int width, int height, const std::string& title, std::string* error) {
    Shutdown();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Shutdown();
        return false;
    };
    if (width <= 0 || height <= 0) return fail("Renderer size must be positive, got " + std::to_string(width) + "x" + std::to_string(height));
    m_Backend = backend;
    m_Screen = {static_cast<float>(width), static_cast<float>(height)};
    if (backend == RenderBackend::Window) {
        m->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
        if (!m->window) return fail(std::string("Window creation failed: ") + SDL_GetError());
        m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_ACCELERATED);
        if (!m->renderer) m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
        if (!m->renderer) return fail(std::string("Renderer creation failed: ") + SDL_GetError());
        int ow = width, oh = height;
        if (SDL_GetRendererOutputSize(m->renderer, &ow, &oh) == 0 && ow > 0 && oh > 0)
            m_Screen = {static_cast<float>(ow), static_cast<float>(oh)};
    } else if (backend == RenderBackend::Offscreen) {
        m->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!m->surface) return fail(std::string("Offscreen surface creation failed: ") + SDL_GetError());
        m->renderer = SDL_CreateSoftwareRenderer(m->surface);
        if (!m->renderer) return fail(std::string("Software renderer creation failed: ") + SDL_GetError());
    }
    if (m->renderer) {
        m->serial = g_NextRendererSerial++;
        AliveRenderers().insert(m->serial);
        SDL_SetRenderDrawBlendMode(m->renderer, SDL_BLENDMODE_BLEND);
    }
    m_Camera.SetScreenSize(m_Screen);
    return true;
}

void Renderer::Shutdown() {
    if (m->renderer) {
        AliveRenderers().erase(m->serial);
        SDL_DestroyRenderer(m->renderer);
        m->renderer = nullptr;
        ReleaseFonts();
    }
    if (m->surface) {
        SDL_FreeSurface(m->surface);
        m->surface = nullptr;
    }
    if (m->window) {
        SDL_DestroyWindow(m->window);
        m->window = nullptr;
    }
    m_Backend = RenderBackend::None;
}

void Renderer::OnResize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (m_Backend == RenderBackend::Window && m->renderer) {
        int ow = w, oh = h;
        if (SDL_GetRendererOutputSize(m->renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) {
            w = ow;
            h = oh;
        }
    } else if (m_Backend == RenderBackend::Offscreen) {
        // A new target surface needs a new software renderer; textures re-upload on first draw.
        std::string err;
        if (!Init(RenderBackend::Offscreen, w, h, "", &err)) Log::Error("Offscreen resize failed: " + err);
        return;
    }
    m_Screen = {static_cast<float>(w), static_cast<float>(h)};
    m_Camera.SetScreenSize(m_Screen);
}

void Renderer::SetVSync(bool on) {
    if (m_Backend == RenderBackend::Window && m->renderer) SDL_RenderSetVSync(m->renderer, on ? 1 : 0);
}

Vec2 Renderer::CanvasSize() const {
    return {kReferenceWidth, m_Screen.x > 0 ? kReferenceWidth * m_Screen.y / m_Screen.x : kReferenceHeight};
}

Vec2 Renderer::ScreenToCanvas(Vec2 s) const {
    float k = CanvasScale();
    if (k <= 0) return {};
    return {s.x / k, (m_Screen.y - s.y) / k};
}

Vec2 Renderer::CanvasToScreen(Vec2 c) const {
    float k = CanvasScale();
    return {c.x * k, m_Screen.y - c.y * k};
}

void Renderer::LayoutRootCanvas(GameObject& obj) const {
    Vec2 size = CanvasSize();
    RectTransform& r = obj.rect();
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
bool Visible(const GameObject* o) { return o->activeSelf() && !o->IsDestroyed(); }
}  // namespace

void Renderer::SubmitMesh(const Texture* tex, const Vertex* v, int vertexCount, const int* indices, int indexCount,
                          const Affine2& toScreen, float alpha) {
    if (!m->renderer || vertexCount <= 0) return;
    SDL_Texture* native = nullptr;
    if (tex) {
        if (tex->width() <= 0 || tex->height() <= 0) return;
        Texture::Native* n = tex->native();
        if (!n || n->serial != m->serial) {
            auto fresh = std::make_unique<Texture::Native>();
            fresh->serial = m->serial;
            // The target's own format, so the software blitters take their fast paths.
            fresh->tex = SDL_CreateTexture(m->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tex->width(),
                                           tex->height());
            if (fresh->tex) {
                std::vector<std::uint8_t> argb(tex->pixels().size());
                SDL_ConvertPixels(tex->width(), tex->height(), SDL_PIXELFORMAT_RGBA32, tex->pixels().data(),
                                  tex->width() * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), tex->width() * 4);
                SDL_UpdateTexture(fresh->tex, nullptr, argb.data(), tex->width() * 4);
                SDL_SetTextureBlendMode(fresh->tex, SDL_BLENDMODE_BLEND);
            } else {
                Log::Warning("Texture '" + tex->name() + "' could not be uploaded: " + SDL_GetError());
            }
            // Upload state belongs to the texture, which the caller only lends us as const.
            const_cast<Texture*>(tex)->SetNative(std::move(fresh));
            n = tex->native();
        }
        native = n->tex;
        if (!native) return;
    }
    auto& out = m->scratch;
    out.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        Vec2 p = toScreen.Apply(v[i].position);
        const Color& c = v[i].color;
        auto to8 = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); };
        out[i].position = {p.x, p.y};
        out[i].color = {to8(c.r), to8(c.g), to8(c.b), to8(c.a * alpha)};
        out[i].tex_coord = {v[i].uv.x, v[i].uv.y};
    }
    SDL_RenderGeometry(m->renderer, native, out.data(), vertexCount, indices, indices ? indexCount : 0);
    ++m_Stats.meshes;
}

void Renderer::Render(GameObject& world) {
    m_Stats = {};
    if (GameObject* rig = m_Camera.Following()) m_Camera.position = rig->transform().Position();
    m_Camera.SetScreenSize(m_Screen);

    auto& worldItems = m->world;
    auto& canvases = m->canvases;
    worldItems.clear();
    canvases.clear();
    int seq = 0;

    // Nested canvases with their own sorting, below a screen canvas.
    std::function<void(GameObject*)> collectNested = [&](GameObject* o) {
        for (auto& ch : o->children()) {
            if (!Visible(ch.get())) continue;
            if (Canvas* cv = EnabledCanvas(ch.get()); cv && cv->overrideSorting) canvases.push_back({cv, cv->sortingOrder, seq++});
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
            return;
        }
        for (auto& c : o->components()) {
            auto* r = dynamic_cast<Renderable*>(c.get());
            // Graphics are UI: they only draw inside a canvas.
            if (r && r->enabled() && !dynamic_cast<Graphic*>(r)) worldItems.push_back({r->sortingLayer, r->sortingOrder, seq++, r, nullptr});
        }
        for (auto& ch : o->children()) collect(ch.get());
    };
    collect(&world);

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
    if (m_Backend == RenderBackend::None || !m->renderer) return;

    auto to8 = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); };
    SDL_SetRenderDrawColor(m->renderer, to8(background.r), to8(background.g), to8(background.b), to8(background.a));
    SDL_RenderClear(m->renderer);

    const Affine2 worldToScreen = m_Camera.WorldToScreenMatrix();
    const float ppu = m_Camera.PixelsPerUnit();

    // Draws one canvas's graphics in hierarchy order; nested sorted canvases are drawn on their own.
    int* drawn = nullptr;
    std::function<void(GameObject*, float, RenderContext&, bool)> drawTree = [&](GameObject* o, float alpha,
                                                                                RenderContext& ctx, bool screen) {
        if (!Visible(o)) return;
        if (auto* g = o->GetComponent<CanvasGroup>()) alpha *= g->alpha;
        if (alpha <= 0) return;
        // A mask clips its subtree to its rect on screen (intersected with any mask above).
        bool clipped = false;
        SDL_Rect savedClip{};
        bool hadClip = false;
        if (auto* mask = o->GetComponent<RectMask>(); mask && mask->enabled()) {
            Rect cr = mask->ClipRect();
            Vec2 a = ctx.toScreen.Apply(cr.Min()), b = ctx.toScreen.Apply(cr.Max());
            int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
            int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
            SDL_Rect want{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            hadClip = SDL_RenderIsClipEnabled(m->renderer) == SDL_TRUE;
            if (hadClip) {
                SDL_RenderGetClipRect(m->renderer, &savedClip);
                SDL_Rect both;
                if (!SDL_IntersectRect(&want, &savedClip, &both)) both = {0, 0, 0, 0};
                want = both;
            }
            if (want.w <= 0 || want.h <= 0) return;
            SDL_RenderSetClipRect(m->renderer, &want);
            clipped = true;
        }
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            auto* r = dynamic_cast<Renderable*>(o->components()[i].get());
            if (!r || !r->enabled()) continue;
            ctx.alpha = alpha;
            r->Render(ctx);
            ++*drawn;
        }
        for (std::size_t i = 0; i < o->children().size(); ++i) {
            GameObject* ch = o->children()[i].get();
            if (screen) {
                if (Canvas* cv = EnabledCanvas(ch); cv && cv->overrideSorting) continue;
            }
            drawTree(ch, alpha, ctx, screen);
        }
        if (clipped) SDL_RenderSetClipRect(m->renderer, hadClip ? &savedClip : nullptr);
    };

    drawn = &m_Stats.worldDrawn;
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
            ctx.pixelScale = ppu * std::fabs(co->transform().LossyScale().y);
            drawTree(co, GroupAlpha(co->parent()), ctx, false);
        }
    }

    drawn = &m_Stats.uiDrawn;
    const float k = CanvasScale();
    for (auto& item : canvases) {
        RenderContext ctx(this);
        ctx.toScreen = {k, 0, 0, -k, 0, m_Screen.y};
        ctx.pixelScale = k;
        ctx.unitScale = kPixelsPerUnit;
        ctx.inCanvas = true;
        GameObject* co = item.canvas->gameObject();
        drawTree(co, co->parent() ? GroupAlpha(co->parent()) : 1.0f, ctx, true);
    }
}

void Renderer::Present() {
    if (m_Backend == RenderBackend::Window && m->renderer) SDL_RenderPresent(m->renderer);
}

bool Renderer::ReadPixels(std::vector<Rgba8>& out, int& w, int& h) {
    if (!m->renderer) return false;
    w = static_cast<int>(m_Screen.x);
    h = static_cast<int>(m_Screen.y);
    std::vector<Uint32> argb(static_cast<std::size_t>(w) * h);
    if (m->surface) {
        SDL_RenderFlush(m->renderer);
        if (SDL_MUSTLOCK(m->surface)) SDL_LockSurface(m->surface);
        for (int y = 0; y < h; ++y)
            std::memcpy(&argb[static_cast<std::size_t>(y) * w], static_cast<Uint8*>(m->surface->pixels) + y * m->surface->pitch,
                        static_cast<std::size_t>(w) * 4);
        if (SDL_MUSTLOCK(m->surface)) SDL_UnlockSurface(m->surface);
    } else if (SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) {
        return false;
    }
    out.resize(argb.size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        Uint32 p = argb[i];
        out[i] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                  static_cast<std::uint8_t>(p >> 24)};
    }
    return true;
}

Rgba8 Renderer::PixelAt(int x, int y) {
    if (!m->renderer || x < 0 || y < 0 || x >= static_cast<int>(m_Screen.x) || y >= static_cast<int>(m_Screen.y)) return {};
    if (m->surface) {
        SDL_RenderFlush(m->renderer);
        Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m->surface->pixels) + y * m->surface->pitch + x * 4);
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                static_cast<std::uint8_t>(p >> 24)};
    }
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(m->renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return {};
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
            static_cast<std::uint8_t>(p >> 24)};
}

bool Renderer::SavePng(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!m->renderer) return fail("No frame to save: the renderer draws nothing");
    int rc;
    if (m->surface) {
        SDL_RenderFlush(m->renderer);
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
