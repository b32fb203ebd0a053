#pragma once
// Boots the real game headless on the real assets (temporary data directory, fixed seed), waits
// for the main procedure, and gives the tests a controlled sea: show fish, balls and tools by
// hand, step frames, watch fish events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestAssets.h"
#include "app/Runner.h"
#include "startup/TidewickGame.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "framework/EntityManager.h"
#include "framework/EventPool.h"
#include "framework/ProcedureManager.h"
#include "framework/Services.h"
#include "sea/EntityExtension.h"
#include "sea/Fish.h"
#include "sea/GameBackground.h"
#include "sea/SeaCombat.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "startup/ProcedureMain.h"

namespace tw::game::test {

namespace fs = std::filesystem;


class LogLines {
public:
    LogLines() {
        m_Id = Log::AddSink([this](LogLevel level, const std::string& m) { lines.push_back({level, m}); });
    }
    ~LogLines() { Log::RemoveSink(m_Id); }
    int CountExact(LogLevel level, const std::string& text) const {
        int n = 0;
        for (auto& [l, m] : lines) n += l == level && m == text;
        return n;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int m_Id;
};

// One fish event as delivered.
struct FishEventRecord {
    Fish* fish;
    FishEventType type;
    std::int64_t frame;
};

class SeaGame {
public:
    // keepDirector false hides the sea director once it is shown, so only hand-shown entities live.
    explicit SeaGame(bool keepDirector) : m_KeepDirector(keepDirector) {
        m_Data = fs::temp_directory_path() / ("tw_sea_combat_" + std::to_string(getpid()) + (keepDirector ? "_d" : "_s"));
        fs::remove_all(m_Data);
        fs::create_directories(m_Data);
        app::Options o;
        o.headless = true;
        o.assetDirs = twtest::GameAssetRoots();
        o.dataDir = m_Data.string();
        o.seed = 4242;
        o.logLevel = "warning";
        runner = std::make_unique<app::Runner>(o, tw::game::CreateTidewick);
    }
    ~SeaGame() {
        if (runner) runner->Finish();
        std::error_code ec;
        fs::remove_all(m_Data, ec);
    }

    bool Boot() {
        if (!runner->Boot()) return false;
        RegisterSeaDirector(*runner->services().Entity);
        RegisterSeaCombat(*runner->services().Entity);
        bool ok = RunUntil([this] { return Director() != nullptr; }, 600);
        if (!ok) return false;
        GameEntry::Event->Subscribe(FishEvent::EventId(), [this](const fw::EventSender& sender, const fw::GameEventArgs& e) {
            events.push_back({sender.As<Fish>(), static_cast<const FishEvent&>(e).EventType, Frame()});
        });
        if (!m_KeepDirector) {
            GameEntry::Entity->HideEntity(Director()->Id());
            Run(2);
            ClearSea();
        }
        return true;
    }

    // The shown sea director, or null.
    GameBackground* Director() {
        auto* main = runner->services().Procedure->CurrentProcedureAs<ProcedureMain>();
        if (!main || !main->BackgroundId()) return nullptr;
        fw::Entity* e = runner->services().Entity->GetEntity(*main->BackgroundId());
        return e ? dynamic_cast<GameBackground*>(e->Logic()) : nullptr;
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!runner->Frame()) return false;
            if (done()) return true;
        }
        return false;
    }
    void Run(int frames) { RunUntil([] { return false; }, frames); }
    std::int64_t Frame() const { return runner->FrameIndex(); }

    fw::EntityManager& Entities() { return *runner->services().Entity; }
    PersistentDataComponent& Save() { return *GameEntry::PersistentData; }

    // Hides every fish, shot and tip, and forgets the recorded events.
    void ClearSea() {
        Entities().HideAllLoadingEntities();
        for (const char* g : {"Fish", "Battery", "Tip"})
            for (fw::Entity* e : Entities().GetEntityGroup(g)->GetAllEntities()) Entities().HideEntity(e->Id());
        Run(2);
        events.clear();
    }

    const DRFish* FishRow(int id) { return DataTableExtension::GetTable<DRFish>()->GetDataRow(id); }

    // Shows a fish of row `rowId` swimming from `from` to `to`, runs a frame and returns it.
    template <class T = Fish>
    T* ShowFish(int rowId, Vec3 from, Vec3 to) {
        const DRFish* row = FishRow(rowId);
        auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(Entities()), row->EntityId, row);
        data->TwoPoint = {from, to};
        if (!EntityExtension::ShowFish(Entities(), data)) return nullptr;
        Run(1);
        return Logic<T>(data->Id());
    }
    // Shows a fish that stays at `at` (its swim stopped; its speed is kept).
    template <class T = Fish>
    T* ShowStillFish(int rowId, Vec3 at) {
        T* f = ShowFish<T>(rowId, at, {at.x, at.y + 50, at.z});
        if (!f) return nullptr;
        // No swim: the test moves it by hand.
        f->StopAllSequences();
        f->CachedObject()->transform().SetPosition(at);
        return f;
    }

    template <class T>
    T* Logic(int entityId) {
        fw::Entity* e = Entities().GetEntity(entityId);
        return e ? dynamic_cast<T*>(e->Logic()) : nullptr;
    }
    // Every shown entity logic of type T.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (fw::Entity* e : Entities().GetAllLoadedEntities())
            if (auto* t = dynamic_cast<T*>(e->Logic())) out.push_back(t);
        return out;
    }

    int CountEvents(const Fish* fish, FishEventType type) const {
        int n = 0;
        for (auto& r : events) n += r.fish == fish && r.type == type;
        return n;
    }
    const FishEventRecord* FirstEvent(const Fish* fish, FishEventType type) const {
        for (auto& r : events)
            if (r.fish == fish && r.type == type) return &r;
        return nullptr;
    }

    std::unique_ptr<app::Runner> runner;
    std::vector<FishEventRecord> events;

private:
    bool m_KeepDirector;
    fs::path m_Data;
};

}  // namespace tw::game::test

namespace tw::game::test {

// Data records of the entities shown right now whose record is of kind D.
template <class D>
std::vector<std::shared_ptr<D>> ShownData(SeaGame& g) {
    std::vector<std::shared_ptr<D>> out;
    for (fw::Entity* e : g.Entities().GetAllLoadedEntities())
        if (auto* logic = dynamic_cast<Entity*>(e->Logic()))
            if (auto d = std::dynamic_pointer_cast<D>(logic->GetEntityData())) out.push_back(d);
    return out;
}

// Records of one event class as delivered, with the frame.
template <class E>
class EventLog {
public:
    explicit EventLog(SeaGame& g) : m_Game(g) {
        m_Token = GameEntry::Event->Subscribe(E::EventId(), [this](const fw::EventSender& sender, const fw::GameEventArgs& e) {
            records.push_back({sender, static_cast<const E&>(e), m_Game.Frame()});
        });
    }
    ~EventLog() { GameEntry::Event->Unsubscribe(E::EventId(), m_Token); }
    struct Record {
        fw::EventSender sender;
        E event;
        std::int64_t frame;
    };
    std::vector<Record> records;

private:
    SeaGame& m_Game;
    fw::EventToken m_Token;
};

}  // namespace tw::game::test
