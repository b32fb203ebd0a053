// Progress survives a restart: the real runner, headless, on one data directory, twice. The
// launcher is built from a template naming the component, as the game's launcher scene does, and
// the tutorial is passed at start as the game entry does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/Runner.h"
#include "core/CoreComponents.h"
#include "core/DateTime.h"
#include "core/Global.h"
#include "core/GuideProgress.h"
#include "core/PersistentDataComponent.h"
#include "core/SDKBridgeSeam.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Template.h"
#include "framework/Services.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace tw;
using namespace tw::game;

// Game entry whose Start builds the launcher, finds the save component below its root and passes
// the guide. A launcher that can't be built, or one without that component, makes Start return
// false.
class LauncherGame : public app::IGame {
public:
    bool Start(fw::Services&, const fw::GameOptions&) override {
        // Both runs share one process, so state held in Global is cleared here. Otherwise the
        // second run could see values from memory instead of from disk.
        Global::Reset();
        std::string error;
        auto launcher = Engine::Get().templates().Instantiate("Game/Scenes/Launcher.json", &error);
        if (!launcher) {
            Log::Error(error);
            return false;
        }
        GameObject* root = Engine::Get().world().AddChild(std::move(launcher));
        data = root->GetComponentInChildren<PersistentDataComponent>(true);
        if (!data) return false;
        // Runs at both starts. The first moves the stored step to 9 and reports it; the second
        // finds 9 already stored and sends nothing.
        GuideProgress::PassGuide(*data, GuideStep::Done);
        return true;
    }
    // Borrowed: the component belongs to the launcher object handed to the world, so use it only
    // while that run lasts.
    PersistentDataComponent* data = nullptr;
};

class RestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::test::WriteFile(dir / "assets/Game/Scenes/Launcher.json",
                            R"({"name": "Launcher", "children": [{"name": "Customs", "children": [)"
                            R"({"name": "PersistentData", "components": [{"type": "PersistentDataComponent"}]}]}]})");
        RegisterCoreComponents();
        // The hook captures the fixture, so TearDown must clear it before the fixture is
        // destroyed.
        SDKBridgeSeam::Hooks().SendGuide = [this](GameObject&, int step) { guideEvents.push_back(step); };
        // A fixed clock lets the date set in the first run be compared as exact text in the
        // second.
        DateTime::SetNowProvider([] { return DateTime::FromParts(2024, 5, 6, 7, 8, 9).value(); });
    }
    void TearDown() override {
        DateTime::SetNowProvider({});
        SDKBridgeSeam::Hooks() = {};
        Global::Reset();
    }

    // One run of a few frames; `play` acts on the bound store after the first frame.
    void Run(const std::function<void(PersistentDataComponent&)>& play) {
        app::Options o;
        o.headless = true;
        o.fast = true;
        o.seed = 1;
        // The frame limit ends the loop below: Frame returns false once it is used up. One frame
        // passes before play, leaving later frames to run after the changes.
        o.frames = 5;
        o.dataDir = (dir / "data").string();
        o.assetDirs = {(dir / "assets").string()};
        o.logLevel = "warning";
        LauncherGame* game = nullptr;
        // The runner takes ownership of the game, so a plain pointer is kept aside to reach its
        // data field after Boot.
        app::Runner runner(o, [&game] {
            auto g = std::make_unique<LauncherGame>();
            game = g.get();
            return g;
        });
        ASSERT_TRUE(runner.Boot());
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->data, nullptr);
        runner.Frame();
        play(*game->data);
        while (runner.Frame()) {}
        EXPECT_EQ(runner.Finish(), 0);
    }

    // Must stay declared before dir, which refers to its path. Each test gets one directory,
    // shared by all its runs.
    tw::test::TempDir tempDir{"restart"};
    const fs::path& dir = tempDir.path();
    std::vector<int> guideEvents;
};

TEST_F(RestartTest, ValuesSetInOneRunAreReadInTheNext) {
    // Larger than any 64-bit integer (the unsigned maximum is 18446744073709551615), so a store
    // that narrowed coins to a number would fail here.
    const BigInteger coins("98765432109876543210");
    Run([&](PersistentDataComponent& d) {
        EXPECT_EQ(d.GetIntValue("SeqGuideNumber", 0), 9);
        d.SetCoinCount(coins);
        d.SetDiamondCount(17);
        d.SetScore(BigInteger(4321));
        d.SetCurrentLevel(3, 2);
        d.SetSlotUnlock(6);
        d.SetFireCannonUnlock(0);
        // The two cannon setters get different indexes and levels (2 to 5, 1 to 4), so mixing up
        // their keys would show on reading.
        d.SetCannonLevelByIndex(2, 5);
        d.SetCannonLevelBySlotIndex(1, 4);
        d.SetLaserLevel(3);
        d.SetVibrateOn(false);
        d.SetEarningDate();
        d.SetFloatValue("Ratio", 0.5f);
        d.SetIntValue("Scratch", 1, true);  // in memory only: gone after the restart
    });
    ASSERT_EQ(guideEvents, std::vector<int>{9});

    Run([&](PersistentDataComponent& d) {
        EXPECT_EQ(d.GetCoinCount(), coins);
        EXPECT_EQ(d.GetDiamondCount(), 17);
        EXPECT_EQ(d.GetScore(), BigInteger(4321));
        EXPECT_EQ(d.GetCurrentLevelString(), "3-2");
        EXPECT_TRUE(d.SlotIsUnlock(6));
        // Slot 7 was never unlocked, which shows that the unlock of 6 didn't spread.
        EXPECT_FALSE(d.SlotIsUnlock(7));
        EXPECT_TRUE(d.FireCannonIsUnlock(0));
        EXPECT_EQ(d.GetCannonLevelByIndex(2), 5);
        EXPECT_EQ(d.GetCannonLevelBySlotIndex(1), 4);
        EXPECT_EQ(d.GetLaserLevel(), 3);
        EXPECT_FALSE(d.GetVibrateOn());
        EXPECT_EQ(d.GetEarningDate().ToString(), "2024-05-06 07:08:09");
        EXPECT_FLOAT_EQ(d.GetFloatValue("Ratio", 0), 0.5f);
        // The fallback is -1 because 1 was set: getting -1 proves the key is absent.
        EXPECT_EQ(d.GetIntValue("Scratch", -1), -1);
        EXPECT_EQ(d.GetIntValue("SeqGuideNumber", 0), 9);
    });
    // The tutorial was already done: the second start reports nothing.
    EXPECT_EQ(guideEvents, std::vector<int>{9});

    // And what is on disk is what a second process sees.
    Storage st;
    // The runner is local to Run and is gone by now. Reading by raw key also pins the key names,
    // which existing saves depend on.
    ASSERT_TRUE(st.Open((dir / "data" / "save.db").string()));
    EXPECT_EQ(st.Prefs().GetString("Fish_CoinCount"), "98765432109876543210");
    EXPECT_EQ(st.Prefs().GetInt("SeqGuideNumber"), 9);
    EXPECT_FALSE(st.Prefs().HasKey("Scratch"));
}

}  // namespace
