#pragma once
// The chapter forms' runs: the real game through the shared harness, optionally with some table
// cells replaced; forms opened by id, their objects tapped, the events they answer with recorded.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/UIForms.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "framework/EventPool.h"
#include "framework/Services.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/Picture.h"

namespace tw::game::test {

using namespace tw::test;
using Cell = TableCell;
constexpr float kFrame = 1.0f / 30.0f;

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

class ChapterRun : public GameRun {
public:
    explicit ChapterRun(const std::vector<Cell>& cells = {}, app::AdsMode ads = app::AdsMode::Complete)
        : GameRun(RunOptions().Cells(cells).Ads(ads).Seed(777)) {}

    // Boots; beforeMain runs once the services exist (logics may be replaced there); runs until
    // the main screen has been open for a few frames and listens to the forms' answers.
    GameForm* Start(const std::function<void(fw::Services&)>& beforeMain = {}) {
        if (!Boot()) return nullptr;
        if (beforeMain) beforeMain(services());
        if (!UntilMainScreen()) return nullptr;
        Run(5);
        GameEntry::Event->Subscribe<BackgroundCommonEvent>(
            [this](const fw::EventSender&, const BackgroundCommonEvent& e) {
                answers.background.push_back({e.EventType, e.ExtraData});
            });
        GameEntry::Event->Subscribe<GameFormEvent>(
            [this](const fw::EventSender&, const GameFormEvent& e) { answers.gameForm.push_back(e.EventType); });
        return Form();
    }
    // Opens by id and runs until the form is open; nullptr when it did not open.
    template <class T>
    T* Open(UIFormId id, fw::UserData data = {}) {
        if (!UIForms::Open(*GameEntry::UI, id, std::move(data))) return nullptr;
        if (!RunUntil([this, id] { return OpenForm<T>(id) != nullptr; }, 10)) return nullptr;
        return OpenForm<T>(id);
    }
    bool IsOpen(UIFormId id) const { return GameEntry::UI && UIForms::Find(*GameEntry::UI, id) != nullptr; }

    // A finger's press and release on the object, which must be shown.
    void Tap(GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->name() << " is hidden";
        Click(obj);
    }

    Answers answers;
};

}  // namespace tw::game::test
