#pragma once
// Boots the real game in-process (headless, temporary data directory, fixed seed) on the shipped
// assets or on a copy with some table cells replaced, opens forms by id, taps their objects,
// records the events they answer with and saves screenshots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestAssets.h"
#include "app/Runner.h"
#include "core/BigInteger.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/UIForms.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Widgets.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "framework/EventPool.h"
#include "framework/Services.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "startup/TidewickGame.h"

namespace tw::game::test {

namespace fs = std::filesystem;

inline const std::string kAssets = twtest::kShippedAssets;
constexpr float kFrame = 1.0f / 30.0f;

inline fs::path TempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::temp_directory_path() / ("tw_chapter_" + std::to_string(getpid()) + "_" + name + "_" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// One replaced cell: in table `table`, the data line whose column `keyColumn` equals `key` gets
// `value` in column `column` (columns as in the file, tab-separated, column 0 the empty one).
struct Cell {
    std::string table;
    int keyColumn;
    std::string key;
    int column;
    std::string value;
};

// A copy of the asset root with the cells replaced.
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
                    if (static_cast<int>(cols.size()) > std::max(c->keyColumn, c->column) &&
                        cols[c->keyColumn] == c->key) {
                        cols[c->column] = c->value;
                        ++replaced;
                    }
                line.clear();
                for (std::size_t i = 0; i < cols.size(); ++i) line += (i ? "\t" : "") + cols[i];
            }
            out << line << "\n";
        }
        in.close();
        EXPECT_GE(replaced, static_cast<int>(list.size())) << "a cell of " << table << " was not found";
        std::ofstream(file) << out.str();
    }
    return dir;
}

// What the forms answered with, in the order the event pool delivered it.
struct Answers {
    struct Background {
        BgCommonEventType type;
        std::any extra;
    };
    std::vector<Background> background;
    std::vector<GameFormEvent::GameFormEventType> gameForm;

    std::vector<const Background*> Of(BgCommonEventType type) const {
        std::vector<const Background*> out;
        for (const auto& b : background)
            if (b.type == type) out.push_back(&b);
        return out;
    }
    int Count(GameFormEvent::GameFormEventType type) const {
        int n = 0;
        for (auto t : gameForm) n += t == type;
        return n;
    }
};

inline std::optional<BigInteger> Big(const std::any& a) {
    if (auto* b = std::any_cast<BigInteger>(&a)) return *b;
    return std::nullopt;
}

class ChapterRun {
public:
    explicit ChapterRun(const std::string& assetsDir = kAssets, app::AdsMode ads = app::AdsMode::Complete)
        : m_Data(TempDir("data")), m_Assets(assetsDir) {
        app::Options o;
        o.headless = true;
        o.assetDirs = twtest::GameAssetRoots(assetsDir);
        o.dataDir = m_Data.string();
        o.seed = 777;
        o.ads = ads;
        runner = std::make_unique<app::Runner>(o, tw::game::CreateTidewick);
    }
    ~ChapterRun() {
        if (runner) runner->Finish();
        std::error_code ec;
        fs::remove_all(m_Data, ec);
        if (m_Assets != kAssets) fs::remove_all(m_Assets, ec);
    }

    // Boots; beforeMain runs once the services exist (logics may be replaced there); runs until
    // the main screen has been open for a few frames and listens to the forms' answers.
    GameForm* Start(const std::function<void(fw::Services&)>& beforeMain = {}) {
        if (!runner->Boot()) return nullptr;
        if (beforeMain) beforeMain(runner->services());
        if (!RunUntil([this] { return MainForm() != nullptr; }, 900)) return nullptr;
        Run(5);
        GameEntry::Event->Subscribe<BackgroundCommonEvent>(
            [this](const fw::EventSender&, const BackgroundCommonEvent& e) {
                answers.background.push_back({e.EventType, e.ExtraData});
            });
        GameEntry::Event->Subscribe<GameFormEvent>(
            [this](const fw::EventSender&, const GameFormEvent& e) { answers.gameForm.push_back(e.EventType); });
        return MainForm();
    }
    GameForm* MainForm() const {
        if (!GameEntry::UI) return nullptr;
        auto* f = dynamic_cast<GameForm*>(UIExtension::GetUIForm(*GameEntry::UI, UIFormId::GameForm));
        return f && f->Available() ? f : nullptr;
    }
    // Opens by id and runs until the form is open; nullptr when it did not open.
    template <class T>
    T* Open(UIFormId id, fw::UserData data = {}) {
        if (!UIForms::Open(*GameEntry::UI, id, std::move(data))) return nullptr;
        if (!RunUntil([this, id] { return Form<T>(id) != nullptr; }, 10)) return nullptr;
        return Form<T>(id);
    }
    template <class T>
    T* Form(UIFormId id) const {
        if (!GameEntry::UI) return nullptr;
        auto* f = dynamic_cast<T*>(UIExtension::GetUIForm(*GameEntry::UI, id));
        return f && f->Available() ? f : nullptr;
    }
    bool IsOpen(UIFormId id) const { return GameEntry::UI && UIForms::Find(*GameEntry::UI, id) != nullptr; }

    // Presses and releases on the centre of the object, as a finger would, and lets the press
    // through (the release is delivered on the following frame).
    void Tap(GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->name() << " is hidden";
        Rect r = obj->LocalRect();
        Vec2 canvas = obj->transform().TransformPoint(r.Center());
        Vec2 screen = engine().renderer().CanvasToScreen(canvas);
        engine().input().InjectPointer(PointerPhase::Down, screen);
        Run(1);
        engine().input().InjectPointer(PointerPhase::Up, screen);
        Run(1);
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!runner->Frame()) return false;
            ++frame;
            if (done()) return true;
        }
        return false;
    }
    void Run(int frames) {
        RunUntil([] { return false; }, frames);
    }
    void RunSeconds(float s) { Run(static_cast<int>(s / kFrame + 0.5f)); }

    // Saves the current frame into this test's temporary folder (and, when TW_CHAPTER_SHOTS
    // names a folder, a copy there to look at) and returns its pixels.
    struct Shot {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        // The pixel at reference coordinates (1080 x 1920, origin top-left).
        std::array<int, 3> At(int x, int y) const {
            const int px = x * w / 1080, py = y * h / 1920;
            const std::size_t i =
                (static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)) * 4;
            return {rgba[i], rgba[i + 1], rgba[i + 2]};
        }
    };
    Shot Screenshot(const std::string& name) {
        Shot shot;
        const fs::path file = m_Data / (name + ".png");
        std::string error;
        EXPECT_TRUE(engine().SaveScreenshot(file.string(), &error)) << error;
        if (const char* keep = std::getenv("TW_CHAPTER_SHOTS"); keep && *keep) {
            std::error_code ec;
            fs::create_directories(keep, ec);
            fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing, ec);
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(DecodeImage(bytes, false, shot.w, shot.h, shot.rgba, &error)) << error;
        return shot;
    }

    Engine& engine() { return runner->engine(); }

    std::unique_ptr<app::Runner> runner;
    Answers answers;
    int frame = 0;

private:
    fs::path m_Data;
    std::string m_Assets;
};

}  // namespace tw::game::test
