/*
 * Opens and closes UI forms built from small JSON templates and checks what the UI manager does to
 * them. Opening only queues a request; the next Frame builds or reuses an instance, puts it in its
 * group and calls the form's logic, while closing acts at once. A probe logic writes its callbacks
 * as name:event into one shared list, so the tests can compare the exact order across several
 * forms. Open and close reports travel through the event pool and show up one Frame later.
 */
#include <gtest/gtest.h>

#include "ObjectsTestUtil.h"
#include "engine/Graphic.h"
#include "engine/Render.h"
#include "framework/UIManager.h"

namespace tw::fwotest {
namespace {

using fw::UIFormLogic;
using fw::UIManager;
using fw::UserData;

int IntOf(const UserData& d) { return d.As<int>() ? *d.As<int>() : -1; }

Task CountCo(int* counter) {
    while (true) {
        ++*counter;
        co_await NextFrame();
    }
}

// The close happens while this coroutine itself is running. It is not cut off there: it goes on to
// the next co_await, so progress reaches 1, and is then never resumed.
Task CloseSelfCo(UIManager* ui, int serialId, int* progress) {
    co_await NextFrame();
    ui->CloseUIForm(serialId);
    ++*progress;
    co_await NextFrame();
    ++*progress;  // never reached
}

class ProbeForm : public UIFormLogic {
public:
    // Stays null for an OtherForm made by OpenUIForm, as only the fixture's ProbeForm factory sets
    // it; Note then writes nothing.
    std::vector<std::string>* log = nullptr;
    int inits = 0, opens = 0, updates = 0, ticks = 0;
    int lastData = -1;
    int sequencesAtClose = -1;
    int state = 0;  // per-opening state, reset on open
    void Note(const std::string& what) {
        if (log) log->push_back(CachedObject()->name() + ":" + what);
    }
    void OnInit(const UserData& d) override {
        ++inits;
        Note("init");
        lastData = IntOf(d);
    }
    void OnOpen(const UserData& d) override {
        ++opens;
        state = 0;
        lastData = IntOf(d);
        Note("open");
    }
    void OnClose(bool, const UserData&) override {
        // Counted inside the callback, as a count taken after CloseUIForm returns could not show
        // that the sequences were stopped before OnClose ran. A value of -1 means OnClose has not
        // run.
        sequencesAtClose = static_cast<int>(RunningSequences());
        Note("close");
    }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }
    void OnCover() override { Note("cover"); }
    void OnReveal() override { Note("reveal"); }
    void OnRefocus(const UserData&) override { Note("refocus"); }
    void OnUpdate(float, float) override { ++updates; }
    // The two numbers are the group's depth and the form's place in the group, counted from 0, not
    // sorting orders.
    void OnDepthChanged(int g, int d) override { Note("depth " + std::to_string(g) + "," + std::to_string(d)); }
};

// Adds nothing; it only has to be a different type, so that a test can tell which logic an
// instance was built with.
class OtherForm : public ProbeForm {};

// A form template: root canvas at rootOrder, optionally a nested canvas at nestedOrder.
std::string FormJson(const std::string& name, const std::string& logic, int rootOrder, int nestedOrder = -1) {
    std::string s = "{\n  \"name\": \"" + name + "\",\n";
    if (!logic.empty()) s += "  \"logic\": \"" + logic + "\",\n";
    s += "  \"rect\": {\"anchorMin\": [0, 0], \"anchorMax\": [1, 1], \"size\": [0, 0]},\n";
    s += "  \"components\": [{\"type\": \"Canvas\", \"sortingOrder\": " + std::to_string(rootOrder) + "}]";
    // 0 is a valid nested order, so a negative one means no nested canvas. Panel is inactive, so
    // reading Inner's order shows that canvases below an inactive object are sorted too.
    if (nestedOrder >= 0)
        s += ",\n  \"children\": [{\"name\": \"Panel\", \"active\": false, \"children\": [{\"name\": \"Inner\", "
             "\"components\": "
             "[{\"type\": \"Canvas\", \"overrideSorting\": true, \"sortingOrder\": " +
             std::to_string(nestedOrder) + "}]}]}]";
    return s + "\n}\n";
}

class UIManagerTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        RegisterRenderComponents();
        for (const char* n : {"A", "B", "C", "D"})
            Write(std::string("Game/UI/UIForms/") + n + ".json", FormJson(n, "ProbeForm", 2, 5));
        Write("Game/UI/UIForms/Plain.json", FormJson("Plain", "", 0));
        ui.Init(world.get(), &templates, &events);
        ui.AddUIGroup("Low", 1);
        ui.AddUIGroup("High", 2);
        ui.RegisterLogic("ProbeForm", [this] {
            auto p = std::make_unique<ProbeForm>();
            p->log = &log;
            return p;
        });
        events.Subscribe<fw::OpenUIFormSuccessEventArgs>(
            [this](const fw::EventSender&, const fw::OpenUIFormSuccessEventArgs& e) {
                opened.push_back({e.UIForm->SerialId(), IntOf(e.UserData)});
            });
        events.Subscribe<fw::OpenUIFormFailureEventArgs>(
            [this](const fw::EventSender&, const fw::OpenUIFormFailureEventArgs& e) {
                failures.push_back(e.ErrorMessage);
            });
        events.Subscribe<fw::CloseUIFormCompleteEventArgs>(
            [this](const fw::EventSender&, const fw::CloseUIFormCompleteEventArgs& e) {
                closed.push_back({e.SerialId, IntOf(e.UserData)});
            });
    }
    void ShutdownManagers() override { ui.Shutdown(); }

    // The order matters: events first, so a report raised by this ui.Update arrives in the next
    // Frame; sequences after the forms' update; destroyed objects last, so that they exist until
    // the steps before are done.
    void Frame() {
        events.Update();
        ui.Update(kDt, kDt);
        scheduler.ResumeFrame(kDt, kDt);
        scheduler.ResumeEndOfFrame();
        GameObject::FlushDestroyed();
    }
    int Open(const std::string& name, const std::string& group, bool pause = false, int data = 0) {
        return ui.OpenUIForm("Game/UI/UIForms/" + name + ".json", group, 50, pause, data);
    }
    ProbeForm* Logic(int serialId) {
        fw::UIForm* f = ui.GetUIForm(serialId);
        return f ? dynamic_cast<ProbeForm*>(f->Logic()) : nullptr;
    }
    // The form must be loaded, as the result of GetUIForm is used unchecked; path is looked up
    // from the form's own object.
    int Order(int serialId, const std::string& path = "") {
        GameObject* o = ui.GetUIForm(serialId)->Handle();
        if (!path.empty()) o = o->Find(path);
        return o->GetComponent<Canvas>()->sortingOrder;
    }

    // The lists below are destroyed before ui, yet closing a form writes to log. So forms have to
    // be closed in ShutdownManagers, while the lists still exist.
    UIManager ui;
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> opened, closed;
    std::vector<std::string> failures;
};

TEST_F(UIManagerTest, OpensOnTheNextUpdateAndReusesTheClosedInstance) {
    const int first = Open("A", "Low", false, 7);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(ui.IsLoadingUIForm(first));
    EXPECT_TRUE(ui.IsLoadingUIForm("Game/UI/UIForms/A.json"));
    EXPECT_FALSE(ui.HasUIForm("Game/UI/UIForms/A.json"));
    EXPECT_TRUE(log.empty());

    Frame();
    ProbeForm* a = Logic(first);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(ui.IsLoadingUIForm(first));
    EXPECT_EQ(log, (std::vector<std::string>{"A:init", "A:open", "A:depth 1,0"}));
    EXPECT_EQ(a->lastData, 7);
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(a->CachedObject()->Path(), "World/UI/Low/A");
    EXPECT_EQ(ui.GetUIForm("Game/UI/UIForms/A.json"), &a->UIForm());
    EXPECT_EQ(ui.GetUIGroup("Low")->CurrentUIForm(), &a->UIForm());
    const InstanceId instance = a->CachedObject()->GetInstanceId();
    // A leftover value, so that the check for 0 after reopening shows that OnOpen reset it.
    a->state = 3;
    Frame();
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{first, 7}}));

    // Closing takes effect within the call; only the report waits for the next Frame. The object
    // is switched off and kept, so pointer a stays valid.
    ASSERT_TRUE(ui.CloseUIForm(first, 11));
    EXPECT_FALSE(ui.HasUIForm(first));
    EXPECT_FALSE(a->CachedObject()->activeSelf());
    EXPECT_FALSE(a->Available());
    EXPECT_EQ(ui.GetUIGroup("Low")->FormCount(), 0);
    EXPECT_EQ(ui.ClosedInstanceCount(), 1);
    Frame();
    EXPECT_EQ(closed, (std::vector<std::pair<int, int>>{{first, 11}}));

    // Same asset, other group: the kept instance is moved below High and gets a new serial id, so
    // an id names one opening and not one object.
    const int second = Open("A", "High", false, 8);
    EXPECT_NE(second, first);
    Frame();
    ProbeForm* again = Logic(second);
    ASSERT_EQ(again, a);
    EXPECT_EQ(again->CachedObject()->GetInstanceId(), instance);
    EXPECT_EQ(again->inits, 1);
    EXPECT_EQ(again->opens, 2);
    EXPECT_EQ(again->state, 0);
    EXPECT_EQ(again->lastData, 8);
    EXPECT_EQ(again->UIForm().Group()->Name(), "High");
    EXPECT_EQ(again->CachedObject()->Path(), "World/UI/High/A");
    EXPECT_TRUE(again->CachedObject()->activeSelf());
}

TEST_F(UIManagerTest, SortingOrdersFollowGroupDepthAndDepthInGroup) {
    const int a = Open("A", "Low"), b = Open("B", "Low"), c = Open("C", "Low"), d = Open("D", "High");
    Frame();
    EXPECT_EQ(ui.GetUIGroup("Low")->Root()->GetComponent<Canvas>()->sortingOrder, 10000);
    EXPECT_EQ(ui.GetUIGroup("High")->Root()->GetComponent<Canvas>()->sortingOrder, 20000);
    // The order is group depth * 10000 + place in group * 100 + authored order. For a that is
    // 10000 + 0 + 2, for b 10000 + 100 + 2, and for the nested canvas of c 10000 + 200 + 5 =
    // 10205.
    EXPECT_EQ(Order(a), 10002);
    EXPECT_EQ(Order(b), 10102);
    EXPECT_EQ(Order(c), 10202);                 // third form of group 1, authored at 2
    EXPECT_EQ(Order(c, "Panel/Inner"), 10205);  // nested canvas keeps its offset, inactive or not
    EXPECT_EQ(Order(d), 20002);
    EXPECT_EQ(Logic(c)->OriginalDepth(), 2);
    EXPECT_EQ(Logic(c)->Depth(), 10202);
    EXPECT_TRUE(ui.GetUIForm(c)->Handle()->GetComponent<Canvas>()->overrideSorting);
    EXPECT_EQ(ui.GetUIForm(c)->DepthInUIGroup(), 2);
    std::vector<int> top;
    for (fw::UIForm* f : ui.TopFormsFirst()) top.push_back(f->SerialId());
    EXPECT_EQ(top, (std::vector<int>{d, c, b, a}));

    log.clear();
    ui.CloseUIForm(a);
    EXPECT_EQ(Order(b), 10002);
    EXPECT_EQ(Order(c), 10102);
    EXPECT_EQ(Order(c, "Panel/Inner"), 10105);
    // The forms that stay are told their new places from the top down, so C comes before B; the
    // closed form gets no depth call.
    EXPECT_EQ(log, (std::vector<std::string>{"A:close", "C:depth 1,1", "B:depth 1,0"}));

    log.clear();
    ui.GetUIGroup("High")->SetDepth(0);
    EXPECT_EQ(ui.GetUIGroup("High")->Root()->GetComponent<Canvas>()->sortingOrder, 0);
    EXPECT_EQ(Order(d), 2);
    EXPECT_EQ(log, std::vector<std::string>{"D:depth 0,0"});
    top.clear();
    for (fw::UIForm* f : ui.TopFormsFirst()) top.push_back(f->SerialId());
    EXPECT_EQ(top, (std::vector<int>{c, b, d}));
}

TEST_F(UIManagerTest, CoverPauseRevealAndResumeComeInOrder) {
    const int a = Open("A", "Low");
    Frame();
    const int b = Open("B", "Low");
    Frame();
    log.clear();
    const int c = Open("C", "Low", true);
    Frame();
    // The new form is placed before its neighbours hear of it, and they hear from the top down. B
    // is covered and then paused; A gets only the pause, as B already covered it.
    EXPECT_EQ(log, (std::vector<std::string>{"C:init", "C:open", "C:depth 1,2", "B:cover", "B:pause", "A:pause"}));
    EXPECT_TRUE(ui.GetUIForm(a)->Paused());
    EXPECT_TRUE(ui.GetUIForm(b)->Covered());
    EXPECT_FALSE(ui.GetUIForm(c)->Covered());

    const int aUpdates = Logic(a)->updates, bUpdates = Logic(b)->updates, cUpdates = Logic(c)->updates;
    Frame();
    Frame();
    EXPECT_EQ(Logic(a)->updates, aUpdates);  // paused forms do not update
    EXPECT_EQ(Logic(b)->updates, bUpdates);
    EXPECT_EQ(Logic(c)->updates, cUpdates + 2);

    log.clear();
    ui.CloseUIForm(c);
    // The way back runs in reverse for a form: resume comes before reveal. A resumes but stays
    // covered, as B still lies above it.
    EXPECT_EQ(log, (std::vector<std::string>{"C:close", "B:resume", "B:reveal", "A:resume"}));
    EXPECT_FALSE(ui.GetUIForm(a)->Paused());
    EXPECT_TRUE(ui.GetUIForm(a)->Covered());
    EXPECT_EQ(ui.GetUIGroup("Low")->CurrentUIForm()->SerialId(), b);

    // A non-pausing form above only covers.
    log.clear();
    Open("D", "Low");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"D:init", "D:open", "D:depth 1,2", "B:cover"}));
    // Another group neither covers nor pauses.
    log.clear();
    Open("C", "High", true);
    Frame();
    // No init here: C's closed instance from Low is reused.
    EXPECT_EQ(log, (std::vector<std::string>{"C:open", "C:depth 2,0"}));
}

TEST_F(UIManagerTest, RefocusBringsAFormToTheTop) {
    const int a = Open("A", "Low"), b = Open("B", "Low");
    Frame();
    log.clear();
    ui.RefocusUIForm(ui.GetUIForm(a), 4);
    // A takes place 1 and B falls to 0. Each form gets its depth and then its cover or reveal, and
    // the refocus call comes after the whole group is settled.
    EXPECT_EQ(log, (std::vector<std::string>{"A:depth 1,1", "A:reveal", "B:depth 1,0", "B:cover", "A:refocus"}));
    EXPECT_EQ(ui.GetUIGroup("Low")->CurrentUIForm()->SerialId(), a);
    EXPECT_EQ(Order(a), 10102);
    EXPECT_EQ(Order(b), 10002);
}

TEST_F(UIManagerTest, ClosingStopsTheFormsSequences) {
    const int a = Open("A", "Low");
    Frame();
    ProbeForm* p = Logic(a);
    p->StartSequence(CountCo(&p->ticks));
    Frame();
    Frame();
    const int ticks = p->ticks;
    EXPECT_GE(ticks, 2);
    ui.CloseUIForm(a);
    EXPECT_EQ(p->sequencesAtClose, 0);
    EXPECT_EQ(p->RunningSequences(), 0u);
    Frame();
    EXPECT_EQ(p->ticks, ticks);

    // A sequence may close its own form.
    const int again = Open("A", "Low");
    Frame();
    int progress = 0;
    // p is still the live logic, because reopening A took its kept instance.
    p->StartSequence(CloseSelfCo(&ui, again, &progress));
    // The bound keeps the test from hanging if the form never closes.
    for (int i = 0; i < 5 && ui.HasUIForm(again); ++i) Frame();
    EXPECT_FALSE(ui.HasUIForm(again));
    Frame();
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(UIManagerTest, BadTemplatesAndUnknownLogicsFailTheOpen) {
    Write("Game/UI/UIForms/Stranger.json", FormJson("Stranger", "NoSuchForm", 0));
    // The bad value stands on the third line of the text, which is the 3 in the expected message.
    Write("Game/UI/UIForms/Numbered.json", "{\n  \"name\": \"N\",\n  \"logic\": 5\n}\n");
    Write("Game/UI/UIForms/Broken.json", "{\n  \"name\": \"N\",\n  \"components\": [\n");
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"Missing", "Missing.json"},
        {"Stranger", "UI form logic 'NoSuchForm' named by 'Game/UI/UIForms/Stranger.json' is not registered"},
        {"Numbered", "Game/UI/UIForms/Numbered.json:3: expected a logic class name for 'logic'"},
        {"Broken", "Game/UI/UIForms/Broken.json:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        const int id = Open(c.name, "Low", false, 3);
        ASSERT_GT(id, 0);
        Frame();
        Frame();
        EXPECT_FALSE(ui.HasUIForm(id));
        EXPECT_FALSE(ui.IsLoadingUIForm(id));
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.expected), std::string::npos) << failures[0];
    }
    EXPECT_EQ(ui.ClosedInstanceCount(), 0);
    EXPECT_TRUE(opened.empty());

    LogCapture logs;
    EXPECT_EQ(Open("A", "Nowhere"), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "UI group 'Nowhere' is not exist"));
    EXPECT_TRUE(ui.GetAllLoadingUIFormSerialIds().empty());
}

TEST_F(UIManagerTest, LogicGivenAtOpenOrNoneAtAll) {
    const int plain = ui.OpenUIForm("Game/UI/UIForms/Plain.json", "Low");
    // The type given here wins over the ProbeForm named in the template.
    const int other = ui.OpenUIForm<OtherForm>("Game/UI/UIForms/A.json", "Low");
    Frame();
    ASSERT_TRUE(ui.HasUIForm(plain));
    const UIFormLogic* plainLogic = ui.GetUIForm(plain)->Logic();
    ASSERT_NE(plainLogic, nullptr);
    // typeid compares the exact type; a cast to UIFormLogic would accept a derived logic as well.
    EXPECT_EQ(typeid(*plainLogic), typeid(UIFormLogic));
    EXPECT_NE(dynamic_cast<OtherForm*>(ui.GetUIForm(other)->Logic()), nullptr);
    const InstanceId otherInstance = ui.GetUIForm(other)->Handle()->GetInstanceId();
    ui.CloseUIForm(other);
    // The template's own logic does not take the instance built for another.
    const int own = Open("A", "Low");
    Frame();
    EXPECT_NE(ui.GetUIForm(own)->Handle()->GetInstanceId(), otherInstance);
    EXPECT_NE(dynamic_cast<ProbeForm*>(ui.GetUIForm(own)->Logic()), nullptr);
    // The check before passes for an OtherForm too, since it derives from ProbeForm, so this one
    // is needed to rule it out.
    EXPECT_EQ(dynamic_cast<OtherForm*>(ui.GetUIForm(own)->Logic()), nullptr);
}

TEST_F(UIManagerTest, ClosingALoadingFormCancelsItAndShutdownClosesEverything) {
    const int a = Open("A", "Low");
    EXPECT_TRUE(ui.CloseUIForm(a));
    Open("B", "Low");
    ui.CloseAllLoadingUIForms();
    Frame();
    Frame();
    EXPECT_TRUE(ui.GetAllLoadedUIForms().empty());
    EXPECT_TRUE(log.empty());
    LogCapture logs;
    EXPECT_FALSE(ui.CloseUIForm(a));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Can not find UI form"));

    Open("C", "Low");
    Open("D", "High");
    Frame();
    Frame();
    log.clear();
    closed.clear();
    // TearDown calls Shutdown again through ShutdownManagers, so a second call has to do no harm.
    ui.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"C:close", "D:close"}));
    events.Update();
    // Unlike CloseUIForm, closing by Shutdown calls OnClose but raises no report.
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(world->Find("UI"), nullptr);
}

}  // namespace
}  // namespace tw::fwotest
