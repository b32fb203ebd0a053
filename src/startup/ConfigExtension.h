#pragma once
// Loading configuration files ("DefaultConfig") through the framework's config service.
#include <string>

#include "framework/EventPool.h"

namespace tw::fw {
class ConfigService;
}

namespace tw::game {

class ConfigExtension {
public:
    ConfigExtension() = delete;
    // Loads "Game/Configs/<configName>.txt"; the result events carry userData.
    static void LoadConfig(fw::ConfigService& configComponent, const std::string& configName,
                           fw::UserData userData = {});
};

}  // namespace tw::game
