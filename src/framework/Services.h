#pragma once
// The framework's services, one pointer each (owned elsewhere; any may be null), and the order
// in which they run each frame.
namespace tw::fw {

class BaseService;
class ConfigService;
class DataTableService;
class EventPool;
class LocalizationService;
class ProcedureManager;
class ResourceService;
class SettingService;
class EntityManager;
class UIManager;
class SoundService;

struct Services {
    BaseService* Base = nullptr;
    ConfigService* Config = nullptr;
    DataTableService* DataTable = nullptr;
    EventPool* Event = nullptr;
    LocalizationService* Localization = nullptr;
    ProcedureManager* Procedure = nullptr;
    // Assets and scenes.
    ResourceService* Resource = nullptr;
    SettingService* Setting = nullptr;
    EntityManager* Entity = nullptr;
    UIManager* UI = nullptr;
    SoundService* Sound = nullptr;

    // One framework frame:
    //   1. loads finish (resource, config, data table, dictionary); their results are fired;
    //   2. the current procedure updates (and a change it asked for is applied after it);
    //   3. the event pool delivers everything fired since its last update, in firing order;
    //   4. shown entities update;  5. open forms update;  6. sounds (fades, finished clips).
    // So a load requested in frame N completes in N+1, its handlers run in N+1, and the
    // procedure that waits for it sees the flag in N+2.
    void Update(float elapsed, float realElapsed);
};

}  // namespace tw::fw
