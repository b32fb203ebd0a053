#include "startup/ProcedureMain.h"

#include "core/DataTables/DREntity.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/ProcessClock.h"
#include "framework/EntityManager.h"
#include "framework/Events.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "sea/EntityExtension.h"
#include "sea/GameBackground.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

void ProcedureMain::OnEnter() {
    ProcedureBase::OnEnter();
    // How long the start took, from the process's own start: the figure start-up work is judged by.
    Log::Info(Format("Main procedure entered {0:F3} s after the process started.", SecondsSinceProcessStart()));
    m_GameForm = nullptr;
    backgroundId.reset();
    if (fw::EventPool* ev = GameEntry::Event) {
        ev->Subscribe(fw::OpenUIFormSuccessEventArgs::EventId(), this, &ProcedureMain::OnOpenUIFormSuccess);
        ev->Subscribe(BackgroundShownEvent::EventId(), this, &ProcedureMain::OnBackgroundShown);
        m_Subscribed = true;
    }
    SetCurrentSceneName(Owner(), AssetUtility::GetSceneAsset(Constant::ProcedureData::MainSceneName));
    OpenGameForm();
}

void ProcedureMain::OnUpdate(float elapsed, float realElapsed) { ProcedureBase::OnUpdate(elapsed, realElapsed); }

void ProcedureMain::OnLeave(bool isShutdown) {
    ProcedureBase::OnLeave(isShutdown);
    if (m_GameForm) {
        // Fades out, except when the application is shutting down.
        m_GameForm->Close(isShutdown);
        m_GameForm = nullptr;
    }
    if (m_Subscribed && GameEntry::Event) {
        GameEntry::Event->Unsubscribe(fw::OpenUIFormSuccessEventArgs::EventId(), this,
                                      &ProcedureMain::OnOpenUIFormSuccess);
        GameEntry::Event->Unsubscribe(BackgroundShownEvent::EventId(), this, &ProcedureMain::OnBackgroundShown);
    }
    m_Subscribed = false;
}

void ProcedureMain::OpenGameForm() {
    if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::GameForm, this);
}

void ProcedureMain::ShowGameBackground() {
    fw::EntityManager* entities = GameEntry::Entity;
    if (!entities) return;
    int id = EntityExtension::GenerateSerialId(*entities);
    if (EntityExtension::ShowGameBackground(
            *entities, std::make_shared<GameBackgroundData>(id, Constant::EntityConst::Background)))
        backgroundId = id;
}

void ProcedureMain::OnOpenUIFormSuccess(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::OpenUIFormSuccessEventArgs&>(args);
    if (!e.UserData.Is(this) || !e.UIForm) return;
    auto* form = dynamic_cast<tw::game::GameForm*>(e.UIForm->Logic());
    if (!form) return;
    m_GameForm = form;
    // Scripts that restart the game (the kill test) wait for this line to know it came up.
    Log::Info("Main screen shown.");
    ShowGameBackground();
    UnloadPreviousScene();
}

void ProcedureMain::OnBackgroundShown(const fw::EventSender&, const fw::GameEventArgs&) {}

}  // namespace tw::game
