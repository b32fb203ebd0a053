#pragma once
// Unloads the scenes that are no longer needed, loads the scene "NextSceneId" names and changes
// its background music, then goes on to the menu (scene 2) or the main procedure.
#include "framework/EventPool.h"
#include "startup/ProcedureBase.h"

namespace tw::game {

class ProcedureChangeScene final : public ProcedureBase {
public:
    static constexpr int MenuSceneId = 2;

    bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }

protected:
    void OnEnter() override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnLeave(bool isShutdown) override;

private:
    void OnLoadSceneSuccess(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadSceneFailure(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadSceneUpdate(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadSceneDependencyAsset(const fw::EventSender& sender, const fw::GameEventArgs& e);

    bool m_ChangeToMenu = false;
    bool m_IsChangeSceneComplete = false;
    int m_BackgroundMusicId = 0;
    bool m_Subscribed = false;
};

}  // namespace tw::game
