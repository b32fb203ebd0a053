// What it costs to bring a released picture back: decoding its kept file into pixels (PNG through
// SDL2_image), and its first draw on the software surface (premultiplying and row spans on top of
// that). Run on the build's own pictures: the biggest backdrop, a big panel and a small icon.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "support/AssetRoots.h"

namespace {

const char* const kPictures[] = {"Game/Textures/Scene/Background2.png", "Game/Textures/UI/Panel_Board.png",
                                 "Game/Textures/UI/Icon_Coin.png"};

tw::SpritePtr Load(int which) {
    tw::Log::SetLevel(tw::LogLevel::Error);
    tw::Assets::SetRoots(tw::test::GameAssetRoots());
    tw::SpritePtr s = tw::SpriteCache::Instance().Get(kPictures[which]);
    return s && !s->placeholder ? s : nullptr;
}

void BM_DecodeAgain(benchmark::State& state) {
    tw::SpritePtr s = Load(static_cast<int>(state.range(0)));
    if (!s) {
        state.SkipWithError("picture missing: build the assets first");
        return;
    }
    for (auto _ : state) {
        s->texture->Release();
        benchmark::DoNotOptimize(s->texture->pixels().data());
    }
    state.SetLabel(std::string(kPictures[state.range(0)]) + " " + std::to_string(s->texture->width()) + "x" +
                   std::to_string(s->texture->height()));
}
BENCHMARK(BM_DecodeAgain)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Decode, premultiply and draw once, as the frame that needs the picture again does.
void BM_FirstDrawAgain(benchmark::State& state) {
    tw::SpritePtr s = Load(static_cast<int>(state.range(0)));
    if (!s) {
        state.SkipWithError("picture missing: build the assets first");
        return;
    }
    tw::RegisterRenderComponents();
    tw::Renderer renderer;
    std::string err;
    if (!renderer.Init(tw::RenderBackend::Offscreen, 1080, 1920, "", &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    auto world = std::make_unique<tw::GameObject>("World");
    world->AwakeTree();
    world->CreateChild("Picture")->AddComponent<tw::SpriteRenderer>()->sprite = s;
    for (auto _ : state) {
        s->texture->Release();
        renderer.Render(*world);
    }
    state.SetLabel(kPictures[state.range(0)]);
}
BENCHMARK(BM_FirstDrawAgain)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
