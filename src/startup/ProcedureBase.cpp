/*
 * Keeps the values that procedures hand to one another in the owning ProcedureManager, and unloads
 * the scene a procedure took over from. OnEnter records the current scene name as the previous
 * one; a later request sets a flag, and OnUpdate acts on it. A derived procedure therefore has to
 * call the base OnEnter before it stores its own scene name, or the old name is lost.
 */
#include "startup/ProcedureBase.h"

#include "framework/ResourceService.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

int ProcedureBase::GetIntValue(const fw::ProcedureManager& owner, const std::string& key, int defaultValue) {
    return owner.GetInt(key, defaultValue);
}
void ProcedureBase::SetIntValue(fw::ProcedureManager& owner, const std::string& key, int value) {
    owner.SetInt(key, value);
}
std::optional<std::string> ProcedureBase::GetStringValue(const fw::ProcedureManager& owner, const std::string& key) {
    return owner.GetString(key);
}
void ProcedureBase::SetStringValue(fw::ProcedureManager& owner, const std::string& key,
                                   std::optional<std::string> value) {
    owner.SetString(key, std::move(value));
}
bool ProcedureBase::GetBoolValue(const fw::ProcedureManager& owner, const std::string& key, bool defaultValue) {
    return owner.GetBool(key, defaultValue);
}
void ProcedureBase::SetBoolValue(fw::ProcedureManager& owner, const std::string& key, bool value) {
    owner.SetBool(key, value);
}

void ProcedureBase::SetNextSceneId(fw::ProcedureManager& owner, int sceneId) {
    SetIntValue(owner, Constant::ProcedureData::NextSceneId, sceneId);
}
int ProcedureBase::GetNextSceneId(const fw::ProcedureManager& owner) {
    // An id that was never stored reads as 0.
    return GetIntValue(owner, Constant::ProcedureData::NextSceneId, 0);
}
void ProcedureBase::SetCurrentSceneName(fw::ProcedureManager& owner, const std::string& name) {
    SetStringValue(owner, Constant::ProcedureData::CurrentSceneName, name);
}
std::optional<std::string> ProcedureBase::GetCurrentSceneName(const fw::ProcedureManager& owner) {
    return GetStringValue(owner, Constant::ProcedureData::CurrentSceneName);
}

void ProcedureBase::OnEnter() {
    fw::Procedure::OnEnter();
    m_ShouldUnloadPreviousScene = false;
    // A name never stored and an empty one both become "", which OnUpdate takes as nothing to
    // unload.
    previousSceneName = GetCurrentSceneName(Owner()).value_or("");
}

void ProcedureBase::OnUpdate(float elapsed, float realElapsed) {
    fw::Procedure::OnUpdate(elapsed, realElapsed);
    if (!m_ShouldUnloadPreviousScene) return;
    if (!previousSceneName.empty()) {
        auto current = GetCurrentSceneName(Owner());
        fw::ResourceService* scenes = GameEntry::Scene;
        // A scene that is still the current one is kept: after a move from A to B, A goes, but
        // while A is still current it stays.
        if ((!current || previousSceneName != *current) && scenes && scenes->SceneIsLoaded(previousSceneName))
            scenes->UnloadScene(previousSceneName);
    }
    // Cleared even when nothing was unloaded, so one request is handled once.
    previousSceneName.clear();
    m_ShouldUnloadPreviousScene = false;
}

}  // namespace tw::game
