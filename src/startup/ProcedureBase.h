#pragma once
// Base of the game's procedures: the shared procedure values and the rule that unloads the scene
// of the procedure before, once a procedure says it may go.
#include <optional>
#include <string>

#include "framework/ProcedureManager.h"

namespace tw::game {

class ProcedureBase : public fw::Procedure {
public:
    bool ShouldUnloadPreviousScene() const { return m_ShouldUnloadPreviousScene; }
    void SetShouldUnloadPreviousScene(bool value) { m_ShouldUnloadPreviousScene = value; }
    // The scene that was current when this procedure entered ("" once it has been dealt with).
    const std::string& PreviousSceneName() const { return previousSceneName; }

    static int GetIntValue(const fw::ProcedureManager& owner, const std::string& key, int defaultValue);
    static void SetIntValue(fw::ProcedureManager& owner, const std::string& key, int value);
    static std::optional<std::string> GetStringValue(const fw::ProcedureManager& owner, const std::string& key);
    static void SetStringValue(fw::ProcedureManager& owner, const std::string& key, std::optional<std::string> value);
    static bool GetBoolValue(const fw::ProcedureManager& owner, const std::string& key, bool defaultValue);
    static void SetBoolValue(fw::ProcedureManager& owner, const std::string& key, bool value);

    static void SetNextSceneId(fw::ProcedureManager& owner, int sceneId);
    static int GetNextSceneId(const fw::ProcedureManager& owner);
    static void SetCurrentSceneName(fw::ProcedureManager& owner, const std::string& name);
    static std::optional<std::string> GetCurrentSceneName(const fw::ProcedureManager& owner);

protected:
    void OnEnter() override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void UnloadPreviousScene() { m_ShouldUnloadPreviousScene = true; }

    std::string previousSceneName;

private:
    bool m_ShouldUnloadPreviousScene = false;
};

}  // namespace tw::game
