// The game as the runner sees it: configures the framework (groups, logics, procedures, the
// dictionary parser), builds the launcher scene whose entry component starts the procedures.
#include "framework/Game.h"
#include "core/CoreComponents.h"
#include "sea/GameBackground.h"
#include "mainscreen/CannonSlot.h"
#include "sea/SeaCombat.h"
#include "sea/SeaLayers.h"
#include "startup/TidewickGame.h"
#include "bridge/PlatformBridge.h"
#include "core/DataCheck.h"
#include "core/Global.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Template.h"
#include "framework/EntityManager.h"
#include "framework/LocalizationService.h"
#include "framework/ProcedureManager.h"
#include "framework/Services.h"
#include "framework/SoundService.h"
#include "framework/UIManager.h"
#include "forms/AutoCombineForms.h"
#include "forms/ChapterForms.h"
#include "forms/LangItem.h"
#include "forms/OfferForms.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/GuideMaskForm.h"
#include "mainscreen/ShopForm.h"
#include "forms/SettingForms.h"
#include "forms/UnlockForms.h"
#include "forms/UpgradeForms.h"
#include "mainscreen/UIExtension.h"
#include "core/AssetUtility.h"
#include "startup/BuildDataComponent.h"
#include "core/GameEntry.h"
#include "startup/LocalizationCheck.h"
#include "startup/LocalizationManager.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureLaunch.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "startup/ProcedurePreload.h"
#include "startup/ProcedureSplash.h"
#include "startup/StartupComponents.h"
#include "core/SoundExtension.h"
#include "startup/XmlLocalizationHelper.h"

namespace tw::game {

namespace {

// UI groups by depth: the main screen, its dialogs, the tutorial mask, toasts on top.
struct UIGroupConfig {
    const char* name;
    int depth;
};
constexpr UIGroupConfig kUIGroups[] = {{"Main", 0}, {"Popup", 1}, {"Guide", 2}, {"Tips", 3}};

struct EntityGroupConfig {
    const char* name;
    float autoReleaseInterval;
    int capacity;
    float expireTime;
    int priority;
};
// Pools sized for a busy sea: many fish and shots, a few backdrops.
constexpr EntityGroupConfig kEntityGroups[] = {
    {"Background", 60, 8, 60, 0},
    {"Fish", 60, 64, 60, 1},
    {"Battery", 60, 64, 60, 2},
    {"Tip", 60, 48, 60, 3},
};

class TidewickGame final : public fw::IGame {
public:
    // Templates name the game's components, so they are known before any template is built
    // (the data check reads them without starting the game).
    TidewickGame() {
        RegisterCoreComponents();
        RegisterStartupComponents();
        RegisterSeaDirectorComponents();
        RegisterBoardComponents();
        RegisterShopComponents();
        RegisterLangItem();
    }

    bool Start(fw::Services& services, const fw::GameOptions& options) override {
        Engine* engine = Engine::Current();
        if (!engine || !services.Procedure || !services.UI || !services.Entity || !services.Sound ||
            !services.Localization) {
            Log::Error("The game needs the engine and every framework service.");
            return false;
        }
        m_Services = &services;
        engine->physics().SetLayerCollision(kFishLayer, kFishLayer, false);
        // Run-wide state starts afresh with every run.
        Global::TotalPreloadCount = 0;
        Global::PreloadCount = 0;
        SoundExtension::Reset();

        services.Localization->SetDictionaryParser(&XmlLocalizationHelper::ParseDictionary);
        StartLocalization(*services.Localization);
        for (const auto& g : kUIGroups) services.UI->AddUIGroup(g.name, g.depth);
        services.UI->RegisterLogic<GameForm>("GameForm");
        UIExtension::RegisterForms(*services.UI);
        RegisterShopForms(*services.UI);
        RegisterUnlockForms(*services.UI);
        RegisterChapterForms(*services.UI);
        RegisterAutoCombineForms(*services.UI);
        RegisterUpgradeForms(*services.UI);
        RegisterOfferForms(*services.UI);
        RegisterSettingForms(*services.UI);
        RegisterGuideForms(*services.UI);
        StartPlatformBridge(*services.UI, engine->messages(), engine->config().dataDir,
                            options.ads == fw::AdsMode::Complete ? DesktopAdsAnswer::Complete
                            : options.ads == fw::AdsMode::Fail   ? DesktopAdsAnswer::Fail
                                                                 : DesktopAdsAnswer::Ask);
        for (const auto& g : kEntityGroups)
            services.Entity->AddEntityGroup(g.name, g.autoReleaseInterval, g.capacity, g.expireTime, g.priority);
        RegisterSeaCombat(*services.Entity);
        RegisterSeaDirector(*services.Entity);
        services.Sound->AddSoundGroup("Music", 1, false, false, 1.0f);
        services.Sound->AddSoundGroup("Sound", 8, false, false, 1.0f);

        std::vector<std::unique_ptr<fw::Procedure>> procedures;
        procedures.push_back(std::make_unique<ProcedureLaunch>());
        procedures.push_back(std::make_unique<ProcedureSplash>());
        procedures.push_back(std::make_unique<ProcedurePreload>());
        procedures.push_back(std::make_unique<ProcedureChangeScene>());
        procedures.push_back(std::make_unique<ProcedureMenu>());
        procedures.push_back(std::make_unique<ProcedureMain>());
        if (!services.Procedure->Initialize(std::move(procedures))) {
            StopLocalization();
            return false;
        }

        // The launcher stays for the whole run and is none of the scenes the scene service swaps.
        GameEntry::SetFramework(&services);
        GameEntry::PassTutorialAtStart = !options.tutorial;
        std::string error;
        std::unique_ptr<GameObject> launcher =
            engine->templates().Instantiate(AssetUtility::GetSceneAsset("Launcher"), &error);
        if (!launcher) {
            Log::Error("Cannot build the launcher scene: " + error);
            GameEntry::SetFramework(nullptr);
            StopLocalization();
            return false;
        }
        engine->world().AddChild(std::move(launcher));
        return true;
    }

    std::string FatalError() const override {
        if (!m_Services || !m_Services->Procedure) return {};
        const auto* preload = m_Services->Procedure->GetProcedure<ProcedurePreload>();
        return preload ? preload->LoadFailure() : std::string();
    }

    void Update(float, float) override {
        if (DesktopGameActivity* platform = CurrentDesktopActivity()) platform->Update();
    }
    // The desktop stand-in tells the bridge, as the phone's activity would.
    void OnFocusChanged(bool focused) override {
        if (DesktopGameActivity* platform = CurrentDesktopActivity()) platform->OnFocusChanged(focused);
    }
    void OnMinimized(bool minimized) override {
        if (DesktopGameActivity* platform = CurrentDesktopActivity()) platform->OnMinimized(minimized);
    }

    void Shutdown() override {
        if (!m_Services) return;
        StopPlatformBridge();
        // Procedures leave while every service they close or stop is still there.
        if (m_Services->Procedure) m_Services->Procedure->Shutdown();
        GameEntry::Unbind();
        GameEntry::SetFramework(nullptr);
        StopLocalization();
        m_Services = nullptr;
    }

    std::vector<std::string> CheckData() override {
        std::vector<std::string> problems = CheckDataTables();
        for (std::string& p : CheckLocalization()) problems.push_back(std::move(p));
        return problems;
    }

private:
    // Terms before the launcher builds, so its texts resolve from the first frame.
    void StartLocalization(fw::LocalizationService& dictionary) {
        m_Localization.Bind(&dictionary);
        // The framework's dictionary holds one language: once the launch has filled it, a change
        // of language fills it again in the new one.
        m_Localization.SetDictionaryReloader([&dictionary] {
            if (dictionary.DictionaryCount() == 0 || !GameEntry::BuildData) return;
            dictionary.RemoveAllRawStrings();
            GameEntry::BuildData->InitDefaultDictionary();
        });
        m_Localization.LoadTerms();
        m_Localization.Install();
    }
    void StopLocalization() {
        m_Localization.Uninstall();
        m_Localization.SetDictionaryReloader({});
        m_Localization.Unbind();
    }

    LocalizationManager m_Localization;
    fw::Services* m_Services = nullptr;
};

}  // namespace

}  // namespace tw::game

namespace tw::game {
std::unique_ptr<fw::IGame> CreateTidewick() { return std::make_unique<TidewickGame>(); }
}  // namespace tw::game
