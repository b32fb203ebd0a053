/*
 * Loads a PNG into an RGBA buffer and measures colours in it, and supplies the screen rectangles
 * to measure in. Screenshot has the engine write a file and loads that same file back, so checks
 * see what was really saved. Region measurements pass through Clip first and then visit the pixels
 * with At, which makes rectangles that hang over the edge usable.
 */
#include "support/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace tw::test {

std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

// Clamped before scaling, so overbright colours stop at 255; 0.5 gives 127.5 and rounds to 128.
Rgb ToRgb(const Color& c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// For (10,20,30) and (13,15,30) the differences are 3, 5 and 0, so the result is 5.
int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance) {
    if (Distance(got, want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not within " << tolerance << " of " << want;
}

// The cut is split evenly: 100 wide at 0.5 becomes 50, moved in by 25. An odd remainder leaves the
// centre half a pixel off.
PixelRect PixelRect::Inset(float fraction) const {
    const int nw = static_cast<int>(std::lround(w * fraction)), nh = static_cast<int>(std::lround(h * fraction));
    return {x + (w - nw) / 2, y + (h - nh) / 2, nw, nh};
}

std::ostream& operator<<(std::ostream& out, PixelRect r) {
    return out << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
}

std::optional<Picture> Picture::Load(const fs::path& png, std::string* error) {
    const std::string bytes = ReadFile(png);
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    Picture p;
    std::string err;
    // No bytes means a missing file as much as an empty one; both are reported as unreadable.
    if (data.empty()) err = "cannot read " + png.string();
    else if (!DecodeImage(data, false, p.m_W, p.m_H, p.m_Rgba, &err)) err = png.string() + ": " + err;
    if (!err.empty()) {
        if (error) *error = err;
        return std::nullopt;
    }
    return p;
}

Rgb Picture::At(int x, int y) const {
    // Outside the picture the answer is black, which a caller cannot tell from a black pixel.
    if (x < 0 || y < 0 || x >= m_W || y >= m_H) return {};
    // Rows follow each other, four bytes a pixel: in a picture 10 wide, (3,2) starts at (2 * 10 +
    // 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * m_W + x) * 4;
    return {m_Rgba[i], m_Rgba[i + 1], m_Rgba[i + 2]};
}

// Clamps both corners, not the size: x -5 and w 20 become x 0 and w 15. A region wholly outside
// ends with no width or height, which Empty catches before anyone divides by the area.
PixelRect Picture::Clip(PixelRect r) const {
    const int x0 = std::clamp(r.x, 0, m_W), y0 = std::clamp(r.y, 0, m_H);
    const int x1 = std::clamp(r.x + r.w, 0, m_W), y1 = std::clamp(r.y + r.h, 0, m_H);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rgb Picture::Average(PixelRect region) const {
    const PixelRect r = Clip(region);
    if (r.Empty()) return {};
    long long sr = 0, sg = 0, sb = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Rgb p = At(x, y);
            sr += p.r;
            sg += p.g;
            sb += p.b;
        }
    const long long n = static_cast<long long>(r.w) * r.h;
    // Integer division drops the fraction, so an average can be up to one step too dark.
    return {static_cast<int>(sr / n), static_cast<int>(sg / n), static_cast<int>(sb / n)};
}

double Picture::Share(PixelRect region, const std::function<bool(Rgb)>& pred) const {
    const PixelRect r = Clip(region);
    // An empty region gives 0, so a check that expects a small share passes on it.
    if (r.Empty()) return 0;
    long long hits = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) hits += pred(At(x, y));
    return static_cast<double>(hits) / (static_cast<double>(r.w) * r.h);
}

double Picture::MeanDistance(const Picture& other, PixelRect region) const {
    // Pictures of different size count as wholly different, 255 being the largest Distance there
    // is. Past this point one clipped region fits both.
    if (other.m_W != m_W || other.m_H != m_H) return 255;
    const PixelRect r = Clip(region);
    if (r.Empty()) return 0;
    long long sum = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) sum += Distance(At(x, y), other.At(x, y));
    return static_cast<double>(sum) / (static_cast<double>(r.w) * r.h);
}

std::optional<Picture> Screenshot(Engine& engine, const fs::path& file) {
    std::string error;
    if (!engine.SaveScreenshot(file.string(), &error)) {
        ADD_FAILURE() << "screenshot " << file << ": " << error;
        return std::nullopt;
    }
    if (const char* keep = std::getenv("TW_KEEP_SHOTS"); keep && *keep) {
        // Receives the errors of the folder creation and the copy and is not looked at: a failed
        // copy must not fail the test.
        std::error_code ec;
        fs::create_directories(keep, ec);
        std::string name = file.filename().string();
        // Null outside a running test; the copy then keeps the plain file name.
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            name = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
        // Parameterised tests have slashes in their names, which would read as folders:
        // "A/Fish.Swims/0.shot.png" becomes "A_Fish.Swims_0.shot.png".
        for (char& c : name)
            if (c == '/') c = '_';
        fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing, ec);
    }
    auto picture = Picture::Load(file, &error);
    if (!picture) ADD_FAILURE() << error;
    return picture;
}

PixelRect ScreenRect(Engine& engine, const GameObject& uiObject) {
    const Rect canvas = uiObject.WorldRect();
    const Vec2 a = engine.renderer().CanvasToScreen(canvas.Min());
    const Vec2 b = engine.renderer().CanvasToScreen(canvas.Max());
    // The mapping to the screen may flip an axis, so the corners are sorted again before the size
    // is taken.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
            static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
}

PixelRect ScreenSquare(Engine& engine, const Vec3& world, int size) {
    const Vec2 p = engine.renderer().camera().WorldToScreen(world);
    // Halving drops the remainder: around x 50, size 5 covers 48 to 52 and size 4 covers 48 to 51.
    // The square may reach past the screen.
    return {static_cast<int>(std::lround(p.x)) - size / 2, static_cast<int>(std::lround(p.y)) - size / 2, size, size};
}

}  // namespace tw::test
