// The level badge on the main screen's cannons, end to end on the real game: it names the level
// after a buy, a merge, a move into a fire slot and a restart, sits on its own cannon, and never
// takes a drop that was meant for the cannon under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "support/GameRun.h"

namespace tw::game {
namespace {

// Script commands start here; the main screen is open well before.
constexpr int kScriptStart = 200;

std::vector<std::string> FromScriptStart(const std::vector<std::string>& script) {
    std::vector<std::string> lines;
    for (const std::string& line : script) {
        auto space = line.find(' ');
        lines.push_back(std::to_string(kScriptStart + std::stoi(line.substr(0, space))) + line.substr(space));
    }
    return lines;
}

class CannonRun : public tw::test::GameRun {
public:
    CannonRun(const std::vector<std::string>& script, const SaveSeed& seed)
        : GameRun(tw::test::RunOptions().Script(FromScriptStart(script))) {
        ok = Start(seed, 0) && FrameIndex() < kScriptStart - 20;
    }
    void RunTo(int scriptOffset) { GameRun::RunTo(kScriptStart + scriptOffset); }
    PersistentDataComponent& Data() const { return *GameEntry::PersistentData; }
    GameObject* Board(int i) const { return Form()->SlotList.at(static_cast<std::size_t>(i)); }
    GameObject* Fire(int i) const { return Form()->FireSlotList.at(static_cast<std::size_t>(i))->gameObject(); }

    // The one live cannon standing in a slot object, or nullptr (none, or more than one).
    static CannonUIItem* CannonIn(GameObject* slot) {
        CannonUIItem* found = nullptr;
        for (auto& c : slot->children())
            if (!c->IsDestroyed())
                if (auto* item = c->GetComponent<CannonUIItem>()) {
                    if (found) return nullptr;
                    found = item;
                }
        return found;
    }

    // What the badge of the cannon in `slot` reads; a missing, hidden or misplaced badge says so.
    std::string BadgeIn(GameObject* slot) {
        CannonUIItem* cannon = CannonIn(slot);
        if (!cannon) return "(no single cannon)";
        GameObject* text = cannon->gameObject()->Find("Image_LevelBadge/LevelText");
        if (!text || !text->activeInHierarchy()) return "(no badge)";
        const tw::test::PixelRect body = ScreenRectOf(*cannon->gameObject()), badge = ScreenRectOf(*text);
        const int bx = badge.x + badge.w / 2, by = badge.y + badge.h / 2;
        if (badge.Empty() || bx < body.x || bx > body.x + body.w || by < body.y || by > body.y + body.h)
            return "(badge off its cannon)";
        return text->GetComponent<Text>()->text();
    }

    bool ok = false;
};

TEST(CannonBadge, ShowsTheLevelAfterBuyMergeFireSlotAndRestart) {
    CannonRun run({"0 tap @Button_Buy", "10 tap @Button_Buy", "30 drag @Image_CombineBoard1 @Image_CombineBoard2 10",
                   "80 drag @Image_CombineBoard2 @Image_Slot4 10"},
                  [](PersistentDataComponent& d) {
                      d.SetCoinCount(BigInteger(1000));
                      d.SetCannonLevelBySlotIndex(1, 12);
                      // Level 2 is not new then, so no unlock screen covers the board mid-script.
                      d.SetCannonMaxLevel(12);
                  });
    ASSERT_TRUE(run.ok);
    // Restored from the save into a fire slot: two digits.
    EXPECT_EQ(run.BadgeIn(run.Fire(1)), "12");
    run.RunTo(25);
    EXPECT_EQ(run.BadgeIn(run.Board(0)), "1");
    EXPECT_EQ(run.BadgeIn(run.Board(1)), "1");
    run.RunTo(70);
    ASSERT_EQ(run.Data().GetCannonLevelByIndex(1), 2);
    EXPECT_EQ(run.BadgeIn(run.Board(1)), "2");
    run.RunTo(110);
    ASSERT_EQ(run.Data().GetCannonLevelBySlotIndex(3), 2);
    EXPECT_EQ(run.BadgeIn(run.Fire(3)), "2");
    EXPECT_EQ(run.BadgeIn(run.Fire(1)), "12");
}

TEST(CannonBadge, ADropOnTheBadgeOfAnEqualCannonStillMerges) {
    CannonRun run({}, [](PersistentDataComponent& d) {
        d.SetCannonLevelByIndex(0, 3);
        d.SetCannonLevelByIndex(1, 3);
        d.SetCannonMaxLevel(3);
    });
    ASSERT_TRUE(run.ok);
    CannonUIItem* target = CannonRun::CannonIn(run.Board(1));
    ASSERT_NE(target, nullptr);
    GameObject* badge = target->gameObject()->Find("Image_LevelBadge");
    ASSERT_NE(badge, nullptr);
    const tw::test::PixelRect from = run.ScreenRectOf(*CannonRun::CannonIn(run.Board(0))->gameObject());
    const tw::test::PixelRect to = run.ScreenRectOf(*badge);
    const Vec2 a{from.x + from.w / 2.0f, from.y + from.h / 2.0f}, b{to.x + to.w / 2.0f, to.y + to.h / 2.0f};
    run.Inject(PointerPhase::Down, a);
    run.Run(1);
    for (int i = 1; i <= 8; ++i) {
        run.Inject(PointerPhase::Move, a + (b - a) * (i / 8.0f));
        run.Run(1);
    }
    run.Inject(PointerPhase::Up, b);
    EXPECT_TRUE(run.RunUntil([&] { return run.Data().GetCannonLevelByIndex(1) == 4; }, 60));
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(0), 0);
    EXPECT_EQ(run.BadgeIn(run.Board(1)), "4");
}

}  // namespace
}  // namespace tw::game
