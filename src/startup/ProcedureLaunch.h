#pragma once
// Entrance: applies the stored settings, reads the build data and the default dictionary, then
// loads the splash scene.
#include "framework/EventPool.h"
#include "startup/ProcedureBase.h"

namespace tw::game {

class ProcedureLaunch final : public ProcedureBase {
protected:
    void OnEnter() override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnLeave(bool isShutdown) override;

private:
    void InitLanguageSettings();
    void InitQualitySettings();
    void InitSoundSettings();
    void OnResourceInitComplete();
    void OnLoadSceneSuccess(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadSceneFailure(const fw::EventSender& sender, const fw::GameEventArgs& e);

    bool splashLoaded = false;
    bool m_Subscribed = false;
};

}  // namespace tw::game
