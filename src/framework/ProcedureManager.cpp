/*
 * Runs one procedure at a time and switches between registered ones at frame boundaries.
 * ChangeProcedure only records the wanted type in m_Pending; ApplyPending, called before and after
 * OnUpdate, does the leaving and entering. Initialize must come first, then StartProcedure, since
 * Update does nothing without a current procedure. The m_Updating and m_Changing flags keep
 * callbacks from starting a second update or switch inside a running one.
 */
#include "framework/ProcedureManager.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventPool.h"

namespace tw::fw {

namespace {
// A procedure that changes state in every OnEnter would otherwise spin forever in one frame.
constexpr int kMaxChangesPerBoundary = 16;
}  // namespace

void Procedure::ChangeState(std::type_index type) {
    if (!m_Owner) {
        Log::Error("Procedure is not registered; can not change state.");
        return;
    }
    m_Owner->ChangeProcedure(type);
}

ProcedureManager::~ProcedureManager() { Shutdown(); }

bool ProcedureManager::Initialize(std::vector<std::unique_ptr<Procedure>> procedures) {
    if (!m_Procedures.empty()) {
        Log::Error("Procedures are already initialized.");
        return false;
    }
    // Everything is checked against a local map first, so a null or duplicate entry returns before
    // any member has changed.
    std::unordered_map<std::type_index, Procedure*> byType;
    for (auto& p : procedures) {
        if (!p) {
            Log::Error("Procedure is invalid.");
            return false;
        }
        // typeid on a reference to a polymorphic class yields the concrete class, which is the key
        // used for lookups.
        const Procedure& procedure = *p;
        std::type_index t(typeid(procedure));
        if (!byType.emplace(t, p.get()).second) {
            Log::Error(Format("Procedure '{0}' is registered twice.", EventPool::Demangle(t.name())));
            return false;
        }
    }
    // Moving the vector moves only the owning pointers, so the raw pointers in the map stay valid.
    // Both members are filled before the first OnInit, which can therefore already find the other
    // procedures.
    m_Procedures = std::move(procedures);
    m_ByType = std::move(byType);
    for (auto& p : m_Procedures) {
        p->m_Owner = this;
        p->OnInit();
    }
    return true;
}

bool ProcedureManager::StartProcedure(std::type_index type) {
    if (m_Current) {
        Log::Error("A procedure is already running.");
        return false;
    }
    auto it = m_ByType.find(type);
    if (it == m_ByType.end()) {
        Log::Error(Format("Can not start procedure '{0}' which is not registered.", EventPool::Demangle(type.name())));
        return false;
    }
    m_Current = it->second;
    m_Current->m_StateTime = 0;
    m_Changing = true;
    m_Current->OnEnter();
    m_Changing = false;
    // A change asked for while entering waits for the boundary like any other.
    return true;
}

bool ProcedureManager::ChangeProcedure(std::type_index type) {
    if (m_ByType.find(type) == m_ByType.end()) {
        Log::Error(
            Format("Can not change to procedure '{0}' which is not registered.", EventPool::Demangle(type.name())));
        return false;
    }
    m_Pending = type;
    return true;
}

void ProcedureManager::ApplyPending() {
    if (m_Changing) return;  // OnLeave/OnEnter asked: the loop below picks it up
    m_Changing = true;
    for (int n = 0; m_Pending && m_Current; ++n) {
        // Sixteen switches are applied in one call; a seventeenth request stays in m_Pending for a
        // later call.
        if (n == kMaxChangesPerBoundary) {
            Log::Error("Procedure changes keep chaining; the rest waits for the next frame.");
            break;
        }
        Procedure* next = m_ByType.at(*m_Pending);
        // Reset before the callbacks, so that a request made in OnLeave or OnEnter survives and is
        // taken by the next pass. If B's OnEnter asks for C, pass 0 enters B and pass 1 enters C,
        // with no OnUpdate of B between.
        m_Pending.reset();
        m_Current->OnLeave(false);
        m_Current = next;
        m_Current->m_StateTime = 0;
        m_Current->OnEnter();
    }
    m_Changing = false;
}

void ProcedureManager::Update(float elapsed, float realElapsed) {
    if (!m_Current || m_Updating) return;
    // Asked for between frames: the old procedure does not update again.
    ApplyPending();
    m_Updating = true;
    // Time is added before the call, so the first OnUpdate after entering with elapsed 0.02
    // already sees a state time of 0.02, not 0.
    m_Current->m_StateTime += elapsed;
    m_Current->OnUpdate(elapsed, realElapsed);
    m_Updating = false;
    ApplyPending();
}

void ProcedureManager::Shutdown() {
    if (m_Current) {
        Procedure* cur = m_Current;
        // Cleared before OnLeave, so during that callback no procedure counts as current. The
        // reset below comes after it and drops a change requested there.
        m_Current = nullptr;
        cur->OnLeave(true);
    }
    m_Pending.reset();
    // Every OnDestroy runs while all procedures still exist; the objects are freed afterwards.
    // Shared values in m_Values are left alone.
    for (auto& p : m_Procedures) p->OnDestroy();
    m_Procedures.clear();
    m_ByType.clear();
}

int ProcedureManager::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    Log::Warning(Format("Procedure value '{0}' is not an int.", key));
    return defaultValue;
}

std::optional<std::string> ProcedureManager::GetString(const std::string& key) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    // A stored null string matches this type too and comes back as nullopt without the warning.
    if (auto* v = std::get_if<std::optional<std::string>>(&it->second)) return *v;
    Log::Warning(Format("Procedure value '{0}' is not a string.", key));
    return std::nullopt;
}

bool ProcedureManager::GetBool(const std::string& key, bool defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    if (auto* v = std::get_if<bool>(&it->second)) return *v;
    Log::Warning(Format("Procedure value '{0}' is not a bool.", key));
    return defaultValue;
}

}  // namespace tw::fw
