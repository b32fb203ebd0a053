/*
 * Checks the order in which ProcedureManager calls the hooks of its procedures, and the named
 * values it stores. Step procedures append their hook calls to one shared trace; the fixture
 * registers three of them and starts the first, so a fixture test begins with P1 current. Tests
 * then request changes, step frames with Update and compare the trace or the current pointer. The
 * last two tests use a bare manager without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ProcedureManager.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

// Shared by every Step instantiation and kept between tests, so SetUp clears it. After SetUp it
// holds four entries: P1.init, P2.init, P3.init and P1.enter.
std::vector<std::string> g_Trace;

// Records its hooks; changes to Next on the update numbered changeOnUpdate.
template <int N>
class Step : public Procedure {
public:
    void OnInit() override { g_Trace.push_back(Name() + ".init"); }
    void OnEnter() override { g_Trace.push_back(Name() + ".enter"); }
    void OnUpdate(float, float) override {
        g_Trace.push_back(Name() + ".update");
        if (changeTo) {
            ChangeState(*changeTo);
            // Still the current procedure until the update returns.
            currentDuringUpdate = Owner().CurrentProcedure();
        }
    }
    void OnLeave(bool isShutdown) override { g_Trace.push_back(Name() + (isShutdown ? ".leave(shutdown)" : ".leave")); }
    void OnDestroy() override { g_Trace.push_back(Name() + ".destroy"); }
    static std::string Name() { return "P" + std::to_string(N); }
    std::optional<std::type_index> changeTo;
    Procedure* currentDuringUpdate = nullptr;
};
using A = Step<1>;
using B = Step<2>;
using C = Step<3>;

class ProcedureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Trace.clear();
        std::vector<std::unique_ptr<Procedure>> ps;
        ps.push_back(std::make_unique<A>());
        ps.push_back(std::make_unique<B>());
        ps.push_back(std::make_unique<C>());
        // The manager takes over the procedures here and ps is left moved from, so a and b are
        // fetched back from pm as plain pointers that own nothing.
        ASSERT_TRUE(pm.Initialize(std::move(ps)));
        a = pm.GetProcedure<A>();
        b = pm.GetProcedure<B>();
        ASSERT_TRUE(pm.StartProcedure<A>());
    }
    ProcedureManager pm;
    A* a = nullptr;
    B* b = nullptr;
};

TEST_F(ProcedureManagerTest, ChangeDuringUpdateAppliesAfterTheUpdateReturns) {
    a->changeTo = std::type_index(typeid(B));
    pm.Update(0.1f, 0.1f);
    EXPECT_EQ(a->currentDuringUpdate, a);
    EXPECT_EQ(pm.CurrentProcedure(), b);
    EXPECT_EQ(pm.CurrentProcedureAs<B>(), b);
    EXPECT_EQ(pm.CurrentProcedureAs<A>(), nullptr);
    // The first Update ended with P2.enter and no P2.update: a procedure entered after the running
    // update gets its own first update one call later.
    pm.Update(0.1f, 0.1f);
    std::vector<std::string> expected{"P1.init",   "P2.init",  "P3.init",  "P1.enter",
                                      "P1.update", "P1.leave", "P2.enter", "P2.update"};
    EXPECT_EQ(g_Trace, expected);
}

TEST_F(ProcedureManagerTest, ChangeAskedBetweenFramesSkipsTheOldProceduresUpdate) {
    // As from an event handler that runs after the procedure update.
    EXPECT_TRUE(pm.ChangeProcedure<B>());
    EXPECT_EQ(pm.CurrentProcedure(), a);
    // The pending change is applied before anything is updated, so P2 is entered and updated
    // within this one call, unlike a change asked from OnUpdate.
    pm.Update(0.1f, 0.1f);
    std::vector<std::string> tail(g_Trace.end() - 3, g_Trace.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"P1.leave", "P2.enter", "P2.update"}));
}

TEST_F(ProcedureManagerTest, LastRequestWinsAndUnknownClassesAreRefused) {
    struct Unregistered : Procedure {};
    fwtest::LogCapture log;
    EXPECT_FALSE(pm.ChangeProcedure<Unregistered>());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not registered"));
    pm.ChangeProcedure<B>();
    pm.ChangeProcedure<C>();
    pm.Update(0, 0);
    EXPECT_EQ(pm.CurrentProcedure(), pm.GetProcedure<C>());
    // The second request replaced the first before any Update, so P2 is skipped outright, not
    // entered and left on the way to P3.
    EXPECT_EQ(std::count(g_Trace.begin(), g_Trace.end(), "P2.enter"), 0);
}

TEST_F(ProcedureManagerTest, ShutdownLeavesWithFlagThenDestroysAll) {
    g_Trace.clear();
    pm.Shutdown();
    // Only the current procedure gets OnLeave, with the flag set; all three get OnDestroy in the
    // order they were registered, entered or not.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"P1.leave(shutdown)", "P1.destroy", "P2.destroy", "P3.destroy"}));
    EXPECT_EQ(pm.CurrentProcedure(), nullptr);
}

TEST_F(ProcedureManagerTest, StateTimeCountsGameTimeFromEnter) {
    pm.Update(0.25f, 1.0f);
    pm.Update(0.25f, 1.0f);
    // Only the first argument is summed: 0.25 + 0.25 = 0.5, where the second would give 2.0.
    EXPECT_FLOAT_EQ(pm.CurrentProcedureTime(), 0.5f);
    pm.ChangeProcedure<B>();
    pm.Update(0.25f, 1.0f);
    // Entering P2 restarts the count before its first update is added, so the result is 0.25 and
    // not 0.75.
    EXPECT_FLOAT_EQ(pm.CurrentProcedureTime(), 0.25f);
}

TEST(ProcedureManagerInit, RefusesDuplicatesAndNulls) {
    fwtest::LogCapture log;
    ProcedureManager pm;
    std::vector<std::unique_ptr<Procedure>> dup;
    dup.push_back(std::make_unique<A>());
    dup.push_back(std::make_unique<A>());
    EXPECT_FALSE(pm.Initialize(std::move(dup)));
    // One duplicate class refuses the whole list; the first A is not kept either.
    EXPECT_EQ(pm.ProcedureCount(), 0);
    std::vector<std::unique_ptr<Procedure>> withNull;
    withNull.push_back(nullptr);
    EXPECT_FALSE(pm.Initialize(std::move(withNull)));
    EXPECT_FALSE(pm.StartProcedure<A>());
}

TEST(ProcedureValues, TypedGetSetHasRemove) {
    ProcedureManager pm;
    fwtest::LogCapture log;
    // Defaults when absent.
    EXPECT_EQ(pm.GetInt("NextSceneId"), 0);
    EXPECT_EQ(pm.GetInt("NextSceneId", 7), 7);
    EXPECT_FALSE(pm.GetString("CurrentSceneName").has_value());
    EXPECT_TRUE(pm.GetBool("Flag", true));

    pm.SetInt("NextSceneId", 3);
    pm.SetString("CurrentSceneName", std::string("Game/Scenes/Splash.json"));
    pm.SetBool("Flag", false);
    EXPECT_EQ(pm.GetInt("NextSceneId", 7), 3);
    EXPECT_EQ(pm.GetString("CurrentSceneName"), "Game/Scenes/Splash.json");
    EXPECT_FALSE(pm.GetBool("Flag", true));

    // A null string is a value: present, but reads as null.
    pm.SetString("CurrentSceneName", std::nullopt);
    EXPECT_TRUE(pm.HasValue("CurrentSceneName"));
    EXPECT_FALSE(pm.GetString("CurrentSceneName").has_value());

    // Read with the wrong type: default and a warning.
    EXPECT_EQ(pm.GetInt("Flag", 9), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Procedure value 'Flag' is not an int."));

    EXPECT_TRUE(pm.RemoveValue("NextSceneId"));
    EXPECT_FALSE(pm.HasValue("NextSceneId"));
    EXPECT_FALSE(pm.RemoveValue("NextSceneId"));
}

}  // namespace
}  // namespace tw::fw
