// Text: font lookup, line breaking, rasterising and the per-text cache.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace tw {

namespace {

constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";

// Process-wide font state: one font file is searched for once, then a face is opened on demand for
// each pixel size and outline width. The library owns the faces; a pointer from Font stays valid
// until Release, which also resets the search so that a later call starts over.
struct FontLibrary {
    bool searched = false;
    // True if TTF_Init was called here; Release then balances it with TTF_Quit, and leaves the
    // library running if someone else had started it.
    bool ttfInited = false;
    std::string file, family;
    int index = 0;
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (pixel size, outline) → face

    static FontLibrary& Get() {
        static FontLibrary lib;
        return lib;
    }

    // First match for a pattern; fills file/index/families.
    static bool Match(FcConfig* cfg, const char* pattern, std::string& file, int& index,
                      std::vector<std::string>& families) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        if (!pat) return false;
        FcConfigSubstitute(cfg, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        FcPattern* font = FcFontMatch(cfg, pat, &res);
        FcPatternDestroy(pat);
        if (!font) return false;
        FcChar8* f = nullptr;
        bool ok = FcPatternGetString(font, FC_FILE, 0, &f) == FcResultMatch && f;
        if (ok) {
            // f points into storage owned by font, so the path is copied before FcPatternDestroy.
            file = reinterpret_cast<const char*>(f);
            int idx = 0;
            index = FcPatternGetInteger(font, FC_INDEX, 0, &idx) == FcResultMatch ? idx : 0;
            families.clear();
            FcChar8* fam = nullptr;
            for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
                families.push_back(reinterpret_cast<const char*>(fam));
        }
        FcPatternDestroy(font);
        return ok;
    }

    // Searches on the first call and answers from file afterwards. The flag is set before the
    // work, so a failure is remembered too: file stays empty, and later calls return false without
    // a new search or warning.
    bool Ensure() {
        if (searched) return !file.empty();
        searched = true;
        if (!TTF_WasInit()) {
            if (TTF_Init() != 0) {
                Log::Warning(std::string("Text disabled: font library failed to start: ") + TTF_GetError());
                return false;
            }
            ttfInited = true;
        }
        FcConfig* cfg = FcInitLoadConfigAndFonts();
        if (!cfg) {
            Log::Warning("Text disabled: fontconfig could not load its configuration");
            return false;
        }
        std::vector<std::string> families;
        // Fontconfig answers every query with something; check that we got the face we asked for.
        if (Match(cfg, kPreferredFamily, file, index, families) &&
            std::find(families.begin(), families.end(), kPreferredFamily) != families.end()) {
            family = kPreferredFamily;
        } else if (Match(cfg, "sans-serif", file, index, families)) {
            family = families.empty() ? std::string("?") : families.front();
            Log::Warning("Font '" + std::string(kPreferredFamily) + "' not installed; using '" + family +
                         "' (Chinese texts may miss glyphs)");
        } else {
            // The first query may have filled file with a substitute of another family; it is
            // cleared so that a failed second query counts as no font.
            file.clear();
        }
        FcConfigDestroy(cfg);
        if (!file.empty()) {
            // Make sure the face opens before calling it found.
            TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 16, index);
            if (!probe) {
                Log::Warning("Text disabled: font '" + file + "' does not open: " + TTF_GetError());
                file.clear();
            } else {
                fonts[{16, 0}] = probe;
            }
        } else {
            Log::Warning("Text disabled: no font found");
        }
        return !file.empty();
    }

    // Gives the cached face for a size and outline width, opening it on first use. The outline is
    // a setting of the face itself, so fill and outline need separate faces: text at 36 pixels
    // with an outline of 2 uses {36, 0} and {36, 2}.
    TTF_Font* Font(int px, int outline) {
        if (!Ensure()) return nullptr;
        auto key = std::make_pair(px, outline);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFontIndex(file.c_str(), px, index);
        if (f && outline > 0) TTF_SetFontOutline(f, outline);
        if (!f) Log::Warning("Font size " + std::to_string(px) + " failed: " + TTF_GetError());
        // A failed open is stored as null too, so the warning appears once per size and outline,
        // not on every request.
        fonts[key] = f;
        return f;
    }

    void Release() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
        if (ttfInited) {
            TTF_Quit();
            ttfInited = false;
        }
        searched = false;
        file.clear();
    }
};

// Registry of living Text objects, kept by the constructor and destructor and walked by the two
// RefreshAll functions. As a local static it exists by the time the first Text registers.
std::unordered_set<Text*>& AllTexts() {
    static std::unordered_set<Text*> s;
    return s;
}

Text::LocalizeHook& Hook() {
    static Text::LocalizeHook h;
    return h;
}

// ---- UTF-8 and line breaking ----

// Decodes one code point at i (advancing i); malformed bytes come out as U+FFFD.
char32_t NextCodepoint(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces, or -1 for a byte that cannot
    // lead. For E4 B8 AD, E4 >> 4 is 14, so n is 2; the payloads 4, 38 and 2D (hex) then shift
    // together into U+4E2D.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string is malformed too. Errors advance i by a single
    // byte, so the caller's loop still moves on and decoding resumes at the very next byte.
    if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += n + 1;
    return cp;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

int MeasureWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

void TrimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Splits at newlines, then fills lines greedily up to maxWidth pixels; 0 or less keeps paragraphs
// whole. The result has at least one line, which Rebuild relies on for lines.size() - 1, and empty
// paragraphs count: "a\n\nb" gives "a", "" and "b".
std::vector<std::string> BreakLines(TTF_Font* f, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            // Tokens: words, single spaceless-script characters, and runs of spaces.
            std::vector<std::string> tokens;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t t0 = i;
                char32_t c = NextCodepoint(para, i);
                if (c == ' ') {
                    while (i < para.size() && para[i] == ' ') ++i;
                } else if (!BreaksAnywhere(c)) {
                    while (i < para.size()) {
                        std::size_t j = i;
                        char32_t d = NextCodepoint(para, j);
                        if (d == ' ' || BreaksAnywhere(d)) break;
                        i = j;
                    }
                }
                tokens.push_back(para.substr(t0, i - t0));
            }
            std::string line;
            // Spaces are dropped at the start of a line made by wrapping, while indentation at the
            // start of a paragraph stays.
            bool wrapped = false;
            for (const std::string& tok : tokens) {
                bool space = tok[0] == ' ';
                if (line.empty() && space && wrapped) continue;  // no leading space after a wrap
                std::string candidate = line + tok;
                if (MeasureWidth(f, candidate) <= maxWidth) {
                    line = std::move(candidate);
                    continue;
                }
                // The token does not fit, so the current line ends here. With room for seven
                // characters of equal width, "aaa bbb ccc" breaks at the second space: "aaa bbb"
                // is pushed, the space is dropped, and "ccc" starts the next line.
                if (!line.empty() || space) {
                    TrimRight(line);
                    lines.push_back(line);
                    line.clear();
                    wrapped = true;
                    if (space) continue;
                }
                if (MeasureWidth(f, tok) <= maxWidth) {
                    line = tok;
                    continue;
                }
                // A word wider than the line is split between characters.
                std::size_t k = 0;
                // The line is empty on entry. Its first character is taken even if it alone
                // exceeds maxWidth, or a narrow limit would push an empty line. The last piece
                // stays in line so that following tokens can join it.
                while (k < tok.size()) {
                    std::size_t k0 = k;
                    NextCodepoint(tok, k);
                    std::string next = line + tok.substr(k0, k - k0);
                    if (!line.empty() && MeasureWidth(f, next) > maxWidth) {
                        lines.push_back(line);
                        line = tok.substr(k0, k - k0);
                    } else {
                        line = std::move(next);
                    }
                }
            }
            TrimRight(line);
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Straight-alpha "over" of an RGBA32 surface onto an RGBA buffer at (ox, oy).
void Over(std::vector<std::uint8_t>& dst, int dw, int dh, SDL_Surface* src, int ox, int oy) {
    // RGBA32 puts the bytes in memory as r, g, b, a on either endianness, which the byte indexing
    // below needs.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dh) continue;
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dw) continue;
            const Uint8* p = row + x * 4;
            if (p[3] == 0) continue;
            std::uint8_t* d = &dst[(static_cast<std::size_t>(dy) * dw + dx) * 4];
            float sa = p[3] / 255.0f, da = d[3] / 255.0f;
            // Transparent source pixels were skipped, so oa is above zero for the division. White
            // at alpha 128 over opaque black: sa is about 0.502, oa is 1, and the channels come to
            // 128.
            float oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(std::lround((p[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

SDL_Color ToSdl(Color c) {
    auto to8 = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

}  // namespace

void ReleaseFonts() { FontLibrary::Get().Release(); }

// The position in the table becomes the enum value, so both must keep the same order. Render also
// relies on three columns per row: MiddleRight is 5, so 5 % 3 = 2 means right and 5 / 3 = 1 means
// middle. An unknown name leaves out untouched.
bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

// ---- Text ----

Text::Text() { AllTexts().insert(this); }
Text::~Text() { AllTexts().erase(this); }

void Text::SetLocalizeHook(LocalizeHook hook) { Hook() = std::move(hook); }
bool Text::HasLocalizeHook() { return static_cast<bool>(Hook()); }

void Text::RefreshAllLocalized() {
    // A hook might create or destroy texts; walk a snapshot of those alive now.
    std::vector<Text*> all(AllTexts().begin(), AllTexts().end());
    for (Text* t : all)
        if (AllTexts().count(t) && t->IsLocalized()) t->Localize();
}

void Text::SetSource(Source source) {
    m_Source = std::move(source);
    if (m_Source) m_Text = m_Source();
}

void Text::RefreshAllSources() {
    // A source might create or destroy texts; walk a snapshot of those alive now.
    std::vector<Text*> all(AllTexts().begin(), AllTexts().end());
    for (Text* t : all)
        if (AllTexts().count(t) && t->m_Source) t->m_Text = t->m_Source();
}

// The source is dropped first, or the next RefreshAllSources would overwrite the localised text.
// An empty term leaves the current text as it is.
void Text::SetTerm(const std::string& term) {
    m_Source = nullptr;
    m_Term = term;
    if (!m_Term.empty()) Localize();
}

void Text::SetParameter(const std::string& name, const std::string& value) {
    m_Params[name] = value;
    if (IsLocalized()) Localize();
}

void Text::SetParameters(Params params) {
    m_Params = std::move(params);
    if (IsLocalized()) Localize();
}

void Text::Localize() {
    if (m_Term.empty()) return;
    m_Text = Hook() ? Hook()(m_Term, m_Params) : m_Term;
}

bool Text::FontAvailable() { return FontLibrary::Get().Ensure(); }
std::string Text::FontFamily() { return FontAvailable() ? FontLibrary::Get().family : std::string(); }
std::string Text::FontFile() { return FontAvailable() ? FontLibrary::Get().file : std::string(); }

bool Text::GlyphProvided(char32_t cp) {
    TTF_Font* f = FontLibrary::Get().Font(16, 0);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
}

// Lays out m_BuiltText and draws it into a new texture. The old texture goes first, so an early
// return leaves none and Render draws nothing. Render has already stored the key, so a failed
// build is not repeated until the layout or text changes.
void Text::Rebuild(const Layout& key) {
    ++m_Rebuilds;
    m_Texture.reset();
    m_Padding = key.outlinePx;
    TTF_Font* fill = FontLibrary::Get().Font(key.px, 0);
    TTF_Font* outline = key.outlinePx > 0 ? FontLibrary::Get().Font(key.px, key.outlinePx) : nullptr;
    if (!fill || (key.outlinePx > 0 && !outline)) return;

    std::vector<std::string> lines = BreakLines(fill, m_BuiltText, key.wrapPx);
    std::vector<int> widths;
    int maxW = 0;
    for (auto& l : lines) {
        widths.push_back(MeasureWidth(fill, l));
        maxW = std::max(maxW, widths.back());
    }
    int o = key.outlinePx;
    // Lines advance by at least one pixel, however small lineSpacing is. Three lines with a step
    // of 20, font height 22 and outline 2 give contentH = 2 * 20 + 22 = 62 and H = 66.
    int skip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(fill) * key.lineSpacing)));
    int contentH = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(fill);
    int W = maxW + 2 * o, H = contentH + 2 * o;
    if (maxW <= 0 || H <= 0) return;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * 4, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        int x = key.halign == 0 ? 0 : key.halign == 1 ? (maxW - widths[i]) / 2 : maxW - widths[i];
        int y = static_cast<int>(i) * skip;
        if (outline) {
            // The outlined face draws 2 x outline larger; the fill sits inside it, offset by the outline.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outline, lines[i].c_str(), ToSdl(key.outline))) {
                Over(px, W, H, s, x, y);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, lines[i].c_str(), ToSdl(key.fill))) {
            Over(px, W, H, s, x + o, y + o);
            SDL_FreeSurface(s);
        }
    }
    m_Texture = std::make_shared<Texture>(W, H, std::move(px), "Text:" + m_BuiltText.substr(0, 32));
}

void Text::Render(RenderContext& ctx) {
    if (m_Text.empty() || color.a <= 0 || !gameObject() || ctx.pixelScale <= 0) return;
    if (!FontAvailable()) return;
    Layout key;
    key.px = static_cast<int>(std::lround(fontSize * ctx.pixelScale));
    if (key.px < 1) return;
    key.outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * ctx.pixelScale))) : 0;
    Rect r = gameObject()->LocalRect();
    // The small bias keeps float error from costing a pixel: 199.995 becomes 200.005 and floors to
    // 200, not 199. Zero turns wrapping off in BreakLines.
    key.wrapPx = wrap && r.w > 0 ? static_cast<int>(std::floor(r.w * ctx.pixelScale + 0.01f)) : 0;
    key.halign = static_cast<int>(alignment) % 3;
    key.lineSpacing = lineSpacing;
    // Without an outline the glyphs are white and tinted at draw time, so colour changes are free.
    key.fill = key.outlinePx > 0 ? Color{color.r, color.g, color.b, 1} : Color::White();
    // With an outline both colours are baked into the pixels and so belong in the key. color.a
    // stays out of it and goes into the tint below, so fading needs no rebuild.
    key.outline = key.outlinePx > 0 ? outlineColor : Color::Clear();
    if (!m_HasBuilt || !(key == m_Built) || m_BuiltText != m_Text) {
        m_Built = key;
        m_BuiltText = m_Text;
        m_HasBuilt = true;
        Rebuild(key);
    }
    if (!m_Texture) return;

    float inv = 1.0f / ctx.pixelScale;
    // The text is aligned without its outline margin, then shifted by pad so that the outline
    // spills over the edge. For a 104-pixel texture, padding 2, scale 2 and r.w 200, cw is 50,
    // centring gives r.x + 75, and the quad starts at r.x + 74 with width 52.
    float cw = (m_Texture->width() - 2 * m_Padding) * inv, ch = (m_Texture->height() - 2 * m_Padding) * inv;
    int v = static_cast<int>(alignment) / 3;
    float x = key.halign == 0 ? r.x : key.halign == 1 ? r.x + (r.w - cw) * 0.5f : r.x + r.w - cw;
    float y = v == 0 ? r.y + r.h - ch : v == 1 ? r.y + (r.h - ch) * 0.5f : r.y;
    float pad = m_Padding * inv;
    x -= pad;
    y -= pad;
    float w = m_Texture->width() * inv, h = m_Texture->height() * inv;
    Affine2 m = gameObject()->transform().LocalToWorld();
    Vec2 corners[4] = {m.Apply({x, y}), m.Apply({x + w, y}), m.Apply({x + w, y + h}), m.Apply({x, y + h})};
    // y points up here, while the pixel rows start with the first text line, so the two lower
    // corners, listed first, take v = 1.
    Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Color tint = key.outlinePx > 0 ? Color{1, 1, 1, color.a} : color;
    ctx.DrawQuad(m_Texture.get(), corners, uvs, tint);
}

}  // namespace tw
