/*
 * Turns a bare config name into its asset path and hands the load to the config service with the
 * shared config priority; an empty name is logged and starts no load.
 */
#include "startup/ConfigExtension.h"

#include "engine/Log.h"
#include "framework/ConfigService.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"

namespace tw::game {

void ConfigExtension::LoadConfig(fw::ConfigService& configComponent, const std::string& configName,
                                 fw::UserData userData) {
    if (configName.empty()) {
        Log::Warning("Config name is invalid.");
        return;
    }
    configComponent.LoadConfig(configName, AssetUtility::GetConfigAsset(configName),
                               Constant::AssetPriority::ConfigAsset, std::move(userData));
}

}  // namespace tw::game
