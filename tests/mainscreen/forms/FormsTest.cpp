// Form framework: opening by id, single instance, depth stacking, fades, resource bars, toasts,
// animated dialogs. Runs the real game headless with a few test templates added to its assets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/Pair.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "framework/EventPool.h"
#include "framework/Events.h"
#include "framework/ProcedureManager.h"
#include "framework/Services.h"
#include "framework/UIManager.h"
#include "mainscreen/AnimateCloseFormBase.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/ResourceBarBase.h"
#include "mainscreen/TipMessageForm.h"
#include "mainscreen/UGuiForm.h"
#include "mainscreen/UGuiGroupHelper.h"
#include "mainscreen/UIExtension.h"
#include "core/GameEntry.h"
#include "startup/ProcedureMain.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace tw::game {
namespace {

// Opens with its authored tweens, as every dialog does from its own open hook.
class TestAnimateForm : public AnimateCloseFormBase {
public:
    // The base hook runs first, then the opening tweens start. A form using this logic therefore
    // plays "BG_In" on each open without the test having to ask for it.
    void OnOpen(const fw::UserData& d) override {
        AnimateCloseFormBase::OnOpen(d);
        AnimateOpen();
    }
};

// A canvas at order 0 with no children, so tests can use it as a filler that takes up one place in
// a group, or as a bare form for fades and button listeners.
const char* kPlain = R"({"name": "TestPlain", "logic": "TestUGuiForm",
  "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 0}]})";

// Root authored at 2, a nested canvas at 5, an inactive one at 7.
const char* kDepth = R"({"name": "TestDepth", "logic": "TestUGuiForm",
  "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 2}],
  "children": [
    {"name": "Nested", "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 5}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 7}]}]})";

// "fields" binds each text member of the logic to the child of the given name. The bar tests read
// CoinText, DiamondText and LevelText through these bindings.
const char* kBar = R"({"name": "TestBar", "logic": "TestResourceBar",
  "fields": {"CoinText": "Coin", "DiamondText": "Diamond", "LevelText": "Level"},
  "children": [
    {"name": "Coin", "components": [{"type": "Text", "text": ""}]},
    {"name": "Diamond", "components": [{"type": "Text", "text": ""}]},
    {"name": "Level", "components": [{"type": "Text", "text": ""}]}]})";

// "BG_Out" waits for "Frame_Out", so closing takes 0.2 + 0.2 = 0.4 s. "Frame_Out" sits on a child
// and the two BG tweens on the root, which is why the dialog test looks them up in different ways.
const char* kAnimate = R"({"name": "TestAnimate", "logic": "TestAnimate",
  "components": [
    {"type": "Tween", "id": "BG_In", "kind": "scale", "from": [0.5, 0.5], "to": [1, 1], "duration": 0.2},
    {"type": "Tween", "id": "BG_Out", "kind": "scale", "to": [0.1, 0.1], "duration": 0.2, "playAfter": "Frame_Out"}],
  "children": [
    {"name": "Frame", "components": [
      {"type": "Tween", "id": "Frame_Out", "kind": "scale", "to": [0.5, 0.5], "duration": 0.2}]}]})";

// Authoring errors: a toast without "Tips_Out", a dialog without its close tweens.
const char* kToastNoOut = R"({"name": "TestToastNoOut", "logic": "TipMessageForm",
  "children": [{"name": "Panel", "components": [
    {"type": "Tween", "id": "Tips_In", "kind": "scale", "from": [0.5, 0.5], "to": [1, 1], "duration": 0.2}]}]})";

// The dialog can open, since "BG_In" is there, but AnimateClose finds neither of the two tweens it
// needs.
const char* kAnimateNoOut = R"({"name": "TestAnimateNoOut", "logic": "TestAnimate",
  "components": [{"type": "Tween", "id": "BG_In", "kind": "scale", "to": [1, 1], "duration": 0.2}]})";

// The shipped assets plus the test templates, made before the game that searches them.
struct FormAssets {
    // The templates are written first and `edit` runs last, so an edit sees the finished copy and
    // can change both shipped files and templates.
    explicit FormAssets(const std::function<void(const tw::test::CopiedAssets&)>& edit) {
        for (auto [name, text] : {std::pair{"TestPlain", kPlain},
                                  {"TestDepth", kDepth},
                                  {"TestBar", kBar},
                                  {"TestAnimate", kAnimate},
                                  {"TestToastNoOut", kToastNoOut},
                                  {"TestAnimateNoOut", kAnimateNoOut}})
            copy.Write(std::string("Game/UI/UIForms/") + name + ".json", text);
        if (edit) edit(copy);
    }
    // As a member of the first base of Game, the copy is built before GameRun and destroyed after
    // it, so the files exist for as long as the game may read them.
    tw::test::CopiedAssets copy;
};

// One booted game, main screen open, test templates and logics registered.
class Game : private FormAssets, public tw::test::GameRun {
public:
    // FormAssets must stay ahead of GameRun in the base list: bases are built in that order, and
    // GameRun's options already need copy.Roots() with all templates in place.
    explicit Game(const std::function<void(const tw::test::CopiedAssets&)>& editAssets = {})
        : FormAssets(editAssets), GameRun(tw::test::RunOptions().Assets(copy.Roots())) {
        // When the main screen doesn't appear within the limit, nothing below is registered.
        // Callers have to check `booted` before they open a test form.
        booted = UntilMainScreen(90) != nullptr;
        if (!booted) return;
        // These names must equal the "logic" values in the templates and be registered before the
        // first Open of a template that uses them.
        ui().RegisterLogic<UGuiForm>("TestUGuiForm");
        ui().RegisterLogic<ResourceBarBase>("TestResourceBar");
        ui().RegisterLogic<TestAnimateForm>("TestAnimate");
        // The handler captures `this`, so the token is kept for the destructor to end the
        // subscription before `sounds` goes away.
        m_SoundToken = GameEntry::Event->Subscribe<fw::PlaySoundSuccessEventArgs>(
            [this](const fw::EventSender&, const fw::PlaySoundSuccessEventArgs& e) {
                sounds.push_back(e.SoundAssetName);
            });
    }
    ~Game() {
        // This body runs before the GameRun base is torn down, so the event component is normally
        // still there to unsubscribe from; the check covers a run that has none.
        if (GameEntry::Event) GameEntry::Event->Unsubscribe(fw::PlaySoundSuccessEventArgs::EventId(), m_SoundToken);
    }
    fw::UIManager& ui() { return *services().UI; }
    // Opens by asset path and so bypasses the UIForm table and its single-instance flag, which
    // lets a test stack several copies of one template. The frame run here gets the form built, so
    // Logic can be called with the returned serial right away.
    int Open(const std::string& name, const std::string& group) {
        int id = ui().OpenUIForm("Game/UI/UIForms/" + name + ".json", group, 50, false);
        Run(1);
        return id;
    }
    // Returns nullptr both when the serial has no open form and when its logic is of another type,
    // so callers assert on the result before using it.
    template <class T>
    T* Logic(int serial) {
        fw::UIForm* f = ui().GetUIForm(serial);
        return f ? dynamic_cast<T*>(f->Logic()) : nullptr;
    }
    int SoundCount(const std::string& name) const {
        int n = 0;
        // Matches a part of the asset name: each entry containing `name` adds 1. The list grows
        // until a test clears it.
        for (auto& s : sounds) n += s.find(name) != std::string::npos;
        return n;
    }

    bool booted = false;
    std::vector<std::string> sounds;

private:
    fw::EventToken m_SoundToken{};
};

using tw::test::LogCapture;

// One game serves all tests of a suite, because booting is the slow part to repeat. Fixtures
// derived from this one are suites of their own, so each of them boots a new game after the
// previous suite has deleted its own. Stored coins, diamonds and recorded sounds carry over
// between tests; a test that depends on them sets, reads or clears them first.
class FormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Game = new Game(); }
    static void TearDownTestSuite() {
        delete s_Game;
        s_Game = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_Game->booted);
        // Fades follow scaled time, so a scale of 0 left over from another test would make them
        // hang.
        s_Game->engine().clock().SetTimeScale(1);
    }
    void TearDown() override {
        s_Game->engine().clock().SetTimeScale(1);
        // Leave only the main form open for the next test.
        for (fw::UIForm* f : s_Game->ui().GetAllLoadedUIForms())
            if (f->UIFormAssetName() != "Game/UI/UIForms/GameForm.json") s_Game->ui().CloseUIForm(f);
        // Forms that were requested but not yet built are not in the loaded list above, and would
        // otherwise appear during the next test. The frame after this lets the closing finish.
        s_Game->ui().CloseAllLoadingUIForms();
        s_Game->Run(1);
    }
    static Game& game() { return *s_Game; }
    static inline Game* s_Game = nullptr;
};

// ---- opening by id ----

TEST_F(FormsTest, MainProcedureOpensTheGameFormThroughItsRow) {
    // The form is found with no group given and in "Main", but not in another group; a group that
    // doesn't exist gives false or nullptr rather than failing.
    fw::UIManager& ui = game().ui();
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::GameForm));
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::GameForm, "Main"));
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::GameForm, "Popup"));
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::GameForm, "NoSuchGroup"));
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::GameForm, "NoSuchGroup"), nullptr);
    auto* form = dynamic_cast<GameForm*>(UIExtension::GetUIForm(ui, UIFormId::GameForm));
    ASSERT_NE(form, nullptr);
    auto* main = game().services().Procedure->CurrentProcedureAs<ProcedureMain>();
    ASSERT_NE(main, nullptr);
    // The procedure must hold the same instance that the UI manager finds by id, not a second one.
    EXPECT_EQ(main->GameForm(), form);
    // A second request for the open single-instance main form is dropped.
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::GameForm).has_value());
}

TEST_F(FormsTest, AnIdWithoutARowIsRefusedEverywhere) {
    fw::UIManager& ui = game().ui();
    // Capture starts before the first refused open, so the exact count also proves that the
    // warning is logged once and not repeated.
    LogCapture log;
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, 99).has_value());
    EXPECT_EQ(log.CountExact(LogLevel::Warning, "Can not load UI form '99' from data table."), 1);
    EXPECT_FALSE(UIExtension::HasUIForm(ui, 99));
    EXPECT_EQ(UIExtension::GetUIForm(ui, 99), nullptr);
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::Undefined).has_value());
}

// The expected results are given for two separate moments, because a second request can meet the
// first form while it is still loading or when it is already open.
struct InstanceCase {
    const char* name;
    bool allowMultiInstance;
    bool secondWhileLoading;  // a second open before the first has been built
    bool secondWhileOpen;
};

// Not derived from FormsTest: the table has to be edited before the game boots, so each case
// builds its own game.
class SingleInstanceTest : public ::testing::TestWithParam<InstanceCase> {};

TEST_P(SingleInstanceTest, SecondToastFollowsTheRowFlag) {
    const InstanceCase& c = GetParam();
    Game g([&](const tw::test::CopiedAssets& assets) {
        // The shipped row already has the flag off, so the single-instance case runs on the
        // untouched table.
        if (!c.allowMultiInstance) return;
        const std::string table = "Game/DataTables/UIForm.txt";
        std::string text = assets.Read(table);
        // The search text has to match the table byte for byte, tabs included. Only the first
        // False of the row becomes True; the second is left as it was.
        const std::string row = "\t3\t\tTipMessageForm\tTips\tFalse\tFalse";
        auto at = text.find(row);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, row.size(), "\t3\t\tTipMessageForm\tTips\tTrue\tFalse");
        assets.Write(table, text);
    });
    ASSERT_TRUE(g.booted);
    fw::UIManager& ui = g.ui();
    // No frame runs between this request and the next, so the second one meets a form that is
    // still loading.
    auto first = UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, std::string("Tips_NoEmpty"));
    ASSERT_TRUE(first.has_value());
    auto loading = UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, std::string("Tips_NoEmpty"));
    EXPECT_EQ(loading.has_value(), c.secondWhileLoading);
    g.Run(1);
    // Other user data than before, an int instead of a term: the limit goes by the form and not by
    // what it is asked to show.
    auto open = UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, 5);
    EXPECT_EQ(open.has_value(), c.secondWhileOpen);
    g.Run(1);
    // The flags count as 0 or 1, so the single case expects 1 + 0 + 0 = 1 form and the multi case
    // 1 + 1 + 1 = 3.
    const int expected = 1 + c.secondWhileLoading + c.secondWhileOpen;
    EXPECT_EQ(static_cast<int>(ui.GetUIForms("Game/UI/UIForms/TipMessageForm.json").size()), expected);
    EXPECT_EQ(ui.GetUIGroup("Tips")->FormCount(), expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, SingleInstanceTest,
                         ::testing::Values(InstanceCase{"Single", false, false, false},
                                           InstanceCase{"Multi", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- depth ----

struct DepthCase {
    // Each form below lifts the tested one by 100. With one below, the root is at 10000 + 100 + 2
    // = 10102, and the nested canvas keeps its authored distance of 3, giving 10105.
    int formsBelow;
    int root, nested, hidden;
};

class FormDepthTest : public FormsTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(FormDepthTest, NestedCanvasesKeepTheirOffsetAboveTheRoot) {
    const DepthCase& c = GetParam();
    for (int i = 0; i < c.formsBelow; ++i) game().Open("TestPlain", "Popup");
    int id = game().Open("TestDepth", "Popup");
    auto* form = game().Logic<UGuiForm>(id);
    ASSERT_NE(form, nullptr);
    // The authored order stays available after the form has been moved; only Depth follows the
    // stack.
    EXPECT_EQ(form->OriginalDepth(), 2);
    EXPECT_EQ(form->Depth(), c.root);
    GameObject* root = form->CachedObject();
    EXPECT_EQ(root->Find("Nested")->GetComponent<Canvas>()->sortingOrder, c.nested);
    // The inactive canvas has to be moved too, or it would show up at its authored 7, below its
    // own root, once it is activated.
    EXPECT_EQ(root->Find("Hidden")->GetComponent<Canvas>()->sortingOrder, c.hidden);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormDepthTest,
                         ::testing::Values(DepthCase{0, 10002, 10005, 10007}, DepthCase{1, 10102, 10105, 10107},
                                           DepthCase{2, 10202, 10205, 10207}));

// With the bottom form gone, the top one drops from third to second place, so its root and its
// nested canvas both move down by 100.
TEST_F(FormsTest, ClosingAFormBelowMovesTheOnesAboveDown) {
    int bottom = game().Open("TestPlain", "Popup");
    game().Open("TestPlain", "Popup");
    int id = game().Open("TestDepth", "Popup");
    auto* form = game().Logic<UGuiForm>(id);
    ASSERT_EQ(form->Depth(), 10202);
    game().ui().CloseUIForm(bottom);
    game().Run(1);
    EXPECT_EQ(form->Depth(), 10102);
    EXPECT_EQ(form->CachedObject()->Find("Nested")->GetComponent<Canvas>()->sortingOrder, 10105);
}

TEST_F(FormsTest, GroupHelpersSortEveryGroupAboveTheLowerOnes) {
    for (fw::UIGroup* g : game().ui().GetAllUIGroups()) {
        auto* helper = g->Root()->GetComponent<UGuiGroupHelper>();
        ASSERT_NE(helper, nullptr) << g->Name();
        EXPECT_EQ(helper->GetDepth(), g->Depth());
        EXPECT_EQ(helper->GroupCanvas()->sortingOrder, g->Depth() * UGuiGroupHelper::DepthFactor) << g->Name();
    }
    auto* tips = game().ui().GetUIGroup("Tips")->Root()->GetComponent<UGuiGroupHelper>();
    // Shows the factor in numbers: depth 5 gives 5 * 10000 = 50000. The depth is set back at the
    // end because later tests share this game.
    tips->SetDepth(5);
    EXPECT_EQ(tips->GroupCanvas()->sortingOrder, 50000);
    EXPECT_TRUE(tips->GroupCanvas()->overrideSorting);
    tips->SetDepth(3);
}

// ---- fades ----

struct FadeCase {
    // Alpha starts at 0 and fades towards 1. After `frames` frames it must lie between minAlpha
    // and maxAlpha; `doneAtOnce` means that the fade ended inside Start.
    const char* name;
    float duration;
    float timeScale;
    int frames;
    float minAlpha, maxAlpha;
    bool doneAtOnce;
};

class FadeTest : public FormsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, FadeToAlphaFollowsScaledTime) {
    const FadeCase& c = GetParam();
    GameObject* obj = game().engine().world().CreateChild("FadeProbe");
    auto* group = obj->AddComponent<CanvasGroup>();
    group->alpha = 0;
    game().engine().clock().SetTimeScale(c.timeScale);
    SequenceId id = Scheduler::Current()->Start(UIExtension::FadeToAlpha(group, 1, c.duration));
    // Start returns 0 for a sequence that has nothing left to run, which is the case for a fade of
    // zero duration.
    EXPECT_EQ(id == 0, c.doneAtOnce);
    game().Run(c.frames);
    EXPECT_GE(group->alpha, c.minAlpha);
    EXPECT_LE(group->alpha, c.maxAlpha);
    // The half-way and paused cases are still running here and are stopped before their object is
    // destroyed.
    Scheduler::Current()->Stop(id);
    GameObject::Destroy(obj);
}

// A frame is a thirtieth of a second. Four frames are 0.13 s of 0.3 s, an alpha of about 0.44, and
// the wide range allows for a frame more or less; twelve frames are 0.4 s, past the end. At scale
// 0 no time passes, so alpha stays at 0 even after 30 frames.
INSTANTIATE_TEST_SUITE_P(Forms, FadeTest,
                         ::testing::Values(FadeCase{"ZeroDurationAtOnce", 0, 1, 0, 1, 1, true},
                                           FadeCase{"HalfWay", 0.3f, 1, 4, 0.3f, 0.7f, false},
                                           FadeCase{"Finished", 0.3f, 1, 12, 1, 1, false},
                                           FadeCase{"StallsWhilePaused", 0.3f, 0, 30, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormsTest, FadeEndsQuietlyWhenItsObjectGoes) {
    GameObject* obj = game().engine().world().CreateChild("FadeProbe");
    auto* group = obj->AddComponent<CanvasGroup>();
    SequenceId id = Scheduler::Current()->Start(UIExtension::FadeToAlpha(group, 0, 1.0f));
    ASSERT_NE(id, 0u);
    GameObject::Destroy(obj);
    // Three frames are only 0.1 s of the 1 s fade, so if it has stopped by now, the lost object
    // ended it and not the elapsed time.
    game().Run(3);
    EXPECT_FALSE(Scheduler::Current()->IsRunning(id));
}

TEST_F(FormsTest, OpenFadesInAndFadingCloseFadesOutThenCloses) {
    int id = game().ui().OpenUIForm("Game/UI/UIForms/TestPlain.json", "Popup", 50, false);
    game().Run(1);
    auto* form = game().Logic<UGuiForm>(id);
    ASSERT_NE(form, nullptr);
    EXPECT_LT(form->RootCanvasGroup()->alpha, 0.5f);
    game().Run(12);
    EXPECT_FLOAT_EQ(form->RootCanvasGroup()->alpha, 1.0f);

    form->Close(false);
    // Part of the way through the fade the form still counts as open; it is closed only when the
    // fade has ended.
    game().Run(4);
    EXPECT_TRUE(game().ui().HasUIForm(id));
    EXPECT_LT(form->RootCanvasGroup()->alpha, 1.0f);
    game().Run(10);
    EXPECT_FALSE(game().ui().HasUIForm(id));
}

TEST_F(FormsTest, FadingCloseWaitsWhileTheGameIsPausedAndImmediateCloseDoesNot) {
    int a = game().Open("TestPlain", "Popup");
    int b = game().Open("TestPlain", "Popup");
    game().Run(12);
    game().engine().clock().SetTimeScale(0);
    game().Logic<UGuiForm>(a)->Close(false);
    // Close without an argument skips the fade, so it doesn't depend on game time and works while
    // paused.
    game().Logic<UGuiForm>(b)->Close();
    game().Run(30);
    EXPECT_TRUE(game().ui().HasUIForm(a));
    EXPECT_FALSE(game().ui().HasUIForm(b));
    // The waiting fade goes on from where it stood, with no second call to Close.
    game().engine().clock().SetTimeScale(1);
    game().Run(12);
    EXPECT_FALSE(game().ui().HasUIForm(a));
}

// ---- resource bar ----

struct FlagCase {
    // The flag is compared as a whole and not as bits: 1 redraws coins, 2 redraws diamonds, and 3
    // redraws neither.
    int resFlag;
    bool coinRedrawn, diamondRedrawn;
};

class ResourceFlagTest : public FormsTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ResourceFlagTest, OnlyTheNamedTextRedrawsWithTheStoredTotal) {
    const FlagCase& c = GetParam();
    PersistentDataComponent& data = *GameEntry::PersistentData;
    data.SetCoinCount(BigInteger(std::int64_t{1234567}));
    data.SetDiamondCount(42);
    int id = game().Open("TestBar", "Popup");
    auto* bar = game().Logic<ResourceBarBase>(id);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->CoinText, nullptr);
    const std::string coins = data.GetCoinCount().CustomString();
    EXPECT_EQ(bar->CoinText->text(), coins);
    EXPECT_EQ(bar->DiamondText->text(), "42");
    game().Run(1);  // the sets' own events are delivered

    // The marker "x" shows whether a text was written again. It has to be set after the frame
    // above, or the events of the two setters would overwrite it.
    bar->CoinText->SetText("x");
    bar->DiamondText->SetText("x");
    auto e = GameEntry::Event->Acquire<ResourceChangedEvent>();
    e->ResFlag = c.resFlag;
    e->CoinCount = BigInteger(std::int64_t{999});  // the event's amounts are never shown
    e->DiamondCount = 7;
    GameEntry::Event->Fire(nullptr, std::move(e));
    game().Run(1);
    EXPECT_EQ(bar->CoinText->text(), c.coinRedrawn ? coins : "x");
    EXPECT_EQ(bar->DiamondText->text(), c.diamondRedrawn ? "42" : "x");
}

INSTANTIATE_TEST_SUITE_P(Forms, ResourceFlagTest,
                         ::testing::Values(FlagCase{0, false, false}, FlagCase{1, true, false},
                                           FlagCase{2, false, true}, FlagCase{3, false, false}));

TEST_F(FormsTest, ClosedBarNoLongerListens) {
    int id = game().Open("TestBar", "Popup");
    auto* bar = game().Logic<ResourceBarBase>(id);
    ASSERT_NE(bar, nullptr);
    game().ui().CloseUIForm(id);
    // The marker is set after the close, so any later change could only come from a listener that
    // was left behind. The new coin total fires the event such a listener would react to.
    bar->CoinText->SetText("x");
    GameEntry::PersistentData->SetCoinCount(BigInteger(std::int64_t{5}));
    game().Run(2);
    EXPECT_EQ(bar->CoinText->text(), "x");
}

TEST_F(FormsTest, LevelTextShowsLevelHyphenSublevel) {
    int id = game().Open("TestBar", "Popup");
    auto* bar = game().Logic<ResourceBarBase>(id);
    ASSERT_NE(bar, nullptr);
    const auto* table = DataTableExtension::GetTable<DRChapter>();
    ASSERT_NE(table, nullptr);
    const Pair<int, int> stored = GameEntry::PersistentData->GetCurrentLevel();
    EXPECT_EQ(bar->LevelText->text(), std::to_string(stored.First) + "-" + std::to_string(stored.Second));

    // The row id holds both numbers: 1203 / 100 = 12 and 1203 % 100 = 3, shown as "12-3".
    const DRChapter* row1203 = table->GetDataRow(1203);
    ASSERT_NE(row1203, nullptr);
    bar->UpdateLevelText(row1203);
    EXPECT_EQ(bar->LevelText->text(), "12-3");

    // Id 100 is not in the shipped table: parse one from the 1203 line.
    std::string text = tw::test::ReadFile(tw::test::kShippedAssets + "/Game/DataTables/Chapter.txt");
    auto at = text.find("\t1203\t");
    ASSERT_NE(at, std::string::npos);
    auto end = text.find('\n', at);
    // Skipping 5 characters passes the tab and the four digits of 1203, so the rest begins with
    // the tab after the id. The new line is the same row with id 100, which must read "1-0": a
    // sublevel of 0 is shown, not dropped.
    const std::string line = "\t100" + text.substr(at + 5, end - at - 5);
    DRChapter row100;
    std::string error;
    ASSERT_TRUE(row100.ParseDataRow(line, error)) << error;
    ASSERT_EQ(row100.Id(), 100);
    bar->UpdateLevelText(&row100);
    EXPECT_EQ(bar->LevelText->text(), "1-0");
}

// ---- toast ----

struct ToastCase {
    const char* name;
    // The type held here decides what the toast shows: a string is a term, a pair is a number and
    // a term, and an int is a diamond amount.
    fw::UserData data;
    bool tipShown, resourceShown, diamondShown;
    std::string term, intParam, resourceText;
};

class ToastTest : public FormsTest, public ::testing::WithParamInterface<ToastCase> {};

TEST_P(ToastTest, UserDataKindPicksTheTexts) {
    const ToastCase& c = GetParam();
    auto id = UIExtension::OpenUIForm(game().ui(), UIFormId::TipMessageForm, c.data);
    ASSERT_TRUE(id.has_value());
    game().Run(1);
    auto* toast = dynamic_cast<TipMessageForm*>(UIExtension::GetUIForm(game().ui(), UIFormId::TipMessageForm, "Tips"));
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->TextTip, nullptr);
    ASSERT_NE(toast->TextResource, nullptr);
    ASSERT_NE(toast->ImgDiamond, nullptr);
    EXPECT_EQ(toast->TextTip->gameObject()->activeInHierarchy(), c.tipShown);
    EXPECT_EQ(toast->TextResource->gameObject()->activeInHierarchy(), c.resourceShown);
    EXPECT_EQ(toast->ImgDiamond->gameObject()->activeInHierarchy(), c.diamondShown);
    if (c.tipShown) {
        EXPECT_EQ(toast->TextTip->term(), c.term);
    }
    // An empty intParam means the case passes no number, so the "Int" parameter is not looked at.
    if (!c.intParam.empty()) {
        auto it = toast->TextTip->parameters().find("Int");
        ASSERT_NE(it, toast->TextTip->parameters().end());
        EXPECT_EQ(it->second, c.intParam);
    }
    if (c.resourceShown) {
        EXPECT_EQ(toast->TextResource->text(), c.resourceText);
    }
}

// "TermLiteral" passes a plain character literal where "Term" passes a std::string; both must end
// up as a term.
INSTANTIATE_TEST_SUITE_P(Forms, ToastTest,
                         ::testing::Values(ToastCase{"Term", fw::UserData(std::string("Tips_NoEmpty")), true, false,
                                                     false, "Tips_NoEmpty", "", ""},
                                           ToastCase{"TermLiteral", fw::UserData("Tips_NotEnoughDiamonds"), true, false,
                                                     false, "Tips_NotEnoughDiamonds", "", ""},
                                           ToastCase{"PairOfLevelAndTerm",
                                                     fw::UserData(Pair<int, std::string>(7, "Tips_CannonBuy")), true,
                                                     false, false, "Tips_CannonBuy", "7", ""},
                                           ToastCase{"Diamonds", fw::UserData(25), false, true, true, "", "", "+25"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormsTest, ToastClosesItselfAndOpensAgainFromTheStart) {
    fw::UIManager& ui = game().ui();
    // Opened with an amount first, so the diamond is visible and the second opening has something
    // to hide.
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, 3).has_value());
    game().Run(1);
    auto* toast = dynamic_cast<TipMessageForm*>(UIExtension::GetUIForm(ui, UIFormId::TipMessageForm));
    ASSERT_NE(toast, nullptr);
    GameObject* panel = toast->CachedObject()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::TipMessageForm));
    game().Run(90);  // in, hold, out: about 1.9 s
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::TipMessageForm));

    // The same instance comes back with its tweens rewound: a term now, no diamond, full alpha.
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, std::string("Tips_NoEmpty")).has_value());
    game().Run(1);
    auto* again = dynamic_cast<TipMessageForm*>(UIExtension::GetUIForm(ui, UIFormId::TipMessageForm));
    // Getting the same pointer back proves that the closed instance is reused, so whatever the
    // first showing left behind would be visible in the second.
    ASSERT_EQ(again, toast);
    EXPECT_FALSE(toast->ImgDiamond->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

// ---- animated dialogs, sounds ----

TEST_F(FormsTest, AnimatedDialogPlaysSoundsAndClosesWhenBgOutEnds) {
    // The game is shared, so sounds of earlier tests are dropped before the exact counts below.
    game().sounds.clear();
    int id = game().Open("TestAnimate", "Popup");
    auto* form = game().Logic<AnimateCloseFormBase>(id);
    ASSERT_NE(form, nullptr);
    // With the frame inside Open this makes about 0.3 s, enough for the 0.2 s of "BG_In".
    game().Run(8);
    EXPECT_EQ(game().SoundCount("FormOpen"), 1);
    EXPECT_TRUE(TweenComponent::Find(form->CachedObject(), "BG_In")->IsComplete());

    form->AnimateClose();
    // Four frames are 0.13 s, less than the 0.2 s of "Frame_Out". The 12 that follow bring the
    // total to 0.53 s, past the 0.4 s of both tweens.
    game().Run(4);
    EXPECT_TRUE(game().ui().HasUIForm(id));  // Frame_Out still running
    EXPECT_EQ(game().SoundCount("FormClose"), 1);
    game().Run(12);  // Frame_Out then BG_Out
    EXPECT_FALSE(game().ui().HasUIForm(id));
    // Closed forms start again from their authored first frame.
    EXPECT_TRUE(TweenComponent::Find(form->CachedObject(), "BG_Out")->IsRewound());
    EXPECT_TRUE(TweenComponent::FindInChildren(form->CachedObject(), "Frame_Out")->IsRewound());
}

TEST_F(FormsTest, MissingCloseTweensCloseAtOnceWithAnError) {
    LogCapture log;
    int toast = game().Open("TestToastNoOut", "Tips");
    game().Run(1);
    EXPECT_FALSE(game().ui().HasUIForm(toast));  // a stuck toast would block every later one
    EXPECT_EQ(log.CountExact(LogLevel::Error, "Form 'TestToastNoOut' has no \"Tips_Out\" tween."), 1);

    int dialog = game().Open("TestAnimateNoOut", "Popup");
    auto* form = game().Logic<AnimateCloseFormBase>(dialog);
    ASSERT_NE(form, nullptr);
    // With both tweens missing, the close still goes through and logs one error that names the
    // two, not one for each.
    form->AnimateClose();
    game().Run(1);
    EXPECT_FALSE(game().ui().HasUIForm(dialog));
    EXPECT_EQ(log.CountExact(LogLevel::Error,
                             "Form 'TestAnimateNoOut' needs a \"Frame_Out\" tween and a \"BG_Out\" tween on its root."),
              1);
}

TEST_F(FormsTest, ButtonListenerPlaysTheTapAndActs) {
    int id = game().Open("TestPlain", "Popup");
    auto* form = game().Logic<UGuiForm>(id);
    ASSERT_NE(form, nullptr);
    auto* button = form->CachedObject()->CreateChild("Button")->AddComponent<Button>();
    game().sounds.clear();
    int acted = 0;
    // A non-zero result means the listener was added; a null button is refused with 0, as the last
    // check shows.
    ASSERT_NE(form->AddButtonListener(button, [&] { ++acted; }), 0);
    // The action runs inside Invoke, so it is checked at once. The tap sound is counted through
    // its success event, which needs the frames run below.
    button->onClick.Invoke();
    EXPECT_EQ(acted, 1);
    game().Run(2);
    EXPECT_EQ(game().SoundCount("ButtonTap"), 1);
    EXPECT_EQ(form->AddButtonListener(nullptr, [] {}), 0);
}

}  // namespace
}  // namespace tw::game
