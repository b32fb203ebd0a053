// What the engine caches from the assets (pictures, animation controllers) lives as long as one
// run of the engine: an edited asset shows in the next run, never in the run that cached it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// One Engine object serves the whole test and may be started more than once; a run lasts from
// Start to Shutdown.
class RunCaches : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("tw_run_caches_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir);
        m_OldRoots = Assets::Roots();
    }
    void TearDown() override {
        // The engine is stopped before its roots are swapped back and its files deleted.
        engine.Shutdown();
        Assets::SetRoots(m_OldRoots);
        // With an error code, a failed delete is not thrown out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Start() {
        EngineConfig cfg;
        cfg.display = DisplayMode::None;
        cfg.audio = false;
        cfg.assetRoots = {dir.string()};
        std::string error;
        ASSERT_TRUE(engine.Init(cfg, &error)) << error;
    }
    void Write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        fs::create_directories(p.parent_path());
        // Replaces an existing file, which is how a test edits an asset; the temporary stream
        // closes at the end of the statement, so the text is written out before the next load.
        std::ofstream(p, std::ios::binary) << text;
    }
    void WriteSquare(const std::string& name, const char* fill) {
        Write(name,
              std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect x=\"0\" y=\"0\" "
                          "width=\"4\" height=\"4\" fill=\"") +
                  fill + "\"/></svg>");
    }
    // One pixel stands for the whole single-colour square. A null or placeholder sprite gives -1,
    // so a failed load cannot pass for green, whose red is 0.
    static int RedOf(const SpritePtr& s) { return s && !s->placeholder ? s->texture->pixels()[0] : -1; }

    fs::path dir;
    Engine engine;

private:
    std::vector<std::string> m_OldRoots;
};

TEST_F(RunCaches, APictureIsLoadedOncePerRun) {
    WriteSquare("Game/Textures/A.svg", "#ff0000");
    Start();
    EXPECT_EQ(RedOf(SpriteCache::Instance().Get("Game/Textures/A.svg")), 255);
    WriteSquare("Game/Textures/A.svg", "#00ff00");
    EXPECT_EQ(RedOf(SpriteCache::Instance().Get("Game/Textures/A.svg")), 255) << "the run keeps what it loaded";

    engine.Shutdown();
    Start();
    EXPECT_EQ(RedOf(SpriteCache::Instance().Get("Game/Textures/A.svg")), 0) << "a new run loads the picture again";
}

TEST_F(RunCaches, AnAnimationControllerIsLoadedOncePerRun) {
    WriteSquare("Game/Textures/F0.svg", "#ff0000");
    const std::string oneState = R"({"states": [{"name": "Swim", "frames": ["Game/Textures/F0.svg"]}]})";
    const std::string twoStates =
        R"({"states": [{"name": "Swim", "frames": ["Game/Textures/F0.svg"]}, {"name": "Die", "frames": ["Game/Textures/F0.svg"]}]})";
    Write("Game/Animations/Fish.json", oneState);
    Start();
    auto first = AnimatorController::Load("Game/Animations/Fish.json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->states.size(), 1u);
    Write("Game/Animations/Fish.json", twoStates);
    // Equal handles mean the cached object came back, not a fresh parse of the edited file.
    EXPECT_EQ(AnimatorController::Load("Game/Animations/Fish.json"), first);

    engine.Shutdown();
    Start();
    // The first controller is still held here, and even so the new run must read the file again
    // and find both states.
    auto second = AnimatorController::Load("Game/Animations/Fish.json");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->states.size(), 2u);
}

}  // namespace
}  // namespace tw
