#pragma once
// Boots the real game in-process (headless, temporary data directory, fixed seed) for the
// unlock forms: optionally on a copy of the assets with some table cells replaced, with an
// input script whose frames count from the start of the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestAssets.h"
#include "app/Runner.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "startup/TidewickGame.h"

namespace tw::game::test {

namespace fs = std::filesystem;

inline const std::string kAssets = twtest::kShippedAssets;

inline fs::path TempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::temp_directory_path() / ("tw_unlock_" + std::to_string(getpid()) + "_" + name + "_" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// In table `table`, the data line whose column `keyColumn` equals `key` gets `value` in column
// `column` (columns as in the file, tab-separated, column 0 the empty one).
struct Cell {
    std::string table;
    int keyColumn;
    std::string key;
    int column;
    std::string value;
};

// A copy of the shipped assets with the cells replaced.
inline fs::path AssetsWith(const std::vector<Cell>& cells) {
    fs::path dir = TempDir("assets");
    fs::copy(kAssets, dir, fs::copy_options::recursive);
    std::map<std::string, std::vector<const Cell*>> byTable;
    for (const Cell& c : cells) byTable[c.table].push_back(&c);
    for (auto& [table, list] : byTable) {
        fs::path file = dir / ("Game/DataTables/" + table + ".txt");
        std::ifstream in(file);
        std::stringstream out;
        std::string line;
        int replaced = 0;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#') {
                std::vector<std::string> cols;
                std::stringstream ss(line);
                std::string col;
                while (std::getline(ss, col, '\t')) cols.push_back(col);
                for (const Cell* c : list)
                    if (static_cast<int>(cols.size()) > std::max(c->keyColumn, c->column) && cols[c->keyColumn] == c->key) {
                        cols[c->column] = c->value;
                        ++replaced;
                    }
                line.clear();
                for (std::size_t i = 0; i < cols.size(); ++i) line += (i ? "\t" : "") + cols[i];
            }
            out << line << "\n";
        }
        in.close();
        EXPECT_EQ(replaced, static_cast<int>(list.size())) << "a cell of " << table << " was not found";
        std::ofstream(file) << out.str();
    }
    return dir;
}

class UnlockRun {
public:
    explicit UnlockRun(const std::string& assetsDir = kAssets, const std::string& script = "",
                       app::AdsMode ads = app::AdsMode::Complete)
        : m_Data(TempDir("data")), m_Assets(assetsDir) {
        app::Options o;
        o.headless = true;
        o.assetDirs = twtest::GameAssetRoots(assetsDir);
        o.dataDir = m_Data.string();
        o.seed = 4242;
        o.ads = ads;
        if (!script.empty()) {
            o.inputScript = (m_Data / "input.txt").string();
            std::ofstream(o.inputScript) << script;
            // Headless runs end when their script is done; the checks run on after it.
            o.frames = 100000;
        }
        runner = std::make_unique<app::Runner>(o, tw::game::CreateTidewick);
    }
    ~UnlockRun() {
        if (runner) runner->Finish();
        std::error_code ec;
        fs::remove_all(m_Data, ec);
        if (m_Assets != kAssets) fs::remove_all(m_Assets, ec);
    }

    // Boots, lets `seed` write the save store once it is bound, and runs until the main screen
    // has been open for a few frames.
    GameForm* Start(const std::function<void(PersistentDataComponent&)>& seed = {}) {
        if (!runner->Boot()) return nullptr;
        if (!RunUntil([] { return GameEntry::PersistentData != nullptr; }, 300)) return nullptr;
        if (seed) seed(*GameEntry::PersistentData);
        if (!RunUntil([this] { return Form() != nullptr; }, 900)) return nullptr;
        Run(5);
        return Form();
    }
    GameForm* Form() const { return OpenForm<GameForm>(UIFormId::GameForm); }
    template <class T> T* OpenForm(UIFormId id) const {
        if (!GameEntry::UI) return nullptr;
        auto* f = dynamic_cast<T*>(UIExtension::GetUIForm(*GameEntry::UI, id));
        return f && f->Available() ? f : nullptr;
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!runner->Frame()) return false;
            if (done()) return true;
        }
        return false;
    }
    void Run(int frames) {
        RunUntil([] { return false; }, frames);
    }
    // Runs to an absolute frame of the script.
    void RunTo(int frame) {
        while (runner->FrameIndex() < frame)
            if (!runner->Frame()) {
                ADD_FAILURE() << "the run ended at frame " << runner->FrameIndex();
                return;
            }
    }
    int FrameIndex() const { return static_cast<int>(runner->FrameIndex()); }
    // The analytics lines sent so far whose key is `key`.
    std::vector<std::string> Analytics(const std::string& key) const {
        std::vector<std::string> out;
        std::ifstream in(m_Data / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (line.find("\"key\":\"" + key + "\"") != std::string::npos) out.push_back(line);
        return out;
    }

    std::unique_ptr<app::Runner> runner;

private:
    fs::path m_Data;
    std::string m_Assets;
};

}  // namespace tw::game::test
