/*
 * Checks that ResourceService answers requests during a later update and not inside the call that
 * made them. Assets are written with Write, a request is made, and Frame runs the service and then
 * the event pool; the subscribers from SetUp turn scene events into lines of log. Tests compare
 * those lines and the world object, under which a loaded scene is attached. Asset loads and
 * resource initialisation answer through callbacks instead.
 */
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Template.h"
#include "framework/Events.h"
#include "framework/ResourceService.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

class ResourceServiceTest : public fwtest::AssetRootTest {
protected:
    void SetUp() override {
        AssetRootTest::SetUp();
        res.Init(&world, &pool, &templates);
        pool.Subscribe<LoadSceneUpdateEventArgs>([this](const fw::EventSender&, const LoadSceneUpdateEventArgs& e) {
            // to_string gives six decimals, so the cut leaves "0.5" from 0.500000 and "1.0" from
            // 1.000000.
            log.push_back("update " + e.SceneAssetName + " " + std::to_string(e.Progress).substr(0, 3));
            EXPECT_TRUE(e.UserData.Is(&requester));
        });
        pool.Subscribe<LoadSceneDependencyAssetEventArgs>(
            [this](const fw::EventSender&, const LoadSceneDependencyAssetEventArgs& e) {
                log.push_back("dependency " + e.DependencyAssetName + " " + std::to_string(e.LoadedCount) + "/" +
                              std::to_string(e.TotalCount));
                EXPECT_TRUE(e.UserData.Is(&requester));
            });
        pool.Subscribe<LoadSceneSuccessEventArgs>([this](const fw::EventSender&, const LoadSceneSuccessEventArgs& e) {
            log.push_back("success " + e.SceneAssetName);
            EXPECT_TRUE(e.UserData.Is(&requester));
            EXPECT_GE(e.Duration, 0.0f);
        });
        pool.Subscribe<LoadSceneFailureEventArgs>([this](const fw::EventSender&, const LoadSceneFailureEventArgs& e) {
            log.push_back("failure " + e.SceneAssetName + ": " + e.ErrorMessage);
            EXPECT_TRUE(e.UserData.Is(&requester));
        });
        pool.Subscribe<UnloadSceneSuccessEventArgs>(
            [this](const fw::EventSender&, const UnloadSceneSuccessEventArgs& e) {
                log.push_back("unloaded " + e.SceneAssetName);
                EXPECT_TRUE(e.UserData.Is(&requester));
            });
        pool.Subscribe<UnloadSceneFailureEventArgs>(
            [this](const fw::EventSender&, const UnloadSceneFailureEventArgs& e) {
                log.push_back("unload failure " + e.SceneAssetName + ": " + e.ErrorMessage);
            });
    }
    void TearDown() override {
        GameObject::FlushDestroyed();
        AssetRootTest::TearDown();
    }
    // The service runs first, so events it queues reach the subscribers in the same frame; the
    // other order would hold them back until the next one.
    void Frame() {
        res.Update();
        pool.Update();
    }
    // Members are destroyed in reverse order, so the world, pool and templates that Init receives
    // by pointer outlive res.
    GameObject world{"World"};
    EventPool pool;
    Templates templates;
    ResourceService res;
    // Only the address matters: it goes out as user data with a request and must come back
    // unchanged in the answer.
    int requester = 0;
    std::vector<std::string> log;
};

TEST_F(ResourceServiceTest, InitResourcesCompletesOnTheNextUpdate) {
    int calls = 0;
    res.InitResources([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(res.ResourcesReady());
    res.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(res.ResourcesReady());
    res.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourceServiceTest, LoadAssetSucceedsOrFailsOnALaterUpdate) {
    Write("Game/Configs/Build.json", "{\"GameVersion\":\"1.0\"}");
    std::vector<std::string> out;
    auto ok = [&](const std::string& name, const std::string& content, float, const UserData& ud) {
        EXPECT_TRUE(ud.Is(&requester));
        out.push_back("ok " + name + " " + content);
    };
    auto fail = [&](const std::string& name, const std::string& why, const UserData& ud) {
        EXPECT_TRUE(ud.Is(&requester));
        out.push_back("fail " + name + " " + why);
    };
    res.LoadAsset("Game/Configs/Build.json", ok, fail, &requester);
    res.LoadAsset("Game/Configs/Missing.json", ok, fail, &requester);
    // Paths that climb out with .. or start at the root are answered through the failure callback
    // too, with "refused" where a plain missing file says "not found".
    res.LoadAsset("../../etc/passwd", ok, fail, &requester);
    res.LoadAsset("/etc/passwd", ok, fail, &requester);
    EXPECT_TRUE(out.empty());
    res.Update();
    // All four answers arrive in one update and in request order, which the fixed indexes below
    // rely on.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "ok Game/Configs/Build.json {\"GameVersion\":\"1.0\"}");
    EXPECT_NE(out[1].find("fail Game/Configs/Missing.json"), std::string::npos);
    EXPECT_NE(out[1].find("not found"), std::string::npos) << out[1];
    EXPECT_NE(out[2].find("refused"), std::string::npos) << out[2];
    EXPECT_NE(out[3].find("refused"), std::string::npos) << out[3];
    EXPECT_TRUE(res.HasAsset("Game/Configs/Build.json"));
    EXPECT_FALSE(res.HasAsset("../x"));
}

TEST_F(ResourceServiceTest, SceneLoadsOverTwoUpdatesThenUnloads) {
    // The scene names no root, and only the second child refers to a template, so one dependency
    // is counted and reported as 1/1.
    Write("Game/Scenes/Splash.json", R"({"children": [{"name": "Canvas"}, {"template": "Game/Effect/P_Bubble"}]})");
    Write("Game/Effect/P_Bubble.json", R"({"name": "Bubble"})");
    const std::string splash = "Game/Scenes/Splash.json";
    res.LoadScene(splash, 0, &requester);
    EXPECT_TRUE(res.SceneIsLoading(splash));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"dependency Game/Effect/P_Bubble 1/1", "update " + splash + " 0.5"}));
    EXPECT_EQ(world.Find("Splash"), nullptr) << "built, not attached yet";
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"update " + splash + " 1.0", "success " + splash}));
    // The object takes the name inside the template, Bubble, not the template's file name
    // P_Bubble; the root Splash matches the scene's file name without folder and extension.
    EXPECT_NE(world.Find("Splash/Bubble"), nullptr);
    GameObject* scene = world.Find("Splash");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(res.GetSceneObject(splash), scene);
    EXPECT_NE(world.Find("Splash/Canvas"), nullptr);
    EXPECT_TRUE(res.SceneIsLoaded(splash));
    EXPECT_FALSE(res.SceneIsLoading(splash));
    EXPECT_EQ(res.GetLoadedSceneAssetNames(), (std::vector<std::string>{splash}));

    log.clear();
    res.UnloadScene(splash, &requester);
    EXPECT_TRUE(res.SceneIsUnloading(splash));
    // The scene stops counting as loaded at the request, before any update has run.
    EXPECT_FALSE(res.SceneIsLoaded(splash));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"unloaded " + splash}));
    GameObject::FlushDestroyed();
    EXPECT_EQ(world.Find("Splash"), nullptr);
    EXPECT_TRUE(res.GetLoadedSceneAssetNames().empty());
}

TEST_F(ResourceServiceTest, RefusedSceneRequestsFailOnTheNextUpdate) {
    Write("Game/Scenes/Main.json", R"({"name": "Main"})");
    // The wrong children value is on the second line of the text, hence the :2 expected in the
    // message.
    Write("Game/Scenes/Broken.json", "{\n  \"children\": 5\n}");
    const std::string main = "Game/Scenes/Main.json";
    res.LoadScene(main, 0, &requester);
    res.LoadScene(main, 0, &requester);                    // already loading
    res.UnloadScene("Game/Scenes/Nope.json", &requester);  // never loaded
    res.LoadScene("Game/Scenes/Broken.json", 0, &requester);
    res.LoadScene("../Scenes/Main.json", 0, &requester);
    EXPECT_TRUE(log.empty());
    Frame();
    Frame();
    // A load takes two updates, so Main is in place after the second frame and this request meets
    // a loaded scene instead of a loading one.
    res.LoadScene(main, 0, &requester);  // already loaded
    Frame();
    std::vector<std::string> failures;
    // Main's own progress and success lines share the log, so only failures are picked out; both
    // prefixes are needed because an unload failure does not start with "failure".
    for (auto& l : log)
        if (l.rfind("failure", 0) == 0 || l.rfind("unload failure", 0) == 0) failures.push_back(l);
    ASSERT_EQ(failures.size(), 5u) << ::testing::PrintToString(log);
    EXPECT_EQ(failures[0], "failure " + main + ": Scene asset '" + main + "' is being loaded.");
    EXPECT_EQ(failures[1], "unload failure Game/Scenes/Nope.json: Scene asset 'Game/Scenes/Nope.json' is not loaded.");
    EXPECT_NE(failures[2].find("Game/Scenes/Broken.json:2"), std::string::npos) << failures[2];
    EXPECT_NE(failures[3].find("refused"), std::string::npos) << failures[3];
    EXPECT_EQ(failures[4], "failure " + main + ": Scene asset '" + main + "' is already loaded.");
    EXPECT_TRUE(res.SceneIsLoaded(main));
    EXPECT_EQ(world.ChildCount(), 1u) << "only the good scene was attached";
}

}  // namespace
}  // namespace tw::fw
