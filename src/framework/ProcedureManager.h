#pragma once
// Procedures: the phases of the application as a state machine, with string-keyed values shared
// by every procedure for the whole run.
//
// A change asked for (ChangeState<T>()) is applied at the frame boundary: after the current
// procedure's OnUpdate returns, the old one leaves and the new one enters. A change asked for
// outside an update (an event handler, a callback) is applied at the start of the next Update(),
// before the old procedure would update again. When several changes are asked for before they
// are applied, the last one wins.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tw::fw {

class ProcedureManager;

class Procedure {
public:
    virtual ~Procedure() = default;

    // Life cycle. OnInit once when registered; OnEnter / OnLeave around each stay; OnUpdate each
    // frame while current (elapsed: scaled game seconds, realElapsed: unscaled); OnLeave(true) on
    // shutdown; OnDestroy once at shutdown.
    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnUpdate(float /*elapsed*/, float /*realElapsed*/) {}
    virtual void OnLeave(bool /*isShutdown*/) {}
    virtual void OnDestroy() {}

    ProcedureManager& Owner() const { return *m_Owner; }
    // Seconds (game time) since this procedure entered.
    float CurrentStateTime() const { return m_StateTime; }

protected:
    template <class T>
    void ChangeState();
    void ChangeState(std::type_index type);

private:
    friend class ProcedureManager;
    ProcedureManager* m_Owner = nullptr;
    float m_StateTime = 0;
};

class ProcedureManager {
public:
    ProcedureManager() = default;
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    // Registers the procedures (one instance per class) and calls OnInit on each, in order.
    // False, with an error logged and nothing registered, when a class appears twice or an entry
    // is null, or when procedures were registered already.
    bool Initialize(std::vector<std::unique_ptr<Procedure>> procedures);
    // Enters the entrance procedure. False when it is not registered or a procedure already runs.
    template <class T>
    bool StartProcedure() {
        return StartProcedure(std::type_index(typeid(T)));
    }
    bool StartProcedure(std::type_index type);
    // Leaves the current procedure (isShutdown = true), then destroys all of them.
    void Shutdown();

    void Update(float elapsed, float realElapsed);

    // Asks for a change at the next frame boundary (see the top of this file). False, with an
    // error logged, when the class is not registered.
    template <class T>
    bool ChangeProcedure() {
        return ChangeProcedure(std::type_index(typeid(T)));
    }
    bool ChangeProcedure(std::type_index type);
    bool HasPendingChange() const { return m_Pending.has_value(); }

    Procedure* CurrentProcedure() const { return m_Current; }
    // The current procedure as a concrete class, or nullptr when it is another one.
    template <class T>
    T* CurrentProcedureAs() const {
        return dynamic_cast<T*>(m_Current);
    }
    float CurrentProcedureTime() const { return m_Current ? m_Current->m_StateTime : 0.0f; }
    template <class T>
    bool HasProcedure() const {
        return HasProcedure(std::type_index(typeid(T)));
    }
    bool HasProcedure(std::type_index type) const { return m_ByType.count(type) != 0; }
    template <class T>
    T* GetProcedure() const {
        auto it = m_ByType.find(std::type_index(typeid(T)));
        return it == m_ByType.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    int ProcedureCount() const { return static_cast<int>(m_Procedures.size()); }

    // --- shared values -----------------------------------------------------------------------
    // A value read with the getter of another type counts as absent (the default is returned)
    // and logs a warning: one key, one type.
    bool HasValue(const std::string& key) const { return m_Values.count(key) != 0; }
    bool RemoveValue(const std::string& key) { return m_Values.erase(key) != 0; }
    void RemoveAllValues() { m_Values.clear(); }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value) { m_Values[key] = value; }
    // nullopt when absent or when the stored string is null.
    std::optional<std::string> GetString(const std::string& key) const;
    void SetString(const std::string& key, std::optional<std::string> value) { m_Values[key] = std::move(value); }
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    void SetBool(const std::string& key, bool value) { m_Values[key] = value; }

private:
    using Value = std::variant<int, std::optional<std::string>, bool>;
    void ApplyPending();

    std::vector<std::unique_ptr<Procedure>> m_Procedures;
    std::unordered_map<std::type_index, Procedure*> m_ByType;
    std::map<std::string, Value> m_Values;
    Procedure* m_Current = nullptr;
    std::optional<std::type_index> m_Pending;
    bool m_Updating = false;
    bool m_Changing = false;
};

template <class T>
void Procedure::ChangeState() {
    ChangeState(std::type_index(typeid(T)));
}

}  // namespace tw::fw
