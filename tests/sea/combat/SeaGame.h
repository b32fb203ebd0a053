#pragma once
// The sea of the real game under a test's control: booted through the shared harness, the main
// procedure's sea director shown (or hidden, so only hand-shown entities live), fish, balls and
// tools shown by hand, fish events recorded with their frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "framework/EntityManager.h"
#include "framework/EventPool.h"
#include "sea/EntityExtension.h"
#include "sea/Fish.h"
#include "sea/GameBackground.h"
#include "sea/SeaCombat.h"
#include "startup/ProcedureMain.h"
#include "support/LogCapture.h"
#include "../SeaRun.h"

namespace tw::game::test {

// One fish event as delivered.
struct FishEventRecord {
    Fish* fish;
    FishEventType type;
    std::int64_t frame;
};

class SeaGame : public SeaRun {
public:
    // keepDirector false hides the sea director once it is shown, so only hand-shown entities live.
    explicit SeaGame(bool keepDirector)
        : SeaRun({}, RunOptions().Seed(4242).LogAt("warning")), m_KeepDirector(keepDirector) {}

    bool Boot() {
        if (!GameRun::Boot() || !UntilDirector(0)) return false;
        GameEntry::Event->Subscribe(
            FishEvent::EventId(), [this](const fw::EventSender& sender, const fw::GameEventArgs& e) {
                events.push_back({sender.As<Fish>(), static_cast<const FishEvent&>(e).EventType, FrameIndex()});
            });
        if (!m_KeepDirector) {
            GameEntry::Entity->HideEntity(Director()->Id());
            Run(2);
            ClearSea();
        }
        return true;
    }

    PersistentDataComponent& Save() { return *GameEntry::PersistentData; }

    // Hides every fish, shot and tip, and forgets the recorded events.
    void ClearSea() {
        entities().HideAllLoadingEntities();
        for (const char* g : {"Fish", "Battery", "Tip"})
            for (fw::Entity* e : entities().GetEntityGroup(g)->GetAllEntities()) entities().HideEntity(e->Id());
        Run(2);
        events.clear();
    }

    const DRFish* FishRow(int id) { return DataTableExtension::GetTable<DRFish>()->GetDataRow(id); }

    // Shows a fish of row `rowId` swimming from `from` to `to`, runs a frame and returns it.
    template <class T = Fish>
    T* ShowFish(int rowId, Vec3 from, Vec3 to) {
        const DRFish* row = FishRow(rowId);
        auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(entities()), row->EntityId, row);
        data->TwoPoint = {from, to};
        if (!EntityExtension::ShowFish(entities(), data)) return nullptr;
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
        fw::Entity* e = entities().GetEntity(entityId);
        return e ? dynamic_cast<T*>(e->Logic()) : nullptr;
    }
    // Every shown entity logic of type T.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (fw::Entity* e : entities().GetAllLoadedEntities())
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

    std::vector<FishEventRecord> events;

private:
    bool m_KeepDirector;
};

}  // namespace tw::game::test

namespace tw::game::test {

// Data records of the entities shown right now whose record is of kind D.
template <class D>
std::vector<std::shared_ptr<D>> ShownData(SeaGame& g) {
    std::vector<std::shared_ptr<D>> out;
    for (fw::Entity* e : g.entities().GetAllLoadedEntities())
        if (auto* logic = dynamic_cast<Entity*>(e->Logic()))
            if (auto d = std::dynamic_pointer_cast<D>(logic->GetEntityData())) out.push_back(d);
    return out;
}

// Records of one event class as delivered, with the frame.
template <class E>
class EventLog {
public:
    explicit EventLog(SeaGame& g) : m_Game(g) {
        m_Token = GameEntry::Event->Subscribe(
            E::EventId(), [this](const fw::EventSender& sender, const fw::GameEventArgs& e) {
                records.push_back({sender, static_cast<const E&>(e), m_Game.FrameIndex()});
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

// One booted sea for a whole suite (booting costs more than the tests); every test starts on a
// cleared sea. Each suite derives with itself as the parameter, so each has its own game.
template <class Suite>
class BootedSeaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = new SeaGame(false);
        if (!game->Boot()) {
            delete game;
            game = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(game, nullptr) << "the game did not boot";
        game->ClearSea();
    }
    static inline SeaGame* game = nullptr;
};

}  // namespace tw::game::test
