#pragma once
// The offer forms' runs: the real game through the shared harness, optionally with some table
// cells replaced; forms opened by id, their objects tapped, the main-screen events they fire
// recorded in delivery order.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "core/UIForms.h"
#include "engine/Object.h"
#include "framework/EventPool.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"

namespace tw::game::test {

using namespace tw::test;
using Cell = TableCell;

struct Fired {
    GameFormEvent::GameFormEventType type;
    std::any extra;
};

class OfferRun : public GameRun {
public:
    explicit OfferRun(const std::vector<Cell>& cells = {}, app::AdsMode ads = app::AdsMode::Complete,
                      std::uint64_t seed = 4242)
        : GameRun(RunOptions().Cells(cells).Ads(ads).Seed(seed)) {}

    // Boots, runs `seed` on the bound save, waits for the main screen and listens to GameFormEvent.
    GameForm* StartListening(const SaveSeed& seed = {}) {
        GameForm* form = Start(seed);
        if (!form) return nullptr;
        GameEntry::Event->Subscribe<GameFormEvent>([this](const fw::EventSender&, const GameFormEvent& e) {
            // The main screen fires its own (coin pulses): keep what the offers send.
            if (e.EventType != GameFormEvent::GameFormEventType::GotCoin) fired.push_back({e.EventType, e.ExtraData});
        });
        return form;
    }

    // Opens by id and runs until the form is open (the open animation has started).
    template <class T>
    T* Open(UIFormId id, fw::UserData data = {}) {
        if (!UIForms::Open(*GameEntry::UI, id, std::move(data))) return nullptr;
        if (!RunUntil([this, id] { return OpenForm<T>(id) != nullptr; }, 10)) return nullptr;
        return OpenForm<T>(id);
    }
    bool IsOpen(UIFormId id) const { return GameEntry::UI && UIForms::Find(*GameEntry::UI, id) != nullptr; }
    // Runs until the form has closed; false when it is still open after `frames`.
    bool UntilClosed(UIFormId id, int frames = 60) {
        return RunUntil([this, id] { return !IsOpen(id); }, frames);
    }

    // Closes the form of that id at once, as the UI manager would.
    void CloseNow(UIFormId id) {
        if (fw::UIForm* f = UIForms::Find(*GameEntry::UI, id)) GameEntry::UI->CloseUIForm(f);
    }

    // A finger's press and release on the object, which must be shown.
    void Tap(GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->name() << " is hidden";
        Click(obj);
    }

    // The analytics lines sent so far whose key is `key`.
    std::vector<std::string> Analytics(const std::string& key) const {
        std::vector<std::string> out;
        for (const std::string& line : AnalyticsLines())
            if (line.find("\"key\":\"" + key + "\"") != std::string::npos) out.push_back(line);
        return out;
    }

    PersistentDataComponent& Save() { return *GameEntry::PersistentData; }

    std::vector<Fired> fired;
};

// Holds the local clock at one moment while it lives, so elapsed times are exact.
class FrozenClock {
public:
    explicit FrozenClock(DateTime at) : m_At(at) {
        DateTime::SetNowProvider([this] { return m_At; });
    }
    ~FrozenClock() { DateTime::SetNowProvider({}); }
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;
    DateTime At() const { return m_At; }

private:
    DateTime m_At;
};

}  // namespace tw::game::test
