// One frame of a busy sea on the 1080 x 1920 offscreen software surface: a full-screen backdrop,
// ~200 sprites (a third of them turned), a dozen UI panels and ~50 texts. Budget: 33 ms (30 fps).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace {

// Fills a solid RGBA block. With round set, alpha is 0 outside the ellipse that touches the four
// edges, so the picture has both opaque and transparent pixels but no half-transparent rim.
tw::SpritePtr Picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, bool round) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres are mapped to -0.5..0.5 on both axes, so the radius test works for
            // non-square sizes too. In a 48 x 48 picture the corner pixel gives about -0.49 on
            // each axis, a sum of squares near 0.48, and is cut; the middle stays.
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            bool in = !round || dx * dx + dy * dy < 0.25f;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = in ? 255 : 0;
        }
    return tw::SpriteCache::FromPixels("bench", w, h, std::move(px));
}

// The renderer is declared before the world, so the world and its components are destroyed first,
// while the renderer still exists. The fish pointers are borrowed from the world and must not
// outlive it.
struct Scene {
    tw::Renderer renderer;
    std::unique_ptr<tw::GameObject> world = std::make_unique<tw::GameObject>("World");
    std::vector<tw::GameObject*> fish;

    Scene(int sprites, int texts, bool turned) {
        tw::Log::SetLevel(tw::LogLevel::Error);
        std::string err;
        if (!renderer.Init(tw::RenderBackend::Offscreen, 1080, 1920, "", &err)) throw std::runtime_error(err);
        world->AwakeTree();
        // The fixed seed gives the same layout on each run of one configuration. Turned fish draw
        // an extra number, so turned and unturned scenes differ in positions from the second fish
        // on.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> ux(-5.0f, 5.0f), uy(-9.0f, 9.0f), us(0.8f, 1.5f), ur(0, 360);

        auto* sea = world->CreateChild("Sea")->AddComponent<tw::SpriteRenderer>();
        sea->sprite = Picture(1080, 1920, 20, 60, 110, false);
        sea->sortingLayer = 0;

        std::vector<tw::SpritePtr> pics = {Picture(160, 110, 230, 120, 40, true), Picture(128, 128, 90, 200, 80, true),
                                           Picture(200, 90, 200, 60, 160, true), Picture(48, 48, 250, 250, 250, true)};
        for (int i = 0; i < sprites; ++i) {
            tw::GameObject* o = world->CreateChild("Fish");
            o->transform().SetLocalPosition({ux(rng), uy(rng), 0});
            float s = us(rng);
            o->transform().localScale = {s, s};
            if (turned && i % 3 == 0) o->transform().localRotation = ur(rng);
            auto* sr = o->AddComponent<tw::SpriteRenderer>();
            // Four pictures cycle against seven sorting orders, so neighbours in draw order do not
            // all share one texture.
            sr->sprite = pics[static_cast<std::size_t>(i) % pics.size()];
            sr->sortingLayer = 2;
            sr->sortingOrder = i % 7;
            sr->flipX = i % 2 == 0;
            fish.push_back(o);
        }
        auto* fx = world->CreateChild("Bubbles")->AddComponent<tw::ParticleSystem>();
        fx->playOnAwake = false;
        // With no emission and a lifetime of 100, the 40 particles emitted here are the whole
        // load; the benchmark loops add none.
        fx->emissionRate = 0;
        fx->startSize = {0.1f, 0.3f};
        fx->startLifetime = {100, 100};
        fx->shapeRadius = 3;
        fx->Emit(40);

        tw::GameObject* canvas = world->CreateChild("Canvas");
        canvas->rect();
        canvas->AddComponent<tw::Canvas>();
        auto panel = [&](tw::Vec2 at, tw::Vec2 size, tw::Color c) {
            tw::GameObject* o = canvas->CreateChild("Panel");
            o->rect().anchorMin = o->rect().anchorMax = {0, 0};
            o->rect().sizeDelta = size;
            o->rect().anchoredPosition = at;
            auto* img = o->AddComponent<tw::Image>();
            img->sprite = pics[3];
            img->color = c;
            return o;
        };
        panel({540, 250}, {1080, 500}, {0.15f, 0.2f, 0.3f, 0.9f});
        panel({540, 1820}, {1080, 200}, {0.15f, 0.2f, 0.3f, 0.9f});
        // Ten squares of 90 at a step of 98, centred from x = 100 to x = 982; with the two wide
        // bars that makes twelve panels.
        for (int i = 0; i < 10; ++i) panel({100.0f + 98 * i, 300}, {90, 90}, {0.8f, 0.7f, 0.3f, 1});
        for (int i = 0; i < texts; ++i) {
            tw::GameObject* o = canvas->CreateChild("Text");
            o->rect().anchorMin = o->rect().anchorMax = {0, 0};
            o->rect().sizeDelta = {300, 60};
            // Four columns, a new row after each fourth text: number 49 lands at x = 410, y = 552.
            // Rows are 36 apart but the boxes are 60 high, so they overlap.
            o->rect().anchoredPosition = {160.0f + 250 * (i % 4), 120.0f + 36 * (i / 4)};
            auto* t = o->AddComponent<tw::Text>();
            // Odd texts share one string while even ones each carry their own number, which mixes
            // repeated and distinct strings.
            t->SetText(i % 2 ? "1.23k" : "升级 Lv." + std::to_string(i));
            t->fontSize = 36;
            if (i % 5 == 0) t->outlineWidth = 2;
        }
        renderer.Render(*world);  // warm-up: uploads and text rasterising happen once
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) scene.renderer.Render(*scene.world);
    state.counters["worldDrawn"] = scene.renderer.LastStats().worldDrawn;
    state.counters["uiDrawn"] = scene.renderer.LastStats().uiDrawn;
}
// The arguments are sprites, texts and turned. The run with 0, 0, 0 still draws the backdrop,
// particles and panels, so it gives the base cost to subtract from the others.
BENCHMARK(BM_RenderFrame)->Args({200, 50, 1})->Args({200, 50, 0})->Args({0, 0, 0})->Unit(benchmark::kMillisecond);

// Moving fish each frame (positions change, textures do not).
void BM_RenderFrameMoving(benchmark::State& state) {
    Scene scene(200, 50, true);
    for (auto _ : state) {
        for (std::size_t i = 0; i < scene.fish.size(); ++i) {
            auto p = scene.fish[i]->transform().LocalPosition();
            // Even fish drift left and odd ones right. The shift adds up over iterations, 1 unit
            // after 100, and its cost is part of the measured time.
            scene.fish[i]->transform().SetLocalPosition({p.x + 0.01f * ((i % 2) ? 1 : -1), p.y, 0});
        }
        scene.renderer.Render(*scene.world);
    }
}
BENCHMARK(BM_RenderFrameMoving)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
