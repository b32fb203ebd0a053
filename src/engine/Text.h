#pragma once
// UI text through SDL2_ttf. Plain, or localized: a term and named parameters resolved through a
// hook that the localization service sets. The rasterised block is cached per text until what it
// shows changes, so an unchanged text costs one quad per frame.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Graphic.h"

namespace tw {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// "UpperLeft" ... "LowerRight"; false for anything else.
bool ParseTextAnchor(const std::string& name, TextAnchor& out);

class Text : public Graphic {
public:
    using Params = std::map<std::string, std::string>;
    using LocalizeHook = std::function<std::string(const std::string& term, const Params& params)>;

    Text();
    ~Text() override;

    int fontSize = 32;  // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // reference pixels; 0: no outline
    bool wrap = true;        // wrap lines within the rect width
    float lineSpacing = 1;

    const std::string& text() const { return m_Text; }
    // A localized text shows its term again at the next refresh or term/parameter change.
    // Plain text also drops a source set before.
    void SetText(std::string s) {
        m_Text = std::move(s);
        if (m_Source) m_Source = nullptr;
    }
    // Plain text that can be rebuilt: shows source() now and again at every RefreshAllSources()
    // (numbers whose display format the player can change). SetText or SetTerm drops it.
    using Source = std::function<std::string()>;
    void SetSource(Source source);
    bool HasSource() const { return static_cast<bool>(m_Source); }
    static void RefreshAllSources();

    // Localized mode: set a term (empty: back to plain text) and named parameters.
    void SetTerm(const std::string& term);
    const std::string& term() const { return m_Term; }
    bool IsLocalized() const { return !m_Term.empty(); }
    void SetParameter(const std::string& name, const std::string& value);
    void SetParameters(Params params);
    const Params& parameters() const { return m_Params; }
    // Resolves the term now (no hook set: the text shows the term itself).
    void Localize();

    static void SetLocalizeHook(LocalizeHook hook);
    static bool HasLocalizeHook();
    // Re-resolves every localized text alive (after a language change).
    static void RefreshAllLocalized();

    // Font: found once through fontconfig; none found warns once and texts draw nothing.
    static bool FontAvailable();
    static std::string FontFamily();
    static std::string FontFile();
    static bool GlyphProvided(char32_t codepoint);

    // The cached block, for checks; nullptr before the first draw or for empty text.
    const Texture* CachedTexture() const { return m_Texture.get(); }
    int RebuildCount() const { return m_Rebuilds; }

    void Render(RenderContext& ctx) override;
    const char* TypeName() const override { return "Text"; }

private:
    // What the cached block was rasterised from, besides the string.
    struct Layout {
        int px = 0, outlinePx = 0, wrapPx = 0, halign = 0;
        float lineSpacing = 1;
        Color fill, outline;
        bool operator==(const Layout&) const = default;
    };
    void Rebuild(const Layout& key);

    std::string m_Text;
    Source m_Source;
    std::string m_Term;
    Params m_Params;
    std::string m_BuiltText;
    Layout m_Built;
    bool m_HasBuilt = false;
    std::shared_ptr<Texture> m_Texture;
    int m_Padding = 0;  // outline pixels around the block
    int m_Rebuilds = 0;
};

}  // namespace tw
