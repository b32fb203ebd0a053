/*
 * Puts the stored language, quality and sound settings into force, then brings up the splash
 * scene. OnEnter runs the setup steps in order and ends by starting the resource initialisation,
 * whose callback requests the scene. The success event sets splashLoaded, and the next OnUpdate
 * changes to ProcedureSplash.
 */
#include "startup/ProcedureLaunch.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/BaseService.h"
#include "framework/Events.h"
#include "framework/ResourceService.h"
#include "framework/SettingService.h"
#include "core/AssetUtility.h"
#include "core/BigNumberText.h"
#include "startup/BuildDataComponent.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "startup/LocalizationManager.h"
#include "startup/ProcedureSplash.h"
#include "core/SoundExtension.h"

namespace tw::game {

void ProcedureLaunch::OnEnter() {
    ProcedureBase::OnEnter();
    splashLoaded = false;
    // The handlers are in place before InitResources, because its callback starts the scene load
    // whose result they wait for.
    if (fw::EventPool* events = GameEntry::Event) {
        events->Subscribe(fw::LoadSceneSuccessEventArgs::EventId(), this, &ProcedureLaunch::OnLoadSceneSuccess);
        events->Subscribe(fw::LoadSceneFailureEventArgs::EventId(), this, &ProcedureLaunch::OnLoadSceneFailure);
        m_Subscribed = true;
    }
    if (GameEntry::BuildData) GameEntry::BuildData->InitBuildInfo();
    InitLanguageSettings();
    BigNumberText::ApplyStoredFormat();
    InitQualitySettings();
    InitSoundSettings();
    if (GameEntry::BuildData) GameEntry::BuildData->InitDefaultDictionary();
    // The callback holds a bare this, so the procedure has to be alive when the initialisation
    // ends.
    if (GameEntry::Resource) GameEntry::Resource->InitResources([this] { OnResourceInitComplete(); });
}

void ProcedureLaunch::OnUpdate(float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(elapsed, realElapsed);
    if (!splashLoaded) return;
    // The flag is used up before the change of state, so one loaded splash scene causes one
    // change.
    splashLoaded = false;
    ChangeState<ProcedureSplash>();
}

void ProcedureLaunch::OnLeave(bool isShutdown) {
    // Each removal names the same event id, object and method as the matching Subscribe in
    // OnEnter.
    if (m_Subscribed && GameEntry::Event) {
        GameEntry::Event->Unsubscribe(fw::LoadSceneSuccessEventArgs::EventId(), this,
                                      &ProcedureLaunch::OnLoadSceneSuccess);
        GameEntry::Event->Unsubscribe(fw::LoadSceneFailureEventArgs::EventId(), this,
                                      &ProcedureLaunch::OnLoadSceneFailure);
    }
    m_Subscribed = false;
    ProcedureBase::OnLeave(isShutdown);
}

void ProcedureLaunch::InitLanguageSettings() {
    LocalizationManager* loc = LocalizationManager::Current();
    if (!loc) return;
    std::string stored =
        GameEntry::Setting ? GameEntry::Setting->GetString(Constant::Setting::Language) : std::string();
    // A missing setting service and a language never chosen both end up here, and the default is
    // set without a warning.
    if (stored.empty()) {
        loc->SetCurrentLanguage("ChineseSimplified");
        return;
    }
    // A name the package rejects leaves the language it had; at launch that is none yet, and
    // a game without a language would show only missing-key texts.
    if (loc->SetCurrentLanguage(stored)) return;
    // The fallback comes before the warning so that the message names the language really in
    // force: ChineseSimplified if there was none, otherwise the one that was already set.
    if (loc->GetLanguage() == fw::Language::Unspecified) loc->SetCurrentLanguage("ChineseSimplified");
    Log::Warning(Format("Language '{0}' in the settings is unknown; '{1}' stays.", stored, loc->CurrentLanguage()));
}

void ProcedureLaunch::InitQualitySettings() {
    if (fw::BaseService* base = GameEntry::Base) {
        // Level 5 applies both without a setting service and as the default for a key not stored.
        int level = GameEntry::Setting ? GameEntry::Setting->GetInt(Constant::Setting::QualityLevel, 5) : 5;
        base->SetQualityLevel(level);
        base->SetVSyncCount(0);
    }
    Log::Info("Init quality settings complete.");
}

void ProcedureLaunch::InitSoundSettings() {
    fw::SettingService* settings = GameEntry::Setting;
    // Handles one sound group: its mute state and volume come from the settings, or are unmuted
    // and defaultVolume when there is no setting service.
    auto apply = [&](const char* group, const char* mutedKey, const char* volumeKey, float defaultVolume) {
        SoundExtension::Mute(group, settings ? settings->GetBool(mutedKey, false) : false);
        SoundExtension::SetVolume(group, settings ? settings->GetFloat(volumeKey, defaultVolume) : defaultVolume);
    };
    // With nothing stored, the Music group starts at 0.3 and the Sound group at 1.0, both unmuted.
    apply("Music", Constant::Setting::MusicMuted, Constant::Setting::MusicVolume, 0.3f);
    apply("Sound", Constant::Setting::SoundMuted, Constant::Setting::SoundVolume, 1.0f);
    if (settings) settings->Save();
    Log::Info("Init sound settings complete.");
}

void ProcedureLaunch::OnResourceInitComplete() {
    // The scene is asked for only now, after the resource initialisation has reported its end. The
    // user data this is what both handlers check.
    if (GameEntry::Scene)
        GameEntry::Scene->LoadScene(AssetUtility::GetSceneAsset(Constant::ProcedureData::SplashSceneName),
                                    Constant::AssetPriority::SceneAsset, this);
}

void ProcedureLaunch::OnLoadSceneSuccess(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadSceneSuccessEventArgs&>(args);
    // Scene loads started by others reach this handler too and must not end the launch.
    if (!e.UserData.Is(this)) return;
    splashLoaded = true;
    Log::Info(Format("Load scene '{0}' OK.", e.SceneAssetName));
}

void ProcedureLaunch::OnLoadSceneFailure(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadSceneFailureEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    Log::Error(Format("Load scene '{0}' failure, error message '{1}'.", e.SceneAssetName, e.ErrorMessage));
}

}  // namespace tw::game
