/*
 * Runs the main screen from its opening until the procedure is left. OnEnter asks for the game
 * form, and the form's success event drives the rest: the background is shown, the previous scene
 * is released and the player is told how the save was opened. After that OnUpdate watches the
 * storage for new write failures. OnLeave closes the form and removes the handlers.
 */
#include "startup/ProcedureMain.h"

#include "core/DataTables/DREntity.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include <ctime>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Log.h"
#include "engine/ProcessClock.h"
#include "framework/EntityManager.h"
#include "framework/Events.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/TipMessageForm.h"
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
    // Cleared so that a second entry does not start with the form or background id of the first.
    m_GameForm = nullptr;
    backgroundId.reset();
    if (fw::EventPool* ev = GameEntry::Event) {
        ev->Subscribe(fw::OpenUIFormSuccessEventArgs::EventId(), this, &ProcedureMain::OnOpenUIFormSuccess);
        ev->Subscribe(BackgroundShownEvent::EventId(), this, &ProcedureMain::OnBackgroundShown);
        m_Subscribed = true;
    }
    // Has to follow the base OnEnter, which has just copied the old name into previousSceneName;
    // otherwise the main scene would count as its own previous scene.
    SetCurrentSceneName(Owner(), AssetUtility::GetSceneAsset(Constant::ProcedureData::MainSceneName));
    OpenGameForm();
}

void ProcedureMain::OnUpdate(float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(elapsed, realElapsed);
    CheckStoreWrites();
}

void ProcedureMain::CheckStoreWrites() {
    Engine* engine = Engine::Current();
    // Until the form is open the count is not even read, so failures from before that are still
    // reported afterwards instead of being lost.
    if (!engine || !m_GameForm || !GameEntry::UI) return;
    const int failures = engine->storage().WriteFailureCount();
    // Any change of the count gives one tip: from 0 to 3 opens a single tip, staying at 3 opens
    // none, and a later 4 opens another.
    if (failures == m_SeenWriteFailures) return;
    m_SeenWriteFailures = failures;
    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::TipMessageForm, std::string("Tips_SaveNotKept"));
}

void ProcedureMain::OnLeave(bool isShutdown) {
    ProcedureBase::OnLeave(isShutdown);
    if (m_GameForm) {
        // Fades out, except when the application is shutting down.
        m_GameForm->Close(isShutdown);
        // The accessor GameForm() gives nullptr from here on.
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
    // Passing this as user data marks the request, so that OnOpenUIFormSuccess can recognise its
    // own form.
    if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::GameForm, this);
}

void ProcedureMain::ShowGameBackground() {
    fw::EntityManager* entities = GameEntry::Entity;
    if (!entities) return;
    // The same id goes into the entity's data and into backgroundId, which stays empty if the show
    // request is refused.
    int id = EntityExtension::GenerateSerialId(*entities);
    if (EntityExtension::ShowGameBackground(
            *entities, std::make_shared<GameBackgroundData>(id, Constant::EntityConst::Background)))
        backgroundId = id;
}

void ProcedureMain::OnOpenUIFormSuccess(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::OpenUIFormSuccessEventArgs&>(args);
    // The tips this class opens carry text as their user data, not this, so their success events
    // stop here.
    if (!e.UserData.Is(this) || !e.UIForm) return;
    auto* form = dynamic_cast<tw::game::GameForm*>(e.UIForm->Logic());
    if (!form) return;
    // Stored before the background is shown, because the sea director reaches the main screen
    // through this pointer.
    m_GameForm = form;
    // Scripts that restart the game (the kill test) wait for this line to know it came up.
    Log::Info("Main screen shown.");
    ShowGameBackground();
    // Only sets the flag; the old scene goes in the next base OnUpdate, when the main form is
    // already open.
    UnloadPreviousScene();
    ShowStoreNotice();
}

namespace {
// Shown once a run, the first time the main screen is up.
struct StoreNoticeShown {
    bool shown = false;
};
}  // namespace

void ProcedureMain::ShowStoreNotice() {
    Engine* engine = Engine::Current();
    if (!engine || !GameEntry::UI || engine->config().dataDir.empty()) return;
    // The flag belongs to the engine's run and not to this procedure, so entering the main
    // procedure again does not repeat the notice.
    bool& shown = engine->RunScoped<StoreNoticeShown>().shown;
    if (shown) return;
    // Set before the outcome is looked at, so a save that opened normally uses up the one notice
    // as well.
    shown = true;
    const Storage& storage = engine->storage();
    switch (storage.LastOutcome()) {
        case Storage::Outcome::Opened: return;
        case Storage::Outcome::Restored: {
            const BackupInfo* backup = storage.RestoredBackup();
            // The backup time is in milliseconds and time_t here takes seconds, so 90500 becomes
            // 90; the fraction is dropped.
            const std::time_t secs = backup ? static_cast<std::time_t>(backup->utcMillis / 1000) : 0;
            std::tm local{};
            localtime_r(&secs, &local);
            // The pattern gives 16 characters, as in "2024-03-05 14:07", and with the closing zero
            // needs 17 of the 32.
            char when[32];
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
            UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::TipMessageForm, TipWithText{"Tips_SaveRestored", when});
            return;
        }
        case Storage::Outcome::Fresh:
            UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::TipMessageForm, std::string("Tips_SaveFresh"));
            return;
        case Storage::Outcome::InMemory:
            UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::TipMessageForm, std::string("Tips_SaveNotKept"));
            return;
    }
}

void ProcedureMain::OnBackgroundShown(const fw::EventSender&, const fw::GameEventArgs&) {}

}  // namespace tw::game
