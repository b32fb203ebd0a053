#pragma once
// A headless engine on a temporary data directory, an event pool and data tables bound as the
// game binds them, a hand-stepped clock and a record of what went to the platform bridge.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/DateTime.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "core/SDKBridgeSeam.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "framework/DataTableService.h"
#include "framework/EventPool.h"
#include "core/GameEntry.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tw::savetest {

namespace fs = std::filesystem;
using namespace tw::game;

// One analytics call that reached the bridge seam.
struct SentEvent {
    std::string key;
    int a = 0;
    int b = 0;
    std::string text;
    bool operator==(const SentEvent&) const = default;
};

inline DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s).value();
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartEngine();

        GameEntry::Event = &events;
        DataTableExtension::Bind(&tables);
        Global::Reset();
        DateTime::SetNowProvider([this] { return now; });
        auto& hooks = SDKBridgeSeam::Hooks();
        hooks.AttachBridge = [this](GameObject&) { ++bridgesAttached; };
        hooks.SendCannonUnlock = [this](GameObject&, int lv, const std::string& chap) {
            sent.push_back({"TW_cannon_unlock", lv, 0, chap});
        };
        hooks.SendOfflineReward = [this](GameObject&, int t, int lv) {
            sent.push_back({"TW_offline_reward", t, lv, ""});
        };
        hooks.SendGuide = [this](GameObject&, int step) { sent.push_back({"TW_Guide", step, 0, ""}); };
    }

    void TearDown() override {
        SDKBridgeSeam::Hooks() = {};
        DateTime::SetNowProvider({});
        DataTableExtension::Bind(nullptr);
        GameEntry::Event = nullptr;
        GameEntry::UI = nullptr;
        Global::Reset();
        StopEngine();
        events.Shutdown();
    }

    void StartEngine() {
        EngineConfig cfg;
        cfg.display = DisplayMode::None;
        cfg.audio = false;
        cfg.dataDir = (dir / "data").string();
        std::string error;
        ASSERT_TRUE(engine.Init(cfg, &error)) << error;
    }
    void StopEngine() { engine.Shutdown(); }
    // Runs SQL on the save file with its own connection (the engine stopped).
    void RawExec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "data" / "save.db").string().c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(db);
    }

    // A component on a fresh object of the world, on the engine's preference store.
    PersistentDataComponent& NewData() {
        return *engine.world().CreateChild("PersistentData")->AddComponent<PersistentDataComponent>();
    }
    KeyValueStore& Prefs() { return engine.storage().Prefs(); }

    // Rows "Name<TAB>Value" for the parameter table, in order.
    void LoadParams(const std::vector<std::pair<std::string, std::string>>& rows) {
        std::string text = "#\tParam\n";
        int id = 1;
        for (auto& [n, v] : rows) text += "\t" + std::to_string(id++) + "\t" + n + "\t" + v + "\n";
        Load<DRParam>(text);
    }
    // One chapter row with the given offline reward.
    void LoadChapter(int id, const std::string& offlineReward) {
        Load<DRChapter>("\t" + std::to_string(id) + "\tIcon\t10\t" + offlineReward +
                        "\t100\t1\t0\t0\t2\t6\t20\t1\t1\t2\t5\n");
    }
    template <class Row>
    void Load(const std::string& text) {
        tables.DestroyDataTable<Row>();
        std::string error;
        ASSERT_TRUE(tables.CreateDataTableFromText<Row>("", text, "test.txt", error)) << error;
    }

    tw::test::TempDir tempDir{"save"};
    const fs::path& dir = tempDir.path();
    tw::test::LogCapture log;
    Engine engine;
    fw::EventPool events;
    fw::DataTableService tables;
    DateTime now = At(2024, 3, 10, 12, 0, 0);
    std::vector<SentEvent> sent;
    int bridgesAttached = 0;
};

}  // namespace tw::savetest
