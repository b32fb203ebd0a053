/*
 * Runs the life of UI forms from request to reuse. OpenUIForm only queues a request; Update sorts
 * the queue by priority and passes each request still wanted to Load, which takes a matching
 * closed instance or builds a new one, runs the opening hooks and puts the form on top of its
 * group. Closing takes effect at once and parks the instance in m_Closed. Opening, closing,
 * refocusing and changing a group's depth end in Refresh, which brings sorting orders and covered
 * and paused flags in line with the group's list. Hooks may call back into the manager, so the
 * code looks a form up again after a hook before going on with it.
 */
#include "framework/UIManager.h"

#include <algorithm>
#include <climits>

#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Scratch.h"
#include "engine/StableSort.h"
#include "engine/Template.h"

namespace tw::fw {

namespace {

// Adds ".json" when the last path component has no dot. "UI.v2/Game" has its dot at 2 and its
// slash at 5, so the dot belongs to a folder and the result is "UI.v2/Game.json"; "UI/Game.json"
// is returned as it is.
std::string TemplateFileName(const std::string& asset) {
    auto slash = asset.find_last_of('/');
    auto dot = asset.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return asset + ".json";
    return asset;
}

// The logic a form template names at its root ("logic": "GameForm"); "" when it names none.
bool TemplateLogicName(const std::string& asset, std::string& out, std::string* error) {
    // Cleared first, so a template without "logic" returns true with an empty name, which Build
    // takes as a request for the plain base logic.
    out.clear();
    const std::string file = TemplateFileName(asset);
    std::string text;
    if (!Assets::ReadText(file, text, error)) return false;
    Json root;
    if (!ParseJson(text, file, root, error)) return false;
    if (!root.is_object()) {
        if (error) *error = file + ":1: the template is not a JSON object";
        return false;
    }
    auto it = root.find("logic");
    if (it == root.end()) return true;
    if (!it->is_string() || it->get<std::string>().empty()) {
        if (error) {
            // A line of 0 or less means the position was not found, and the message then shows "?"
            // in its place.
            int line = LocateJsonPointer(text, "/logic").first;
            *error = file + ":" + (line > 0 ? std::to_string(line) : std::string("?")) +
                     ": expected a logic class name for 'logic'";
        }
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Puts the anchors on opposite corners of the parent with no size or position offset, so a group
// object fills the UI root.
void Stretch(GameObject& obj) {
    RectTransform& r = obj.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

}  // namespace

// ---- UIForm ----

UIForm::~UIForm() {
    // Shutdown clears m_Manager on the forms in m_Closed, so freeing the object tree afterwards
    // does not call back into the manager.
    if (m_Manager) m_Manager->OnFormDestroyed(this);
}

// ---- UIFormLogic ----

void UIFormLogic::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warning(Format("UI form '{0}' is not available.", m_Form ? m_Form->SerialId() : 0));
        return;
    }
    // An unchanged state returns early, so an override of InternalSetVisible runs here only on a
    // real change.
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

// Load and InternalClose also call this directly, so an override sees the showing and hiding that
// come with opening and closing, not just SetVisible.
void UIFormLogic::InternalSetVisible(bool visible) {
    if (gameObject()) gameObject()->SetActive(visible);
}

tw::Canvas* UIFormLogic::CachedCanvas() const {
    return gameObject() ? gameObject()->GetComponent<tw::Canvas>() : nullptr;
}

// Reads the order from the canvas at the time of the call, so it includes the group and form
// offsets; 0 when there is no canvas.
int UIFormLogic::Depth() const {
    tw::Canvas* c = CachedCanvas();
    return c ? c->sortingOrder : 0;
}

void UIFormLogic::OnInit(const UserData&) {}
void UIFormLogic::OnOpen(const UserData&) {}
void UIFormLogic::OnClose(bool, const UserData&) {}
void UIFormLogic::OnPause() {}
void UIFormLogic::OnResume() {}
void UIFormLogic::OnCover() {}
void UIFormLogic::OnReveal() {}
void UIFormLogic::OnRefocus(const UserData&) {}
void UIFormLogic::OnUpdate(float, float) {}
void UIFormLogic::OnDepthChanged(int, int) {}

// ---- UIGroup ----

void UIGroup::SetDepth(int depth) {
    // Stored before Refresh, which reads m_Depth to work out the order of the forms.
    m_Depth = depth;
    if (GameObject* root = Root())
        if (auto* c = root->GetComponent<tw::Canvas>()) {
            c->overrideSorting = true;
            // Depth 2 gives 20000, which leaves room below 30000 for the forms of this group.
            c->sortingOrder = depth * UIManager::kGroupDepthFactor;
        }
    // When a hook calls SetDepth during a refresh of this group, this only asks for one more pass,
    // and that pass applies the new depth.
    if (m_Manager) m_Manager->Refresh(*this);
}

fw::UIForm* UIGroup::GetUIForm(int serialId) const {
    for (fw::UIForm* f : m_Forms)
        if (f->m_SerialId == serialId) return f;
    return nullptr;
}

fw::UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
    // The back of m_Forms is the top of the group, so the reverse walk meets the topmost match
    // first.
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
        if ((*it)->m_AssetName == assetName) return *it;
    return nullptr;
}

std::vector<fw::UIForm*> UIGroup::GetUIForms(const std::string& assetName) const {
    std::vector<fw::UIForm*> out;
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
        if ((*it)->m_AssetName == assetName) out.push_back(*it);
    return out;
}

std::vector<fw::UIForm*> UIGroup::GetAllUIForms() const { return {m_Forms.rbegin(), m_Forms.rend()}; }

// ---- UIManager ----

UIManager::UIManager() = default;

// Does nothing more after an explicit Shutdown, because m_Initialized is false by then.
UIManager::~UIManager() { Shutdown(); }

void UIManager::Init(GameObject* root, Templates* templates, EventPool* events) {
    // A second Init closes the forms and drops the groups of the first. Registered logics stay,
    // since Shutdown does not touch m_Logics.
    if (m_Initialized) Shutdown();
    m_Templates = templates;
    m_Events = events;
    // Only the id is kept, and it is resolved again at each use, so no pointer is left behind if
    // other code destroys the object.
    if (root) m_Root = root->CreateChild("UI")->GetInstanceId();
    m_Initialized = true;
}

void UIManager::Shutdown() {
    if (!m_Initialized) return;
    CloseAllLoadingUIForms();
    std::vector<int> ids;
    // InternalClose erases from m_Open, so the ids are copied first. Each is then looked up again,
    // because an OnClose may already have closed another form on the list.
    for (auto& [id, f] : m_Open) ids.push_back(id);
    for (int id : ids)
        if (fw::UIForm* f = GetUIForm(id)) InternalClose(f, true, {}, false);
    // Must come before the tree is freed below: ~UIForm would otherwise call OnFormDestroyed and
    // change the manager's lists during teardown.
    for (fw::UIForm* f : m_Closed) f->m_Manager = nullptr;
    m_Closed.clear();
    if (GameObject* root = GameObject::FromId(m_Root))
        if (root->parent()) root->Detach();  // the returned owner frees the tree now
    m_Groups.clear();
    m_Open.clear();
    m_Root = 0;
    m_Initialized = false;
}

bool UIManager::AddUIGroup(const std::string& name, int depth) {
    if (name.empty()) {
        Log::Warning("UI group name is invalid.");
        return false;
    }
    if (GetUIGroup(name)) {
        Log::Warning(Format("UI group '{0}' is already exist.", name));
        return false;
    }
    GameObject* root = GameObject::FromId(m_Root);
    if (!root) {
        Log::Error(Format("UI group '{0}' added before the UI manager was initialized.", name));
        return false;
    }
    auto g = std::make_unique<UIGroup>();
    // The manager and root id must be set before SetDepth runs, as it uses both to set the canvas
    // order and refresh the group.
    g->m_Manager = this;
    g->m_Name = name;
    GameObject* obj = root->CreateChild(name);
    Stretch(*obj);
    auto* canvas = obj->AddComponent<tw::Canvas>();
    canvas->overrideSorting = true;
    g->m_Root = obj->GetInstanceId();
    UIGroup* raw = g.get();
    // The vector owns groups through pointers, so the UIGroup addresses held by requests and forms
    // stay valid when it grows.
    m_Groups.push_back(std::move(g));
    raw->SetDepth(depth);
    return true;
}

UIGroup* UIManager::GetUIGroup(const std::string& name) const {
    for (auto& g : m_Groups)
        if (g->m_Name == name) return g.get();
    return nullptr;
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (auto& g : m_Groups) out.push_back(g.get());
    return out;
}

void UIManager::RegisterLogic(const std::string& name, UIFormLogicFactory factory) {
    if (name.empty() || !factory) {
        Log::Warning("UI form logic registration is invalid.");
        return;
    }
    // A repeated name replaces the earlier factory; instances already built keep the logic they
    // have.
    m_Logics[name] = std::move(factory);
}

int UIManager::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                          bool pauseCoveredUIForm, UserData userData) {
    Request r;
    r.asset = assetName;
    r.priority = priority;
    r.pauseCovered = pauseCoveredUIForm;
    r.userData = std::move(userData);
    r.group = GetUIGroup(groupName);
    // With an uninitialized manager or an empty asset name the request goes on to Queue, which
    // logs that more basic error, so one failure gives one message.
    if (!r.group && m_Initialized && !assetName.empty()) {
        Log::Error(Format("UI group '{0}' is not exist; UI form '{1}' not opened.", groupName, assetName));
        return 0;
    }
    return Queue(std::move(r));
}

int UIManager::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                          bool pauseCoveredUIForm, UserData userData, UIFormLogicType logic) {
    if (logic.name.empty() || !logic.create) {
        Log::Error(Format("UI form logic for '{0}' is invalid.", assetName));
        return 0;
    }
    Request r;
    r.asset = assetName;
    r.priority = priority;
    r.pauseCovered = pauseCoveredUIForm;
    r.userData = std::move(userData);
    r.logic = std::move(logic);
    // Kept apart from the name so that TakeClosed can tell logic given by the caller from logic
    // named by the template.
    r.explicitLogic = true;
    r.group = GetUIGroup(groupName);
    if (!r.group && m_Initialized && !assetName.empty()) {
        Log::Error(Format("UI group '{0}' is not exist; UI form '{1}' not opened.", groupName, assetName));
        return 0;
    }
    return Queue(std::move(r));
}

// Checks what both OpenUIForm overloads share and hands out the serial id. A request that gets
// into the queue has a non-null group, which Load and FireFailure rely on.
int UIManager::Queue(Request r) {
    if (!m_Initialized) {
        Log::Error("UI manager is not initialized.");
        return 0;
    }
    if (r.asset.empty()) {
        Log::Error("UI form asset name is invalid.");
        return 0;
    }
    // After INT_MAX the count starts again at 1. Ids stay positive this way, which leaves 0 free
    // to mean failure, and the increment cannot overflow.
    if (m_Serial == INT_MAX) m_Serial = 0;
    r.serialId = ++m_Serial;
    r.requestTime = m_Time;
    m_Loading.push_back(std::move(r));
    return m_Loading.back().serialId;
}

bool UIManager::CloseUIForm(int serialId, UserData userData) {
    if (fw::UIForm* f = GetUIForm(serialId)) {
        InternalClose(f, false, userData, true);
        return true;
    }
    bool cancelled = false;
    // While Update is loading, older requests sit in m_Batch and new ones in m_Loading, so both
    // are searched.
    for (auto* list : {&m_Loading, &m_Batch})
        for (auto& r : *list)
            if (r.serialId == serialId && !r.cancelled) {
                // Marked rather than erased, because Update may be walking m_Batch by index
                // further up the call stack. A cancelled request fires no event, and the userData
                // of this call goes unused.
                r.cancelled = true;
                cancelled = true;
            }
    if (cancelled) return true;
    Log::Warning(Format("Can not find UI form '{0}'.", serialId));
    return false;
}

bool UIManager::CloseUIForm(fw::UIForm* form, UserData userData) {
    if (!IsValidUIForm(form)) {
        Log::Warning("UI form is invalid.");
        return false;
    }
    InternalClose(form, false, userData, true);
    return true;
}

bool UIManager::CloseUIForm(UIFormLogic* logic, UserData userData) {
    // A null logic becomes a null form, which the other overload rejects with its warning.
    return CloseUIForm(logic ? logic->m_Form : nullptr, std::move(userData));
}

// Walks a copy of the open forms and checks each one again, since the OnClose of one form may
// close others.
void UIManager::CloseAllLoadedUIForms(UserData userData) {
    // Top first, so nothing below is revealed only to be closed a moment later.
    for (fw::UIForm* f : TopFormsFirst())
        if (IsValidUIForm(f)) InternalClose(f, false, userData, true);
}

void UIManager::CloseAllLoadingUIForms() {
    // The batch is marked, not cleared, as this may be called from a hook while Update iterates
    // it. m_Loading is not being iterated then and can be emptied.
    for (auto& r : m_Batch) r.cancelled = true;
    m_Loading.clear();
}

void UIManager::RefocusUIForm(fw::UIForm* form, UserData userData) {
    if (!IsValidUIForm(form)) {
        Log::Warning("UI form is invalid.");
        return;
    }
    UIGroup& g = *form->m_Group;
    auto& forms = g.m_Forms;
    // Taking the form out and adding it at the back keeps the other forms in their order. With A,
    // B, C, refocusing A gives B, C, A.
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    forms.push_back(form);
    form->gameObject()->SetAsLastSibling();
    Refresh(g);
    // Refresh runs hooks that may close this form, so it is checked again. OnRefocus also comes
    // when the form was on top already.
    if (IsValidUIForm(form)) form->m_Logic->OnRefocus(userData);
}

fw::UIForm* UIManager::GetUIForm(int serialId) const {
    auto it = m_Open.find(serialId);
    return it == m_Open.end() ? nullptr : it->second;
}

fw::UIForm* UIManager::GetUIForm(const std::string& assetName) const {
    Scratch<fw::UIForm*> forms;
    TopFormsFirst(*forms);
    for (fw::UIForm* f : *forms)
        if (f->m_AssetName == assetName) return f;
    return nullptr;
}

std::vector<fw::UIForm*> UIManager::GetUIForms(const std::string& assetName) const {
    std::vector<fw::UIForm*> out;
    for (fw::UIForm* f : TopFormsFirst())
        if (f->m_AssetName == assetName) out.push_back(f);
    return out;
}

std::vector<fw::UIForm*> UIManager::GetAllLoadedUIForms() const { return TopFormsFirst(); }

std::vector<int> UIManager::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> out;
    // The current batch is listed first because its requests load before anything still waiting in
    // m_Loading.
    for (auto* list : {&m_Batch, &m_Loading})
        for (auto& r : *list)
            if (!r.cancelled) out.push_back(r.serialId);
    return out;
}

bool UIManager::IsLoadingUIForm(int serialId) const {
    for (auto* list : {&m_Batch, &m_Loading})
        for (auto& r : *list)
            if (r.serialId == serialId && !r.cancelled) return true;
    return false;
}

bool UIManager::IsLoadingUIForm(const std::string& assetName) const {
    for (auto* list : {&m_Batch, &m_Loading})
        for (auto& r : *list)
            if (r.asset == assetName && !r.cancelled) return true;
    return false;
}

// Checks that the form is the one now open under its serial id, so a closed instance waiting for
// reuse is not valid. A non-null pointer must refer to a form that still exists, since its id is
// read.
bool UIManager::IsValidUIForm(const fw::UIForm* form) const {
    if (!form) return false;
    auto it = m_Open.find(form->m_SerialId);
    return it != m_Open.end() && it->second == form;
}

std::vector<fw::UIForm*> UIManager::TopFormsFirst() const {
    std::vector<fw::UIForm*> out;
    TopFormsFirst(out);
    return out;
}

void UIManager::TopFormsFirst(std::vector<fw::UIForm*>& out) const {
    Scratch<UIGroup*> groups;
    for (auto& g : m_Groups) groups->push_back(g.get());
    // Equal depths: the later group draws later, so it counts as above.
    std::reverse(groups->begin(), groups->end());
    // Relies on the sort keeping equal elements in order. Groups added as A (depth 1), B (2), C
    // (1) are reversed to C, B, A and sorted to B, C, A.
    StableSort(groups->begin(), groups->end(), [](auto* a, auto* b) { return a->m_Depth > b->m_Depth; });
    for (UIGroup* g : *groups)
        for (auto it = g->m_Forms.rbegin(); it != g->m_Forms.rend(); ++it) out.push_back(*it);
}

void UIManager::InternalClose(fw::UIForm* f, bool isShutdown, const UserData& userData, bool fire) {
    if (!f->m_Open || f->m_Closing) return;
    f->m_Closing = true;
    UIGroup& g = *f->m_Group;
    const int serialId = f->m_SerialId;
    auto& forms = g.m_Forms;
    // The form leaves the group and m_Open before any hook runs, so lookups made from OnClose no
    // longer find it and a nested refresh skips it.
    forms.erase(std::remove(forms.begin(), forms.end(), f), forms.end());
    m_Open.erase(serialId);

    UIFormLogic* logic = f->m_Logic;
    // A closed form must not keep acting. Its sequences end before OnClose, while everything
    // their frames refer to still exists, and once more after it for any that OnClose started.
    // (A sequence that closed its own form is destroyed when it next suspends.)
    logic->StopAllSequences();
    logic->OnClose(isShutdown, userData);
    logic->StopAllSequences();
    // Cleared after OnClose, so the hook can still call SetVisible.
    logic->m_Available = false;
    if (logic->m_Visible) {
        logic->m_Visible = false;
        // Called directly because SetVisible refuses to act once m_Available is false.
        logic->InternalSetVisible(false);
    }
    f->m_Open = false;
    f->m_Closing = false;
    f->m_Covered = false;
    f->m_Paused = false;
    m_Closed.push_back(f);
    // At shutdown the other forms are about to close as well, so revealing or resuming them would
    // be wasted.
    if (!isShutdown) Refresh(g);

    if (fire && m_Events) {
        // Fired last, when the form is already in m_Closed and the refresh has been done or asked
        // for, so handlers see the new state.
        auto ev = m_Events->Acquire<CloseUIFormCompleteEventArgs>();
        ev->SerialId = serialId;
        ev->UIFormAssetName = f->m_AssetName;
        ev->UIGroupName = g.m_Name;
        ev->UserData = userData;
        m_Events->Fire(this, std::move(ev));
    }
}

void UIManager::ApplyDepth(fw::UIForm* f, int groupDepth, int depthInGroup) {
    // Returns when this place was already reported, so a refresh that changes nothing for a form
    // does not call OnDepthChanged again.
    if (f->m_DepthReported && f->m_ReportedGroupDepth == groupDepth && f->m_DepthInGroup == depthInGroup) return;
    f->m_DepthReported = true;
    f->m_ReportedGroupDepth = groupDepth;
    f->m_DepthInGroup = depthInGroup;
    UIFormLogic* logic = f->m_Logic;
    if (tw::Canvas* root = logic->CachedCanvas()) {
        // Group depth 1, place 1 and original order 5 give 10000 + 100 + 5 = 10105. A fresh root
        // at 5 gets a delta of 10100, and a nested canvas at 7 goes to 10107. Moving down to place
        // 0 later gives -100, so the two end at 10005 and 10007.
        const int delta = SortingOrder(groupDepth, depthInGroup, logic->m_OriginalDepth) - root->sortingOrder;
        if (delta != 0)
            for (tw::Canvas* c : f->gameObject()->GetComponentsInChildren<tw::Canvas>(true)) c->sortingOrder += delta;
    }
    logic->OnDepthChanged(groupDepth, depthInGroup);
}

void UIManager::Refresh(UIGroup& g) {
    // Hooks may open, close or refocus forms of this group: such a change asks for another pass
    // instead of reordering the list under this one.
    if (g.m_Refreshing) {
        g.m_RefreshAgain = true;
        return;
    }
    g.m_Refreshing = true;
    int passes = 0;
    do {
        g.m_RefreshAgain = false;
        // Each pass works on a copy, because hooks may close or refocus forms and so change
        // m_Forms during the walk. The flags below start afresh with each pass too.
        std::vector<fw::UIForm*> forms = g.m_Forms;
        bool pause = false;
        bool cover = false;
        // Goes from the top down, as the state of a form depends on what lies above it. With A at
        // the bottom, B opened with pauseCoveredUIForm and C on top, B is covered but still runs,
        // while A is covered and paused. Closing C reveals B and leaves A alone; closing B then
        // resumes and reveals A.
        for (int i = static_cast<int>(forms.size()) - 1; i >= 0; --i) {
            fw::UIForm* f = forms[static_cast<std::size_t>(i)];
            // Checked after hooks, since any of them may close the form being handled; its
            // remaining hooks are then skipped.
            auto alive = [&] { return IsValidUIForm(f) && f->m_Group == &g; };
            if (!alive()) continue;
            ApplyDepth(f, g.m_Depth, i);
            if (!alive()) continue;
            UIFormLogic* logic = f->m_Logic;
            if (pause) {
                if (!f->m_Covered) {
                    f->m_Covered = true;
                    logic->OnCover();
                    if (!alive()) continue;
                }
                if (!f->m_Paused) {
                    f->m_Paused = true;
                    logic->OnPause();
                }
                continue;
            }
            if (f->m_Paused) {
                f->m_Paused = false;
                logic->OnResume();
                if (!alive()) continue;
            }
            // Set after the form's own pause check, so it affects the forms below and not this
            // one. A form closed by its OnResume does not get here and pauses nothing.
            if (f->m_PauseCovered) pause = true;
            if (cover) {
                if (!f->m_Covered) {
                    f->m_Covered = true;
                    logic->OnCover();
                }
            } else {
                if (f->m_Covered) {
                    f->m_Covered = false;
                    logic->OnReveal();
                }
                // The first form still alive in the walk is the top one, and every later form
                // counts as covered.
                cover = true;
            }
        }
    } while (g.m_RefreshAgain && ++passes < 8);
    // The loop runs at most eight passes, so hooks that keep changing the group cannot hang it.
    // The state is then left as the last pass set it until the next refresh.
    if (g.m_RefreshAgain) Log::Warning(Format("UI group '{0}' keeps changing while it is refreshed.", g.m_Name));
    g.m_RefreshAgain = false;
    g.m_Refreshing = false;
}

// The error is logged even without an event pool; only the event depends on m_Events.
void UIManager::FireFailure(const Request& r, const std::string& error) {
    Log::Error(Format("Open UI form '{0}' failed: {1}", r.asset, error));
    if (!m_Events) return;
    auto ev = m_Events->Acquire<OpenUIFormFailureEventArgs>();
    ev->SerialId = r.serialId;
    ev->UIFormAssetName = r.asset;
    ev->UIGroupName = r.group->m_Name;
    ev->PauseCoveredUIForm = r.pauseCovered;
    ev->ErrorMessage = error;
    ev->UserData = r.userData;
    m_Events->Fire(this, std::move(ev));
}

// Looks for the longest-closed instance with the same asset string. Names are compared as given,
// so "X" and "X.json" do not share instances.
fw::UIForm* UIManager::TakeClosed(const Request& r) {
    for (auto it = m_Closed.begin(); it != m_Closed.end(); ++it) {
        fw::UIForm* f = *it;
        if (f->m_AssetName != r.asset || f->gameObject()->IsDestroyed()) continue;
        // Logic given by the caller matches only an instance built with logic of the same name; a
        // request without one matches only an instance whose logic came from its template.
        if (r.explicitLogic ? (f->m_ExplicitLogic && f->m_LogicName == r.logic.name) : !f->m_ExplicitLogic) {
            m_Closed.erase(it);
            return f;
        }
    }
    return nullptr;
}

fw::UIForm* UIManager::Build(Request& r, std::string* error) {
    if (!m_Templates) {
        *error = "no template service";
        return nullptr;
    }
    // The object is owned here until the end, so every failing return below frees it.
    std::unique_ptr<GameObject> obj = m_Templates->Instantiate(r.asset, error);
    if (!obj) {
        if (error->empty()) *error = "the template could not be built";
        return nullptr;
    }
    std::unique_ptr<UIFormLogic> logic;
    std::string logicName = r.logic.name;
    if (r.explicitLogic) {
        logic = r.logic.create();
    } else {
        if (!TemplateLogicName(r.asset, logicName, error)) return nullptr;
        if (logicName.empty()) {
            logic = std::make_unique<UIFormLogic>();
        } else {
            auto it = m_Logics.find(logicName);
            if (it == m_Logics.end()) {
                *error = Format("UI form logic '{0}' named by '{1}' is not registered", logicName,
                                TemplateFileName(r.asset));
                return nullptr;
            }
            logic = it->second();
        }
    }
    if (!logic) {
        *error = Format("UI form logic '{0}' could not be created", logicName);
        return nullptr;
    }
    auto* canvas = obj->GetComponent<tw::Canvas>();
    if (!canvas) canvas = obj->AddComponent<tw::Canvas>();
    canvas->overrideSorting = true;
    auto* form = obj->AddComponent<fw::UIForm>();
    // The raw pointer is taken before ownership moves into the object; form and logic then point
    // at each other.
    UIFormLogic* raw = logic.get();
    obj->AttachComponent(std::move(logic));
    form->m_Logic = raw;
    form->m_LogicName = logicName;
    form->m_ExplicitLogic = r.explicitLogic;
    raw->m_Form = form;
    // Captured before ApplyDepth first changes the canvas. A reused instance skips Build and so
    // keeps the authored value rather than an order from an earlier opening.
    raw->m_OriginalDepth = canvas->sortingOrder;
    // The logic's init sees its object live and active, whatever the template's own flag.
    obj->SetActive(true);
    r.group->Root()->AddChild(std::move(obj));
    return form;
}

void UIManager::Load(Request& r) {
    UIGroup& g = *r.group;
    GameObject* groupRoot = g.Root();
    if (!groupRoot) {
        FireFailure(r, "the UI group's root object is gone");
        return;
    }
    // Separates a fresh instance, which needs OnInit, from a reused one, which has had it.
    bool isNew = false;
    fw::UIForm* f = TakeClosed(r);
    if (!f) {
        std::string error;
        f = Build(r, &error);
        if (!f) {
            FireFailure(r, error);
            return;
        }
        isNew = true;
    } else if (f->gameObject()->parent() != groupRoot) {
        // An instance closed in one group can be reopened in another, so it moves under the new
        // root.
        f->gameObject()->SetParent(groupRoot);
    }
    f->m_Manager = this;
    f->m_Group = &g;
    f->m_SerialId = r.serialId;
    f->m_AssetName = r.asset;
    f->m_PauseCovered = r.pauseCovered;
    f->m_Open = true;
    f->m_Covered = false;
    f->m_Paused = false;
    // Makes the first refresh report the depth even if a reused form returns to the same place.
    f->m_DepthReported = false;
    f->gameObject()->SetAsLastSibling();
    g.m_Forms.push_back(f);
    // The form is fully registered before its first hook, so OnInit and OnOpen can find it by id
    // or close it.
    m_Open[r.serialId] = f;

    UIFormLogic* logic = f->m_Logic;
    // A hook that closes the form ends the load here, and no success event follows.
    auto still = [&] { return GetUIForm(r.serialId) == f; };
    if (isNew) logic->OnInit(r.userData);
    if (!still()) return;
    // Set after OnInit, so SetVisible called from there only logs a warning.
    logic->m_Available = true;
    logic->m_Visible = true;
    logic->InternalSetVisible(true);
    logic->OnOpen(r.userData);
    if (!still()) return;
    // Runs after OnOpen, so the form gets its depth and the forms below are covered once it has
    // opened. It gets no OnReveal or OnResume for a plain opening, as its flags start cleared.
    Refresh(g);
    if (!still() || !m_Events) return;
    auto ev = m_Events->Acquire<OpenUIFormSuccessEventArgs>();
    ev->UIForm = f;
    // Measured on the clock that Update advances by realDt. A request made at 3.0 and loaded in an
    // Update with realDt 0.5 reports 0.5.
    ev->Duration = static_cast<float>(m_Time - r.requestTime);
    ev->UserData = r.userData;
    m_Events->Fire(this, std::move(ev));
}

void UIManager::Update(float dt, float realDt) {
    if (!m_Initialized) return;
    m_Time += realDt;

    // Opens requested during this batch wait for the next Update.
    m_Batch = std::move(m_Loading);
    m_Loading.clear();
    // Higher priorities load first and equal ones in the order requested. Forms loaded later go on
    // top, so within one group the lowest priority of a batch ends up uppermost.
    StableSort(m_Batch.begin(), m_Batch.end(),
               [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (std::size_t i = 0; i < m_Batch.size(); ++i) {
        if (m_Batch[i].cancelled) continue;
        Request r = std::move(m_Batch[i]);
        // Once its content is moved out, the entry must no longer count as loading or be cancelled
        // by id; the flag takes it out of those searches.
        m_Batch[i].cancelled = true;
        Load(r);
    }
    m_Batch.clear();

    // The id is stored beside the pointer so that the loop below can ask m_Open first and not
    // touch a form that an earlier OnUpdate closed or destroyed. Forms opened in this batch are
    // included and get their first OnUpdate now.
    Scratch<std::pair<int, fw::UIForm*>> live;
    {
        Scratch<fw::UIForm*> forms;
        TopFormsFirst(*forms);
        for (fw::UIForm* f : *forms)
            if (!f->m_Paused) live->emplace_back(f->m_SerialId, f);
    }
    for (auto& [id, f] : *live)
        if (GetUIForm(id) == f && !f->m_Paused && !f->gameObject()->IsDestroyed()) f->m_Logic->OnUpdate(dt, realDt);
}

// Drops the manager's pointers to a form that is being destroyed. It runs no hook, event or
// refresh, so the covered and paused flags of the other forms wait for the group's next Refresh.
void UIManager::OnFormDestroyed(fw::UIForm* f) {
    // The object went without the manager (destroyed by other code, or its tree was freed).
    if (GetUIForm(f->m_SerialId) == f) m_Open.erase(f->m_SerialId);
    m_Closed.erase(std::remove(m_Closed.begin(), m_Closed.end(), f), m_Closed.end());
    for (auto& g : m_Groups) g->m_Forms.erase(std::remove(g->m_Forms.begin(), g->m_Forms.end(), f), g->m_Forms.end());
}

}  // namespace tw::fw
