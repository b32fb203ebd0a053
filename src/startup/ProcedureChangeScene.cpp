/*
 * Carries the game from one scene to the next. OnEnter drops old scenes, looks up the table row
 * for the requested id and starts the load; the load events come through the shared event pool and
 * only set a flag or write to the log. OnUpdate watches that flag, then clears away the old
 * scene's entities and forms, settles the music and changes state. While the flag is false the
 * procedure stays where it is.
 */
#include "startup/ProcedureChangeScene.h"

#include "core/DataTables/DRScene.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/BaseService.h"
#include "framework/EntityManager.h"
#include "framework/Events.h"
#include "framework/ResourceService.h"
#include "framework/SoundService.h"
#include "framework/UIManager.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "core/SoundExtension.h"

namespace tw::game {

void ProcedureChangeScene::OnEnter() {
    ProcedureBase::OnEnter();
    m_IsChangeSceneComplete = false;
    // The handlers are added before LoadScene is called, so a result reported during that call is
    // not missed.
    if (fw::EventPool* ev = GameEntry::Event) {
        ev->Subscribe(fw::LoadSceneSuccessEventArgs::EventId(), this, &ProcedureChangeScene::OnLoadSceneSuccess);
        ev->Subscribe(fw::LoadSceneFailureEventArgs::EventId(), this, &ProcedureChangeScene::OnLoadSceneFailure);
        ev->Subscribe(fw::LoadSceneUpdateEventArgs::EventId(), this, &ProcedureChangeScene::OnLoadSceneUpdate);
        ev->Subscribe(fw::LoadSceneDependencyAssetEventArgs::EventId(), this,
                      &ProcedureChangeScene::OnLoadSceneDependencyAsset);
        // Lets OnLeave remove the handlers only if an event pool was there to take them.
        m_Subscribed = true;
    }

    // Only the scene of the procedure before stays (the splash stays up while the next loads).
    fw::ResourceService* scenes = GameEntry::Scene;
    // With no previous scene name every loaded scene goes. Otherwise the scene of that name
    // survives, and the comparison with the wanted asset further down relies on it.
    if (scenes)
        for (const std::string& loaded : scenes->GetLoadedSceneAssetNames())
            if (previousSceneName.empty() || loaded != previousSceneName) scenes->UnloadScene(loaded);

    if (GameEntry::Base) GameEntry::Base->ResetNormalGameSpeed();

    int sceneId = GetNextSceneId(Owner());
    // Id 2 leads to ProcedureMenu and any other id to ProcedureMain. The choice is made here but
    // used only when OnUpdate sees the change complete.
    m_ChangeToMenu = sceneId == MenuSceneId;
    const auto* table = DataTableExtension::GetTable<DRScene>();
    const DRScene* row = table ? table->GetDataRow(sceneId) : nullptr;
    // A missing table and a missing row are treated alike: a warning and no load.
    if (!row) {
        Log::Warning(Format("Can not load scene '{0}' from data table.", sceneId));
        return;
    }
    std::string asset = AssetUtility::GetSceneAsset(row->AssetName);
    if (asset != previousSceneName) {
        // Passing this as user data lets the handlers tell this load from loads started elsewhere.
        if (scenes) scenes->LoadScene(asset, Constant::AssetPriority::SceneAsset, this);
    } else {
        // The wanted scene is the one spared above, so no load is started and no event will come;
        // completion has to be set by hand.
        m_IsChangeSceneComplete = true;
    }
    m_BackgroundMusicId = row->BackgroundMusicId;
}

void ProcedureChangeScene::OnUpdate(float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(elapsed, realElapsed);
    if (!m_IsChangeSceneComplete) return;
    // Without a previous scene the whole block is skipped, the music change included.
    if (!previousSceneName.empty()) {
        if (fw::EntityManager* entities = GameEntry::Entity) {
            entities->HideAllLoadingEntities();
            entities->HideAllLoadedEntities();
        }
        if (fw::UIManager* ui = GameEntry::UI) {
            ui->CloseAllLoadedUIForms();
            ui->CloseAllLoadingUIForms();
        }
        int previousMusic = GetIntValue(Owner(), Constant::ProcedureData::PreviousBackgroundMusicId, 0);
        // If 3 was the last music stored, a row with 3 lets it run on and a row with 0 changes
        // nothing either; a row with 5 stops the sounds, starts 5 and stores 5 for the next
        // comparison.
        if (m_BackgroundMusicId > 0 && m_BackgroundMusicId != previousMusic) {
            if (fw::SoundService* sound = GameEntry::Sound) {
                sound->StopAllLoadingSounds();
                sound->StopAllLoadedSounds();
            }
            SoundExtension::PlayMusic(m_BackgroundMusicId);
            SetIntValue(Owner(), Constant::ProcedureData::PreviousBackgroundMusicId, m_BackgroundMusicId);
        }
    }
    if (m_ChangeToMenu) ChangeState<ProcedureMenu>();
    else ChangeState<ProcedureMain>();
}

void ProcedureChangeScene::OnLeave(bool isShutdown) {
    if (m_Subscribed && GameEntry::Event) {
        fw::EventPool* ev = GameEntry::Event;
        ev->Unsubscribe(fw::LoadSceneSuccessEventArgs::EventId(), this, &ProcedureChangeScene::OnLoadSceneSuccess);
        ev->Unsubscribe(fw::LoadSceneFailureEventArgs::EventId(), this, &ProcedureChangeScene::OnLoadSceneFailure);
        ev->Unsubscribe(fw::LoadSceneUpdateEventArgs::EventId(), this, &ProcedureChangeScene::OnLoadSceneUpdate);
        ev->Unsubscribe(fw::LoadSceneDependencyAssetEventArgs::EventId(), this,
                        &ProcedureChangeScene::OnLoadSceneDependencyAsset);
    }
    m_Subscribed = false;
    ProcedureBase::OnLeave(isShutdown);
}

void ProcedureChangeScene::OnLoadSceneSuccess(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadSceneSuccessEventArgs&>(args);
    // The handler is subscribed under this event's id only, which makes the cast above valid.
    // Events of other loads arrive here too and are passed over.
    if (!e.UserData.Is(this)) return;
    Log::Info(Format("Load scene '{0}' OK.", e.SceneAssetName));
    // Only the flag changes here; the change of state waits for OnUpdate, so it does not happen in
    // the middle of event delivery.
    m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadSceneFailureEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    Log::Error(Format("Load scene '{0}' failure, error message '{1}'.", e.SceneAssetName, e.ErrorMessage));
}

void ProcedureChangeScene::OnLoadSceneUpdate(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadSceneUpdateEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    Log::Info(Format("Load scene '{0}' update, progress '{1:P2}'.", e.SceneAssetName, e.Progress));
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadSceneDependencyAssetEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    Log::Info(Format("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", e.SceneAssetName,
                     e.DependencyAssetName, e.LoadedCount, e.TotalCount));
}

}  // namespace tw::game
