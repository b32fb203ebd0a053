#pragma once
// The entry component of the launcher scene and the static registry through which all game code
// reaches the framework's services and the game's own components.
#include <functional>

#include "engine/Object.h"

namespace tw::fw {
struct Services;
class BaseService;
class ConfigService;
class DataTableService;
class EntityManager;
class EventPool;
class LocalizationService;
class ProcedureManager;
class ResourceService;
class SettingService;
class SoundService;
class UIManager;
}  // namespace tw::fw

namespace tw::game {

class BuildDataComponent;
class PersistentDataComponent;

class GameEntry final : public Component {
public:
    static constexpr int FrameRate = 30;

    // Written once when the launcher starts, read everywhere. Null before that and after Unbind().
    static inline fw::BaseService* Base = nullptr;
    static inline fw::ConfigService* Config = nullptr;
    static inline fw::DataTableService* DataTable = nullptr;
    static inline fw::EntityManager* Entity = nullptr;
    static inline fw::EventPool* Event = nullptr;
    static inline fw::LocalizationService* Localization = nullptr;
    static inline fw::ProcedureManager* Procedure = nullptr;
    static inline fw::ResourceService* Resource = nullptr;
    // Scenes load through the resource service.
    static inline fw::ResourceService* Scene = nullptr;
    static inline fw::SettingService* Setting = nullptr;
    static inline fw::SoundService* Sound = nullptr;
    static inline fw::UIManager* UI = nullptr;
    static inline BuildDataComponent* BuildData = nullptr;
    static inline PersistentDataComponent* PersistentData = nullptr;
    // Whether the start marks the tutorial done (the rule); false shows the tutorial from where
    // the store left it. The game sets it before the launcher starts.
    static inline bool PassTutorialAtStart = true;

    // The framework the launcher runs on; given by the game before it builds the launcher scene.
    static void SetFramework(fw::Services* services) { s_Framework = services; }
    // What runs once every service is bound: the startup finds its own components in the launcher
    // scene (given as the root) and starts the entrance procedure.
    using Entrance = std::function<void(GameObject& launcher)>;
    static void SetEntrance(Entrance entrance) { s_Entrance = std::move(entrance); }
    // Forgets every service (the framework is going away).
    static void Unbind();

    void Start() override;
    void OnDestroy() override;
    // Only until it has started: the registry is bound once.
    bool WantsUpdate() const override { return !m_Started; }
    const char* TypeName() const override { return "GameEntry"; }

private:
    static inline fw::Services* s_Framework = nullptr;
    static inline Entrance s_Entrance;
    bool m_Started = false;
    bool m_Bound = false;
};

}  // namespace tw::game
