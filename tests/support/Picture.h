#pragma once
// Screenshots read back: pixels, region averages and comparisons with tolerances, for checks that
// show what a player would see (a colour where a panel is, something other than the backdrop where
// a fish swims) rather than golden images.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tw {
class Engine;
class GameObject;
struct Color;
struct Vec3;
}  // namespace tw

namespace tw::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    int Sum() const { return r + g + b; }
};
std::ostream& operator<<(std::ostream& out, Rgb c);
// A colour of the game (0..1 channels, alpha ignored) in 0..255.
Rgb ToRgb(const Color& c);
// The largest difference of one channel.
int Distance(Rgb a, Rgb b);
::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance);

// Pixels, top-left origin, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    // The same centre, each side scaled.
    PixelRect Inset(float fraction) const;
};
std::ostream& operator<<(std::ostream& out, PixelRect r);

class Picture {
public:
    static std::optional<Picture> Load(const fs::path& png, std::string* error = nullptr);

    int width() const { return m_W; }
    int height() const { return m_H; }
    Rgb At(int x, int y) const;
    // The region clipped to the picture; an empty one averages to black.
    Rgb Average(PixelRect region) const;
    // The share (0..1) of the region's pixels for which `pred` holds.
    double Share(PixelRect region, const std::function<bool(Rgb)>& pred) const;
    // The share of the region's pixels within `tolerance` (Distance) of `colour`.
    double ShareNear(PixelRect region, Rgb colour, int tolerance) const {
        return Share(region, [&](Rgb p) { return Distance(p, colour) <= tolerance; });
    }
    PixelRect Whole() const { return {0, 0, m_W, m_H}; }
    // Mean per-pixel Distance between this picture and `other` over the region (same size needed).
    double MeanDistance(const Picture& other, PixelRect region) const;

private:
    PixelRect Clip(PixelRect r) const;
    int m_W = 0, m_H = 0;
    std::vector<std::uint8_t> m_Rgba;
};

// Renders the engine's current frame offscreen, saves it as a PNG at `file` and reads it back;
// nullopt (with the test failed) when any step fails. When TW_KEEP_SHOTS names a folder, a copy
// goes there too (named after the test), for a look at what a test saw.
std::optional<Picture> Screenshot(Engine& engine, const fs::path& file);

// Where a UI object's rect lands on the screen, as laid out in the last frame.
PixelRect ScreenRect(Engine& engine, const GameObject& uiObject);
// A square of `size` pixels around the screen point of a world position.
PixelRect ScreenSquare(Engine& engine, const Vec3& world, int size);

}  // namespace tw::test
