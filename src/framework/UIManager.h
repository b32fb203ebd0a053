#pragma once
// UI forms in depth-ordered groups.
//
//   ui.AddUIGroup("Default", 1);
//   ui.RegisterLogic<GameForm>("GameForm");      // a template names its logic: {"logic": "GameForm", ...}
//   int id = ui.OpenUIForm("Game/UI/UIForms/GameForm.json", "Default", 50, false, procedure);
//   ...   // next Update(): built on first open (reused after a close), OnInit once, OnOpen,
//         // put on top of its group, OpenUIFormSuccessEventArgs fired
//   ui.CloseUIForm(id);   // at once: OnClose, sequences stopped, kept for the next open
//
// Sorting: a group object carries a root Canvas with sortingOrder = group depth × 10000. Each
// form root carries a Canvas with overrideSorting whose order is
//     group depth × 10000 + depth in group × 100 + OriginalDepth
// (depth in group: 0 for the bottom form, +1 for each form above it; OriginalDepth: the root
// canvas order authored in the template). Nested canvases of a form move with the root and keep
// their authored offsets from it. The manager applies the orders before calling OnDepthChanged,
// which it calls on open and whenever the group depth or the form's place in the group changes.
//
// Covering: in a group the top form is revealed and every form below it is covered (OnCover when
// that starts, OnReveal when it ends). Every form below a form opened with pauseCoveredUIForm is
// paused as well (OnPause, OnResume when nothing above pauses it any more); paused forms get no
// OnUpdate. For each form the hooks come as OnCover then OnPause, and OnResume then OnReveal.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "framework/EventPool.h"
#include "framework/Events.h"

namespace tw {
class Templates;
class Canvas;
}  // namespace tw

namespace tw::fw {

class UIManager;
class UIGroup;
class UIFormLogic;

// The framework's record of one form instance, a component on the form's root object. The
// serial id and group are those of the current opening; a reopened instance gets a new serial id.
class UIForm final : public Component {
public:
    ~UIForm() override;
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_AssetName; }
    UIGroup* Group() const { return m_Group; }
    int DepthInUIGroup() const { return m_DepthInGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCovered; }
    bool IsOpen() const { return m_Open; }
    bool Covered() const { return m_Covered; }
    bool Paused() const { return m_Paused; }
    const std::string& LogicName() const { return m_LogicName; }
    UIFormLogic* Logic() const { return m_Logic; }
    GameObject* Handle() const { return gameObject(); }
    const char* TypeName() const override { return "UIForm"; }

private:
    friend class UIManager;
    friend class UIGroup;
    UIManager* m_Manager = nullptr;
    UIGroup* m_Group = nullptr;
    UIFormLogic* m_Logic = nullptr;
    int m_SerialId = 0;
    std::string m_AssetName;
    std::string m_LogicName;
    bool m_ExplicitLogic = false;  // logic given at open rather than named by the template
    int m_DepthInGroup = 0;
    bool m_PauseCovered = false;
    bool m_Open = false;
    bool m_Closing = false;
    bool m_Covered = false;
    bool m_Paused = false;
    bool m_DepthReported = false;
    int m_ReportedGroupDepth = 0;
};

// Base of every form logic. The manager calls the hooks; the bases are empty. A derived class
// reaches the framework record as UIForm().
class UIFormLogic : public Component, public SequenceHost {
public:
    fw::UIForm& UIForm() const { return *m_Form; }
    GameObject* CachedObject() const { return gameObject(); }
    // From the start of OnOpen to the end of OnClose.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    void SetVisible(bool visible);
    // The root canvas order authored in the template, captured when the instance was built.
    int OriginalDepth() const { return m_OriginalDepth; }
    void SetOriginalDepth(int depth) { m_OriginalDepth = depth; }
    // The root canvas's current sorting order.
    int Depth() const;
    tw::Canvas* CachedCanvas() const;
    const char* TypeName() const override { return "UIFormLogic"; }

    virtual void OnInit(const UserData& userData);
    virtual void OnOpen(const UserData& userData);
    // The manager stops every sequence of the form just before OnClose and again right after it
    // (UIManager::InternalClose), so nothing of the form runs once closed.
    virtual void OnClose(bool isShutdown, const UserData& userData);
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnCover();
    virtual void OnReveal();
    virtual void OnRefocus(const UserData& userData);
    virtual void OnUpdate(float dt, float realDt);
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

protected:
    virtual void InternalSetVisible(bool visible);

private:
    friend class UIManager;
    fw::UIForm* m_Form = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
    int m_OriginalDepth = 0;
};

using UIFormLogicFactory = std::function<std::unique_ptr<UIFormLogic>()>;

struct UIFormLogicType {
    std::string name;
    UIFormLogicFactory create;
};

class UIGroup {
public:
    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    // Re-sorts the group's canvas and every form in it.
    void SetDepth(int depth);
    int FormCount() const { return static_cast<int>(m_Forms.size()); }
    // The top form, or nullptr.
    fw::UIForm* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.back(); }
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    fw::UIForm* GetUIForm(int serialId) const;
    fw::UIForm* GetUIForm(const std::string& assetName) const;  // the topmost of that asset
    std::vector<fw::UIForm*> GetUIForms(const std::string& assetName) const;
    // Top first.
    std::vector<fw::UIForm*> GetAllUIForms() const;
    GameObject* Root() const { return GameObject::FromId(m_Root); }

private:
    friend class UIManager;
    UIManager* m_Manager = nullptr;
    std::string m_Name;
    int m_Depth = 0;
    InstanceId m_Root = 0;
    std::vector<fw::UIForm*> m_Forms;  // bottom first: the index is the depth in the group
    bool m_Refreshing = false;
    bool m_RefreshAgain = false;
};

class UIManager {
public:
    static constexpr int kGroupDepthFactor = 10000;
    static constexpr int kFormDepthFactor = 100;
    static int SortingOrder(int groupDepth, int depthInGroup, int originalDepth) {
        return groupDepth * kGroupDepthFactor + depthInGroup * kFormDepthFactor + originalDepth;
    }

    UIManager();
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // root receives a "UI" object holding one object per group. events may be nullptr.
    void Init(GameObject* root, Templates* templates, EventPool* events);
    // Closes every form (isShutdown true, no events) and destroys every instance.
    void Shutdown();

    bool AddUIGroup(const std::string& name, int depth = 0);
    bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(const std::string& name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;

    void RegisterLogic(const std::string& name, UIFormLogicFactory factory);
    template <class T>
    void RegisterLogic(const std::string& name) {
        RegisterLogic(name, [] { return std::unique_ptr<UIFormLogic>(new T()); });
    }
    bool HasLogic(const std::string& name) const { return m_Logics.count(name) > 0; }

    // Queues an open, done by the next Update(); returns the form's serial id (> 0). The logic is
    // the one the template names ("logic": "Name" at its root, registered here), or the plain
    // base when it names none. Returns 0 (logged as an error, no event) for an empty asset name
    // or an unknown group. A template that cannot be built, or names an unknown logic, fires
    // OpenUIFormFailureEventArgs.
    int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority = 0,
                   bool pauseCoveredUIForm = false, UserData userData = {});
    // With the logic given here instead of by the template.
    int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority, bool pauseCoveredUIForm,
                   UserData userData, UIFormLogicType logic);
    template <class T>
    int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority = 0,
                   bool pauseCoveredUIForm = false, UserData userData = {}) {
        return OpenUIForm(assetName, groupName, priority, pauseCoveredUIForm, std::move(userData),
                          UIFormLogicType{typeid(T).name(), [] { return std::unique_ptr<UIFormLogic>(new T()); }});
    }

    // Closes an open form at once, or cancels a loading one. False with a warning when unknown.
    bool CloseUIForm(int serialId, UserData userData = {});
    bool CloseUIForm(fw::UIForm* form, UserData userData = {});
    bool CloseUIForm(UIFormLogic* logic, UserData userData = {});
    void CloseAllLoadedUIForms(UserData userData = {});
    void CloseAllLoadingUIForms();

    // Moves an open form to the top of its group; OnRefocus.
    void RefocusUIForm(fw::UIForm* form, UserData userData = {});

    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    fw::UIForm* GetUIForm(int serialId) const;
    fw::UIForm* GetUIForm(const std::string& assetName) const;
    std::vector<fw::UIForm*> GetUIForms(const std::string& assetName) const;
    std::vector<fw::UIForm*> GetAllLoadedUIForms() const;
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(const std::string& assetName) const;
    bool IsValidUIForm(const fw::UIForm* form) const;
    // Every open form from the top one down: groups by depth (highest first), each from its top.
    std::vector<fw::UIForm*> TopFormsFirst() const;
    void TopFormsFirst(std::vector<fw::UIForm*>& out) const;
    // Closed instances kept for reuse.
    int ClosedInstanceCount() const { return static_cast<int>(m_Closed.size()); }

    // Opens queued forms, then OnUpdate on every open form that is not paused.
    void Update(float dt, float realDt);

private:
    struct Request {
        int serialId = 0;
        std::string asset;
        UIGroup* group = nullptr;
        int priority = 0;
        bool pauseCovered = false;
        UserData userData;
        UIFormLogicType logic;  // empty name: the template's logic
        bool explicitLogic = false;
        double requestTime = 0;
        bool cancelled = false;
    };
    friend class fw::UIForm;
    friend class UIGroup;
    int Queue(Request r);
    void Load(Request& r);
    fw::UIForm* TakeClosed(const Request& r);
    fw::UIForm* Build(Request& r, std::string* error);
    void InternalClose(fw::UIForm* f, bool isShutdown, const UserData& userData, bool fire);
    void Refresh(UIGroup& g);
    void ApplyDepth(fw::UIForm* f, int groupDepth, int depthInGroup);
    void FireFailure(const Request& r, const std::string& error);
    void OnFormDestroyed(fw::UIForm* f);

    InstanceId m_Root = 0;
    Templates* m_Templates = nullptr;
    EventPool* m_Events = nullptr;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::map<std::string, UIFormLogicFactory> m_Logics;
    std::map<int, fw::UIForm*> m_Open;
    std::vector<fw::UIForm*> m_Closed;
    std::vector<Request> m_Loading;
    std::vector<Request> m_Batch;
    int m_Serial = 0;
    double m_Time = 0;
    bool m_Initialized = false;
};

}  // namespace tw::fw
