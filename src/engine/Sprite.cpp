/*
 * Turns picture files into textures and sprites, and limits what unused ones hold in memory. Get
 * looks a name up in the cache; on a miss it reads the file, then keeps a PNG encoded with just
 * the size from its header, decodes the picture at once, or makes a magenta placeholder.
 * Texture::Reload later turns the kept bytes into pixels. Trim picks what to release by the frame
 * each texture was last marked in, a counter that EndFrame advances and that all textures share.
 * SpriteRenderer places the finished sprite in the world.
 */
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"

namespace tw {

bool DecodeImage(const std::vector<unsigned char>& bytes, bool svg, int& w, int& h, std::vector<std::uint8_t>& rgba,
                 std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "empty file";
        return false;
    }
    // The stream reads straight from bytes without copying them, so bytes must stay alive and
    // unchanged until the stream is closed, which both branches below do.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Surface* loaded = nullptr;
    if (svg) {
        // This loader leaves the stream open.
        loaded = IMG_LoadSizedSVG_RW(rw, 0, 0);
        SDL_RWclose(rw);
    } else {
        // The 1 makes the loader close the stream itself, on failure too, so closing it here as
        // well would free it twice.
        loaded = IMG_Load_RW(rw, 1);
    }
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return false;
    }
    // Most pictures decode as RGBA already: they are copied once, straight into the buffer.
    SDL_Surface* conv = loaded;
    // When the format already matches, conv and loaded are one surface and the free at the end
    // covers it. Otherwise loaded is freed here, whether or not the conversion worked.
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!conv) {
        if (error) *error = SDL_GetError();
        return false;
    }
    w = conv->w;
    h = conv->h;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    if (SDL_MUSTLOCK(conv)) SDL_LockSurface(conv);
    const auto* px = static_cast<const Uint8*>(conv->pixels);
    // Surfaces may pad their rows. A picture 3 pixels wide has 12 bytes of pixels per row; with a
    // pitch of 16 the four extra bytes must be left out, so the rows are copied one by one.
    if (static_cast<std::size_t>(conv->pitch) == rowBytes) {
        rgba.assign(px, px + rowBytes * static_cast<std::size_t>(h));
    } else {
        rgba.clear();
        rgba.reserve(rowBytes * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            const Uint8* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(conv->pitch);
            rgba.insert(rgba.end(), row, row + rowBytes);
        }
    }
    if (SDL_MUSTLOCK(conv)) SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

SpriteCache& SpriteCache::Instance() {
    if (Engine* engine = Engine::Current()) return engine->RunScoped<SpriteCache>();
    // Code that draws without an engine (renderer tests, tools) keeps one of its own.
    static SpriteCache standalone;
    return standalone;
}

SpritePtr SpriteCache::FromPixels(const std::string& name, int w, int h, std::vector<std::uint8_t> rgba) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = std::make_shared<Texture>(w, h, std::move(rgba), name);
    s->rect = {0, 0, static_cast<float>(s->texture->width()), static_cast<float>(s->texture->height())};
    return s;
}

SpritePtr SpriteCache::WhiteDot() {
    static SpritePtr dot = [] {
        const int n = 32;
        std::vector<std::uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = x + 0.5f - n * 0.5f, dy = y + 0.5f - n * 0.5f;
                // Used as coverage to smooth the edge. Pixel (31, 16) has dx 15.5 and dy 0.5, so
                // edge is 16 - 15.508 = 0.492 and alpha 125; the corner pixel (0, 0) gives about
                // -5.9, which clamps to alpha 0.
                float edge = n * 0.5f - std::sqrt(dx * dx + dy * dy);  // pixels inside the rim
                px[(y * n + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(Clamp01(edge) * 255.0f));
            }
        return FromPixels("WhiteDot", n, n, std::move(px));
    }();
    return dot;
}

namespace {
SpritePtr MakePlaceholder(const std::string& name) {
    const int n = 100;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int i = 0; i < n * n; ++i) {
        px[i * 4 + 0] = 255;
        px[i * 4 + 1] = 0;
        px[i * 4 + 2] = 255;
        px[i * 4 + 3] = 255;
    }
    auto s = SpriteCache::FromPixels(name, n, n, std::move(px));
    s->placeholder = true;
    return s;
}

// The size in a PNG's header; false for anything that does not start as a PNG does.
bool PngSize(const std::vector<unsigned char>& b, int& w, int& h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8 byte signature plus the whole IHDR chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum. That puts the type at 12, the width at 16 and the height at 20, both
    // big-endian.
    if (b.size() < 33 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
               b[at + 3];
    };
    const std::uint32_t width = be32(16), height = be32(20);
    // Larger than any texture a renderer takes: left to the decoder to refuse.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// Only s is lowered, so suffix has to be given in lower case: "Icon.SVG" ends with ".svg", but no
// name would match ".SVG".
bool EndsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

// A missing or unreadable file is passed over silently, and an entry of the wrong shape or type
// leaves the sprite's default in place, so the good parts of a file still apply.
void ApplyMeta(Sprite& s, const std::string& assetName) {
    std::string metaName = assetName + ".meta.json", text, err;
    if (!Assets::Exists(metaName) || !Assets::ReadText(metaName, text, &err)) return;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("Sprite meta '" + metaName + "' is not a JSON object; ignored");
        return;
    }
    auto num = [](const nlohmann::json& v, float& out) {
        if (v.is_number()) out = v.get<float>();
    };
    if (auto it = j.find("pivot"); it != j.end() && it->is_array() && it->size() == 2) {
        num((*it)[0], s.pivot.x);
        num((*it)[1], s.pivot.y);
    }
    if (auto it = j.find("border"); it != j.end() && it->is_array() && it->size() == 4)
        for (int i = 0; i < 4; ++i) num((*it)[i], s.border[i]);
    if (auto it = j.find("pixelsPerUnit"); it != j.end() && it->is_number() && it->get<float>() > 0)
        s.pixelsPerUnit = it->get<float>();
}
}  // namespace

// Fills m_Pixels from the kept file bytes; the members it changes are mutable because pixels are
// decoded on demand from const access. m_Decoded tells the first decode of a deferred picture from
// a repeat, and only repeats count in m_Reloads.
void Texture::Reload() const {
    std::string err;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    const char* what = m_Decoded ? "decoded again" : "decoded";
    if (DecodeImage(m_Encoded, m_Svg, w, h, rgba, &err)) {
        // The size was fixed earlier, from the header or the first decode, and sprite rectangles
        // were built from it, so a different size counts as a failure.
        if (w == m_Width && h == m_Height) {
            m_Pixels = std::move(rgba);
            if (m_Decoded) ++m_Reloads;
            m_Decoded = true;
            return;
        }
        err = "it decodes as " + std::to_string(w) + "x" + std::to_string(h) + ", not " + std::to_string(m_Width) +
              "x" + std::to_string(m_Height);
    }
    // Drawn magenta from now on, as a picture that never loaded; the warning comes once.
    Log::Warning("Picture '" + m_Name + "' could not be " + what + " (" + err + "); drawing it magenta");
    m_Decoded = true;
    m_Pixels.assign(static_cast<std::size_t>(m_Width) * m_Height * 4, 255);
    for (std::size_t i = 1; i < m_Pixels.size(); i += 4) m_Pixels[i] = 0;
    // Without bytes Reloadable is false, so the magenta pixels stay and the failing decode is not
    // tried again. The swap also frees the memory, which clear() need not do.
    std::vector<unsigned char>().swap(m_Encoded);
}

SpritePtr SpriteCache::Get(const std::string& assetName) {
    if (auto it = m_Sprites.find(assetName); it != m_Sprites.end()) return it->second;
    std::vector<unsigned char> bytes;
    std::string err;
    SpritePtr sprite;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    const bool svg = EndsWith(assetName, ".svg");
    const bool read = Assets::ReadBytes(assetName, bytes, &err);
    // A readable header is enough here: a PNG with a damaged body still gives a normal sprite, and
    // Reload finds the damage when the pixels are first needed. Other files are decoded at once
    // below, because their size is known only afterwards.
    if (read && !svg && PngSize(bytes, w, h)) {
        // Decoded when first drawn: pictures of objects not shown yet cost only their file.
        bytes.shrink_to_fit();
        sprite = std::make_shared<Sprite>();
        sprite->name = assetName;
        sprite->texture = std::make_shared<Texture>(Texture::Encoded{w, h, std::move(bytes), false}, assetName);
        sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        sprite->texture->MarkUsed();
        ApplyMeta(*sprite, assetName);
    } else if (read && DecodeImage(bytes, svg, w, h, rgba, &err)) {
        sprite = FromPixels(assetName, w, h, std::move(rgba));
        bytes.shrink_to_fit();
        sprite->texture->SetEncoded(std::move(bytes), svg);
        sprite->texture->MarkUsed();  // a picture just loaded is about to be shown
        ApplyMeta(*sprite, assetName);
    } else {
        // Cached as well, so the warning comes once per picture.
        Log::Warning("Sprite '" + assetName + "' could not be loaded (" + err + "); drawing a placeholder");
        sprite = MakePlaceholder(assetName);
    }
    m_Sprites[assetName] = sprite;
    return sprite;
}

bool SpriteCache::IsLoaded(const std::string& assetName) const {
    auto it = m_Sprites.find(assetName);
    return it != m_Sprites.end() && !it->second->placeholder;
}

// True for any reloadable picture in the cache, even one holding nothing at the moment, which is
// then not counted. Placeholders have no encoded bytes and give false.
bool SpriteCache::Release(const std::string& assetName) {
    auto it = m_Sprites.find(assetName);
    if (it == m_Sprites.end() || !it->second->texture || !it->second->texture->Reloadable()) return false;
    if (it->second->texture->ResidentBytes() > 0) ++m_Released;
    it->second->texture->Release();
    return true;
}

void SpriteCache::EndFrame() {
    Texture::AdvanceFrame();
    if (Texture::Frame() % 30 == 0) Trim();
}

int SpriteCache::Trim() {
    const std::uint64_t now = Texture::Frame();
    // Kept between calls: a steady frame allocates nothing.
    static std::vector<Texture*> idle;
    idle.clear();
    std::size_t idleBytes = 0;
    std::size_t total = 0;
    for (auto& [name, sprite] : m_Sprites) {
        Texture* t = sprite->texture.get();
        const std::size_t bytes = t ? t->ResidentBytes() : 0;
        total += bytes;
        // The min keeps the unsigned subtraction from wrapping below zero. With the default of 300
        // frames, at frame 900 a texture last used at 650 is 250 frames old and stays, while one
        // from 600 is exactly 300 old and becomes a candidate.
        if (!t || !t->Reloadable() || now - std::min(now, t->LastUsed()) < m_KeepFrames) continue;
        if (bytes == 0) continue;
        idle.push_back(t);
        idleBytes += bytes;
    }
    m_PeakBytes = std::max(m_PeakBytes, total);
    if (idleBytes <= m_IdleBudget) return 0;
    // The longest unused go first; among equals, the biggest.
    std::sort(idle.begin(), idle.end(), [](const Texture* a, const Texture* b) {
        if (a->LastUsed() != b->LastUsed()) return a->LastUsed() < b->LastUsed();
        return a->ResidentBytes() > b->ResidentBytes();
    });
    int released = 0;
    for (Texture* t : idle) {
        // Stops as soon as the rest fits. With a budget of 8 MiB and idle pictures of 5, 4 and 3
        // MiB, oldest first, releasing the 5 leaves 7 and the other two stay.
        if (idleBytes <= m_IdleBudget) break;
        idleBytes -= t->ResidentBytes();
        t->Release();
        ++released;
    }
    m_Released += released;
#ifdef __GLIBC__
    // Freed pictures sit between live blocks of the heap; hand their pages back.
    if (released > 0) malloc_trim(0);
#endif
    return released;
}

SpriteCache::Stats SpriteCache::GetStats() const {
    Stats s;
    s.sprites = static_cast<int>(m_Sprites.size());
    s.released = m_Released;
    s.peakBytes = m_PeakBytes;
    for (const auto& [name, sprite] : m_Sprites) {
        if (!sprite->texture) continue;
        const std::size_t bytes = sprite->texture->ResidentBytes();
        s.resident += bytes > 0;
        s.residentBytes += bytes;
        s.reloads += sprite->texture->Reloads();
        s.encodedBytes += sprite->texture->EncodedBytes();
    }
    // Trim records the peak only when it runs, so the present total may be higher than the last
    // one recorded.
    s.peakBytes = std::max(s.peakBytes, s.residentBytes);
    return s;
}

// ---- SpriteRenderer ----

bool SetSortingLayerByName(Renderable& r, const std::string& name) {
    int i = SortingLayers::IndexOf(name);
    if (i < 0) {
        std::string who = r.gameObject() ? r.gameObject()->Path() : std::string("?");
        Log::Warning("Unknown sorting layer '" + name + "' on " + who);
        return false;
    }
    r.sortingLayer = i;
    return true;
}

void SpriteRenderer::SetSortingLayerName(const std::string& name) { SetSortingLayerByName(*this, name); }

std::string SpriteRenderer::SortingLayerName() const {
    const auto& names = SortingLayers::Names();
    return sortingLayer >= 0 && sortingLayer < static_cast<int>(names.size()) ? names[sortingLayer] : std::string();
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    Vec2 size = sprite->WorldSize();
    // Puts the pivot on the local origin. A 200 x 100 pixel sprite at 100 pixels per unit with a
    // centre pivot has size (2, 1) and gives the rectangle (-1, -0.5, 2, 1).
    return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Render(RenderContext& ctx) {
    if (!sprite || !sprite->texture || color.a <= 0) return;
    Rect b = LocalBounds();
    // Inside a canvas the sprite keeps its world size in canvas pixels.
    if (ctx.unitScale != 1) b = {b.x * ctx.unitScale, b.y * ctx.unitScale, b.w * ctx.unitScale, b.h * ctx.unitScale};
    Affine2 m = gameObject()->transform().LocalToWorld();
    Vec2 corners[4] = {m.Apply({b.x, b.y}), m.Apply({b.x + b.w, b.y}), m.Apply({b.x + b.w, b.y + b.h}),
                       m.Apply({b.x, b.y + b.h})};
    Vec2 uvs[4];
    RenderContext::SpriteUVs(*sprite, uvs, flipX, flipY);
    ctx.DrawQuad(sprite->texture.get(), corners, uvs, color);
}

}  // namespace tw
