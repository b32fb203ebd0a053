#pragma once
// The menu scene: starts the game at once, back through the scene change to the main scene.
#include "framework/EventPool.h"
#include "startup/ProcedureBase.h"

namespace tw::game {

class ProcedureMenu final : public ProcedureBase {
public:
    void StartGame() { m_StartGame = true; }

protected:
    void OnEnter() override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnLeave(bool isShutdown) override;

private:
    void OnOpenUIFormSuccess(const fw::EventSender& sender, const fw::GameEventArgs& e);

    bool m_StartGame = false;
    bool m_Subscribed = false;
};

}  // namespace tw::game
