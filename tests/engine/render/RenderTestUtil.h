/*
 * Gives the pixel tests a fixture with its own renderer and object tree, plus helpers that make
 * pictures and compare colours. A test adds sprites, canvases and images under world, calls Draw
 * and then reads single pixels with Px. Pointers returned by the Add helpers belong to the tree,
 * so they stay valid only as long as their object does.
 */
#pragma once
// A small offscreen scene: 540 x 960 pixels, so one world unit is 50 pixels and one canvas
// reference pixel is half a screen pixel. World (0, 0) lands on screen (270, 480).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/AssetRoots.h"
#include "support/LogCapture.h"

namespace tw::test {

// Channels are cut off rather than rounded, so 0.5 becomes 127. Tests mostly use white here and
// colour it through the renderer's tint.
inline SpritePtr Solid(Color c, int w = 100, int h = 100) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(c.r * 255);
        px[i + 1] = static_cast<std::uint8_t>(c.g * 255);
        px[i + 2] = static_cast<std::uint8_t>(c.b * 255);
        px[i + 3] = static_cast<std::uint8_t>(c.a * 255);
    }
    return SpriteCache::FromPixels("solid", w, h, std::move(px));
}

// Compares red, green and blue only; alpha is ignored. The tolerance is inclusive and applies to
// each channel separately.
inline ::testing::AssertionResult Near(Rgba8 p, int r, int g, int b, int tol = 3) {
    if (std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol)
        return ::testing::AssertionSuccess();
    // The channels are cast to int because 8-bit values would be streamed as characters.
    return ::testing::AssertionFailure() << "pixel (" << int(p.r) << "," << int(p.g) << "," << int(p.b)
                                         << ") expected (" << r << "," << g << "," << b << ")";
}

class RenderScene : public ::testing::Test {
public:
    // Public because constants outside the class are computed from them.
    static constexpr int kW = 540, kH = 960;

protected:
    void SetUp() override {
        RegisterRenderComponents();
        std::string err;
        // If this fails, SetUp returns before world exists, and gtest then skips the test body.
        ASSERT_TRUE(renderer.Init(RenderBackend::Offscreen, kW, kH, "", &err)) << err;
        renderer.background = Color::Black();
        world = std::make_unique<GameObject>("World");
        world->AwakeTree();
    }

    GameObject* AddSprite(const std::string& name, Vec2 pos, Color c, int order, int layer = 1,
                          GameObject* parent = nullptr) {
        GameObject* o = (parent ? parent : world.get())->CreateChild(name);
        o->transform().SetLocalPosition({pos.x, pos.y, 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Solid(Color::White());
        sr->color = c;
        sr->sortingOrder = order;
        sr->sortingLayer = layer;
        return o;
    }

    GameObject* AddCanvas(const std::string& name, int order = 0, GameObject* parent = nullptr) {
        GameObject* o = (parent ? parent : world.get())->CreateChild(name);
        o->rect();
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = order;
        // Only a nested canvas needs the override to use its own order; a root is sorted by its
        // order anyway.
        c->overrideSorting = parent != nullptr;
        if (parent) {
            // Nested canvases stretch over their parent, as forms do.
            o->rect().anchorMin = {0, 0};
            o->rect().anchorMax = {1, 1};
            o->rect().sizeDelta = {0, 0};
        }
        return o;
    }

    // An image centred at a canvas point (reference pixels from the bottom-left).
    Image* AddImage(GameObject* canvas, const std::string& name, Vec2 centre, Vec2 size, Color c,
                    SpritePtr sprite = nullptr) {
        GameObject* o = canvas->CreateChild(name);
        RectTransform& r = o->rect();
        // The point is measured from the bottom-left of the parent passed in. It equals a canvas
        // point only if that parent is the canvas or covers it completely.
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = size;
        r.anchoredPosition = centre;
        auto* img = o->AddComponent<Image>();
        img->color = c;
        // Without a sprite the image is drawn as a plain rectangle of its colour.
        img->sprite = std::move(sprite);
        return img;
    }

    // Counts from the top-left corner and reads the last drawn frame, so Draw must come first.
    Rgba8 Px(int x, int y) { return renderer.PixelAt(x, y); }
    void Draw() { renderer.Render(*world); }

    // Declared before world, so the tree is destroyed while the renderer still exists.
    Renderer renderer;
    std::unique_ptr<GameObject> world;
};

inline std::string SvgRect(const char* fill, int w = 100, int h = 100) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

}  // namespace tw::test
