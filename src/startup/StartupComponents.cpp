/*
 * Registers the factories that build the startup components from templates, and sets Enter as the
 * game entry's entrance. Registration starts nothing: Enter later finds the build data in the
 * launcher and starts the launch procedure. It must therefore run before the launcher template is
 * instantiated.
 */
#include "startup/StartupComponents.h"

#include "core/GameEntry.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "framework/ProcedureManager.h"
#include "startup/BuildDataComponent.h"
#include "startup/ProcedureLaunch.h"
#include "startup/SplashSlider.h"

namespace tw::game {

namespace {
void Enter(GameObject& launcher) {
    // Searched from the root, so the component may sit on another branch than the launcher object
    // passed in. Finding none only warns, and the start goes on.
    GameEntry::BuildData = launcher.Root()->GetComponentInChildren<BuildDataComponent>(true);
    if (!GameEntry::BuildData) Log::Warning("Game entry found no build data component in the launcher scene.");
    fw::ProcedureManager* procedures = GameEntry::Procedure;
    // A procedure already running is left alone, so entering twice does not restart the launch.
    if (!procedures || procedures->CurrentProcedure()) return;
    if (!procedures->HasProcedure<ProcedureLaunch>()) Log::Error("The entrance procedure is not registered.");
    else procedures->StartProcedure<ProcedureLaunch>();
}
}  // namespace

void RegisterStartupComponents() {
    GameEntry::SetEntrance(&Enter);
    auto& reg = ComponentRegistry::Instance();
    reg.Register("GameEntry", [](GameObject& owner, const Json&, TemplateContext&) -> Component* {
        return owner.AddComponent<GameEntry>();
    });
    reg.Register("BuildData", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* b = owner.AddComponent<BuildDataComponent>();
        b->SetBuildInfoTextAsset(ctx.String(p, "buildInfo", ""));
        b->SetDefaultDictionaryTextAsset(ctx.String(p, "defaultDictionary", ""));
        return b;
    });
    reg.Register("SplashSlider", [](GameObject& owner, const Json&, TemplateContext&) -> Component* {
        return owner.AddComponent<SplashSlider>();
    });
}

}  // namespace tw::game
