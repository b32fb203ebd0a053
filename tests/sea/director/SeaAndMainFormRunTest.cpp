// The sea and the main screen together in the real game: handlers of both given a sender of the
// wrong kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataTables/DRUpgrade.h"
#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Log.h"
#include "framework/EventPool.h"
#include "framework/UIManager.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "sea/Sea.h"
#include "../SeaRun.h"
#include "support/LogCapture.h"

namespace tw::game::test {
namespace {

// Fires events at the running sea and main screen with senders of the wrong kind, and checks that
// the handler warns and changes nothing. One table drives the test: each case fires an event,
// names the start of the expected warning and tells how to see that the state is untouched. All
// cases share one booted game, so the director, form, cannon, sea, score and coins noted at the
// start must hold to the end of the table.
TEST(SeaAndMainForm, HandlersGivenAWrongSenderLogTheEventAndIgnoreIt) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    ASSERT_TRUE(run.UntilSaveReady());
    // Stored before the director appears, so that the board already has a cannon in slot 0 when
    // the checks on Batteries below look for it.
    GameEntry::PersistentData->SetCannonLevelByIndex(0, 3);  // a board cannon: it does not shoot
    GameBackground* director = run.UntilDirector(5);
    ASSERT_NE(director, nullptr);
    GameForm* form = run.Form();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Batteries.count(0), 1u);
    GameObject* cannonObject = form->Batteries[0];
    auto* cannon = cannonObject->GetComponent<CannonUIItem>();
    ASSERT_NE(cannon, nullptr);
    ASSERT_EQ(cannon->Background, director);
    Sea* sea = director->GetCurSea();
    ASSERT_NE(sea, nullptr);

    PersistentDataComponent& save = *GameEntry::PersistentData;
    fw::EventPool& pool = *run.services().Event;
    // Read once for the whole table, so a payment that arrives late still fails a later case that
    // expects nothing paid.
    const BigInteger score = save.GetScore(), coins = save.GetCoinCount();
    int notAnything = 7;

    auto fishEvent = [&](FishEventType type) {
        auto e = pool.Acquire<FishEvent>();
        e->EventType = type;
        return e;
    };
    // The extra data must have the form the handler expects, so that the sender is the one thing
    // wrong. The combo case passes a streak of 30, long enough to be paid had a GroupCombo sent
    // it.
    auto commonEvent = [&](BgCommonEventType type, std::any extra = {}) {
        auto e = pool.Acquire<BackgroundCommonEvent>();
        e->EventType = type;
        e->ExtraData = std::move(extra);
        return e;
    };
    auto nothingPaid = [&] { return save.GetScore() == score && save.GetCoinCount() == coins; };
    // Looks at the save and the screen together: level 3 still in slot 0, slot 1 empty, and the
    // same cannon object under the same slot. A move done on one side alone would show.
    auto boardKept = [&] {
        return save.GetCannonLevelByIndex(0) == 3 && save.GetCannonLevelByIndex(1) == 0 &&
               form->Batteries.count(0) == 1 && form->Batteries[0] == cannonObject &&
               cannonObject->parent() == form->SlotList[0];
    };

    struct Case {
        const char* what;
        std::function<void()> fire;
        std::string warning;  // the start of the expected line
        std::function<bool()> unchanged;
    };
    // The lambdas refer to the locals above, so the table must not outlive them.
    const std::vector<Case> cases = {
        {"a fish shown by the sea director itself", [&] { pool.Fire(director, fishEvent(FishEventType::FishShown)); },
         "Event 'tw::game::FishEvent' expects a tw::game::Fish as sender, got tw::game::GameBackground",
         [&] {
             // Fish and GameBackground pointers are of unrelated types, so the addresses are
             // compared as void pointers.
             const auto& list = director->GetFishList();
             return std::none_of(list.begin(), list.end(),
                                 [&](Fish* f) { return static_cast<void*>(f) == static_cast<void*>(director); });
         }},
        {"a kill from no fish", [&] { pool.Fire(nullptr, fishEvent(FishEventType::FishKilled)); },
         "Event 'tw::game::FishEvent' expects a tw::game::Fish as sender, got nothing", nothingPaid},
        {"a kill from the main form", [&] { pool.Fire(form, fishEvent(FishEventType::FishKilled)); },
         "Event 'tw::game::FishEvent' expects a tw::game::Fish as sender, got tw::game::GameForm", nothingPaid},
        {"a cannon shown by a number", [&] { pool.Fire(&notAnything, pool.Acquire<BatteryEvent>()); },
         "Event 'tw::game::BatteryEvent' expects a tw::Component as sender, got int",
         [&] { return cannon->Background == director; }},
        {"a combo paid by the sea director",
         [&] { pool.Fire(director, commonEvent(BgCommonEventType::GroupComboBreaked, 30)); },
         "Event 'tw::game::BackgroundCommonEvent' expects a tw::game::GroupCombo as sender", nothingPaid},
        {"a sea shown by the main form", [&] { pool.Fire(form, commonEvent(BgCommonEventType::SeaShown)); },
         "Event 'tw::game::BackgroundCommonEvent' expects a tw::game::Sea as sender",
         [&] { return director->GetCurSea() == sea; }},
        {"a sea hidden by a number", [&] { pool.Fire(&notAnything, commonEvent(BgCommonEventType::SeaHidden)); },
         "Event 'tw::game::BackgroundCommonEvent' expects a tw::game::Sea as sender, got int",
         [&] { return director->GetCurSea() == sea && run.CountShown("Background1") == 1; }},
        {"a cannon dragged by the sea director",
         [&] {
             // A complete drag from slot 0 to the empty slot 1; with the right sender it would be
             // a proper move.
             auto e = pool.Acquire<DragEvent>();
             e->EventType = DragEventType::Simple;
             e->SrcSlot = form->SlotList[0];
             e->TargetSlot = form->SlotList[1];
             pool.Fire(director, std::move(e));
         },
         "Event 'tw::game::DragEvent' expects a tw::game::CannonUIItem as sender", boardKept},
        {"the sea announced by the main form", [&] { pool.Fire(form, pool.Acquire<BackgroundShownEvent>()); },
         "Event 'tw::game::BackgroundShownEvent' expects a tw::game::GameBackground as sender",
         [&] { return cannon->Background == director; }},
        {"the main form announced by the sea director",
         [&] { pool.Fire(director, pool.Acquire<GameFormShownEvent>()); },
         "Event 'tw::game::GameFormShownEvent' expects a tw::game::GameForm as sender", boardKept},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a warning from an earlier one cannot satisfy this
        // check.
        LogCapture log;
        c.fire();
        // Gives the event time to be delivered and acted on before the log and state are read.
        run.Run(2);
        EXPECT_TRUE(log.HasStartingWith(LogLevel::Warning, c.warning, "; ignored."))
            << c.what << ": " << ::testing::PrintToString(log.Warnings());
        EXPECT_TRUE(c.unchanged()) << c.what;
    }
    // The game goes on: the sea still pays through its own fish.
    run.Run(30);
    EXPECT_EQ(run.Form(), form);
    EXPECT_EQ(director->GetCurSea(), sea);
}

}  // namespace
}  // namespace tw::game::test
