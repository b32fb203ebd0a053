/*
 * Passes straight through the menu: OnEnter stores the menu as the current scene and requests the
 * start, and the first OnUpdate hands the configured main scene id to ProcedureChangeScene.
 */
#include "startup/ProcedureMenu.h"

#include "core/Global.h"
#include "framework/ConfigService.h"
#include "framework/Events.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedurePreload.h"

namespace tw::game {

void ProcedureMenu::OnEnter() {
    ProcedureBase::OnEnter();
    if (fw::EventPool* ev = GameEntry::Event) {
        ev->Subscribe(fw::OpenUIFormSuccessEventArgs::EventId(), this, &ProcedureMenu::OnOpenUIFormSuccess);
        m_Subscribed = true;
    }
    // Stored after the base OnEnter, so previousSceneName still holds the scene before the menu
    // for the comparison below.
    SetCurrentSceneName(Owner(), AssetUtility::GetSceneAsset(Constant::ProcedureData::MenuSceneName));
    StartGame();
    if (previousSceneName == AssetUtility::GetSceneAsset(Constant::ProcedureData::SplashSceneName))
        Global::PreloadAssetLoaded(1);
}

void ProcedureMenu::OnUpdate(float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(elapsed, realElapsed);
    if (!m_StartGame) return;
    // Without a config service the id is 0. An id equal to ProcedureChangeScene::MenuSceneId would
    // lead back to this procedure.
    int mainScene = GameEntry::Config ? GameEntry::Config->GetInt(ProcedurePreload::MainSceneConfig) : 0;
    SetNextSceneId(Owner(), mainScene);
    ChangeState<ProcedureChangeScene>();
}

void ProcedureMenu::OnLeave(bool isShutdown) {
    ProcedureBase::OnLeave(isShutdown);
    if (m_Subscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(fw::OpenUIFormSuccessEventArgs::EventId(), this,
                                      &ProcedureMenu::OnOpenUIFormSuccess);
    m_Subscribed = false;
}

void ProcedureMenu::OnOpenUIFormSuccess(const fw::EventSender&, const fw::GameEventArgs&) {}

}  // namespace tw::game
