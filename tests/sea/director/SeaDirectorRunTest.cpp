// The sea director in the real game, booted in-process on the real assets: backdrops, spawning,
// target choice, kill payment into the save store, touch and tools, treasure and combos.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "framework/EventPool.h"
#include "framework/Events.h"
#include "framework/UIManager.h"
#include "sea/CameraBase.h"
#include "sea/EntityExtension.h"
#include "sea/Fish.h"
#include "sea/GroupCombo.h"
#include "sea/ParMove.h"
#include "sea/Sea.h"
#include "core/Constant.h"
#include "../SeaRun.h"

namespace tw::game::test {
namespace {

// Boots a fresh game for each case and drives the sea director through events, injected touches
// and direct calls, then reads the result from the director, the save and the shown entities.
// Control mostly runs one way: subscribe or set the level, wait for the director, act, run frames,
// compare. The frames in between matter, since spawning, fades, deaths and payments take game
// time, counted at 30 frames a second. The switches in Global are not part of a SeaRun, so tests
// that change them set them back.
void FireCommon(SeaRun& run, BgCommonEventType type, std::any extra = {}, fw::EventSender sender = nullptr) {
    auto e = run.services().Event->Acquire<BackgroundCommonEvent>();
    e->EventType = type;
    e->ExtraData = std::move(extra);
    run.services().Event->Fire(sender, std::move(e));
}

// The sea entity attached under the director's "Background" child, by its template.
std::string AttachedSeaAsset(GameBackground& director) {
    Sea* sea = director.GetCurSea();
    // The two failures give different texts, empty for no usable sea and "not attached" for a sea
    // under another parent, so a failed comparison tells which one happened.
    if (!sea || !sea->Available()) return "";
    GameObject* holder = director.CachedObject()->Find("Background");
    if (!holder || sea->CachedObject()->parent() != holder) return "not attached";
    // The accessor is named through its base because tw::game also has a type called Entity.
    return sea->fw::EntityLogic::Entity().EntityAssetName();
}

TEST(SeaDirector, ShowsTheChapterSeaAndChangesItOnANewChapter) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    GameBackground* director = run.UntilDirector(5);
    ASSERT_NE(director, nullptr);
    // Level codes are level x 100 + sublevel, so 101 is level 1, sublevel 1.
    EXPECT_EQ(director->GetCurLevel(), 101);
    EXPECT_EQ(director->GetMajLevel(), 1);
    EXPECT_EQ(AttachedSeaAsset(*director), "Game/Entities/Background1.json");
    EXPECT_FLOAT_EQ(director->GetSFGenDuration(), 1.6f);

    // A sublevel pass keeps the sea (the main form stores the next sublevel).
    for (int sub = 2; sub <= 5; ++sub) {
        FireCommon(run, BgCommonEventType::LevelPass, BigInteger(126));
        // One second is longer than the half-second fade, so a sea wrongly changed by a sublevel
        // pass would show here.
        run.Run(30);
        EXPECT_EQ(director->GetCurLevel(), 100 + sub);
        EXPECT_EQ(AttachedSeaAsset(*director), "Game/Entities/Background1.json");
    }

    // From 1-5 to level 2 the old sea fades out (0.5 s), then sea type 27 comes in.
    Sea* old = director->GetCurSea();
    // Taken while the first sea is still shown, so that its memory can be checked once the sea has
    // been replaced.
    const Texture* oldBackdrop = SpriteCache::Instance().Get("Game/Textures/Scene/Background1.png")->texture.get();
    ASSERT_FALSE(oldBackdrop->pixels().empty());  // decoded, as a drawn frame does
    FireCommon(run, BgCommonEventType::LevelPass, BigInteger(500));
    run.Run(2);
    EXPECT_EQ(director->GetMajLevel(), 2);
    EXPECT_EQ(director->GetCurLevel(), 201);
    EXPECT_TRUE(old->IsFadingOut());
    EXPECT_EQ(run.CountShown("Background2"), 0) << "the next sea waits for the fade";
    // Two seconds leave room for the fade and for loading the next sea. The name matches only once
    // the new sea hangs under the director's holder, not merely when it is loaded.
    ASSERT_TRUE(run.RunUntil([&] { return AttachedSeaAsset(*director) == "Game/Entities/Background2.json"; }, 60));
    EXPECT_EQ(run.CountShown("Background1"), 0);
    EXPECT_EQ(run.CountShown("Background2"), 1);
    // Only the shown chapter's backdrop keeps its pixels; the pooled sea's come back when needed.
    EXPECT_EQ(oldBackdrop->ResidentBytes(), 0u);
    EXPECT_TRUE(SpriteCache::Instance().IsLoaded("Game/Textures/Scene/Background2.png"));
}

// Frames at which small fish (not formation fish) appeared.
struct SpawnLog {
    std::vector<std::int64_t> smallFrames;
    std::vector<std::int64_t> midFrames;
    // The handler keeps pointers to this log and to the run, so both must stay in place while
    // frames are run. Attach it before the spawns that are to be counted.
    void Attach(SeaRun& run) {
        run.services().Event->Subscribe<FishEvent>([this, &run](const fw::EventSender& sender, const FishEvent& e) {
            auto* fish = sender.As<Fish>();
            if (e.EventType != FishEventType::FishShown || !fish) return;
            // Formation fish are left out because they would put extra frames between the regular
            // small-fish spawns and spoil the gaps.
            if (fish->GetFishType() == 1 && !fish->IsGroupFish()) smallFrames.push_back(run.FrameIndex());
            if (fish->GetFishType() == 2) midFrames.push_back(run.FrameIndex());
        });
    }
    // Distances between neighbouring frames, starting at index `from`: frames 10, 58, 106 from 0
    // give 48, 48. With fewer than two frames from there on the result is empty.
    static std::vector<std::int64_t> Gaps(const std::vector<std::int64_t>& frames, std::size_t from) {
        std::vector<std::int64_t> g;
        for (std::size_t i = from + 1; i < frames.size(); ++i) g.push_back(frames[i] - frames[i - 1]);
        return g;
    }
};

TEST(SeaDirector, MoreFishHalvesOnlyTheSmallFishInterval) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    ASSERT_TRUE(run.UntilSaveReady());
    // Chapter 1-2 has mid fish besides small fish, each on its own interval.
    GameEntry::PersistentData->SetCurrentLevel(1, 2);
    // Global outlives a single game, so the switch is put in a known state before the sea starts.
    Global::MoreFish = false;
    SpawnLog log;
    log.Attach(run);
    ASSERT_NE(run.UntilDirector(1), nullptr);
    const DRChapter* chapter = DataTableExtension::GetTable<DRChapter>()->GetDataRow(102);
    ASSERT_NE(chapter, nullptr);
    // Intervals are in seconds and the log is in frames: 1.6 s would be 48 frames, and 24 while
    // more fish runs.
    const float smallGap = chapter->SFGenDuration * 30, midGap = chapter->MFGenDuration * 30;
    ASSERT_GT(midGap, smallGap) << "the check below needs mid fish slower than small ones";
    run.RunSeconds(10);
    // Splits the log at the switch. The gap between the last normal and the first boosted spawn
    // belongs to neither rate and is in neither list.
    std::size_t normalCount = log.smallFrames.size();
    Global::MoreFish = true;
    run.RunSeconds(10);
    Global::MoreFish = false;

    auto normal =
        SpawnLog::Gaps(std::vector<std::int64_t>(log.smallFrames.begin(), log.smallFrames.begin() + normalCount), 0);
    auto boosted = SpawnLog::Gaps(log.smallFrames, normalCount);  // from the first boosted spawn on
    // Guards against empty lists, for which the loops below would pass without checking a single
    // gap.
    ASSERT_GE(normal.size(), 4u);
    ASSERT_GE(boosted.size(), 8u);
    for (auto g : normal) EXPECT_NEAR(g, smallGap, 1) << "the small-fish interval at 30 fps";
    for (auto g : boosted) EXPECT_NEAR(g, smallGap / 2, 1) << "half of it while more fish runs";
    // Mid fish keep their interval (some turns draw "no fish", which skips one frame only).
    for (auto g : SpawnLog::Gaps(log.midFrames, 0)) EXPECT_GE(g, midGap - 1);
}

TEST(SeaDirector, CannonsGetTheNearestLiveFish) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    GameBackground* director = run.UntilDirector();
    ASSERT_NE(director, nullptr);
    int checked = 0;
    for (int frame = 0; frame < 300; ++frame) {
        run.Run(1);
        // Left, middle and right of the cannon row, so that the nearest fish can differ between
        // them.
        for (Vec3 cannon : {Vec3{-3.6f, -5.5f, 0}, Vec3{0, -5.5f, 0}, Vec3{3.6f, -5.5f, 0}}) {
            Fish* chosen = director->QueueTargetFish(cannon);
            // Brute force over the live list.
            Fish* expect = nullptr;
            float best = 0;
            for (Fish* f : director->GetFishList()) {
                // The same three conditions a target must meet: usable, allowed to be fired at,
                // and inside the firing box.
                if (!f->Available() || f->DontFire() || !GameBackground::InFiringBox(f->Position())) continue;
                Vec3 p = f->Position();
                float d = (p.x - cannon.x) * (p.x - cannon.x) + (p.y - cannon.y) * (p.y - cannon.y) +
                          (p.z - cannon.z) * (p.z - cannon.z);
                // Squared distances order fish just as distances do. The strict comparison keeps
                // the earlier fish in the list on a tie, and the director must choose the same
                // one.
                if (!expect || d < best) expect = f, best = d;
            }
            ASSERT_EQ(chosen, expect);
            // Two nulls also count as agreement, so the real choices are counted: more than 100 of
            // the 900 questions must have had a fish as the answer.
            checked += chosen != nullptr;
        }
    }
    EXPECT_GT(checked, 100) << "fish were in range for most of the run";
}

TEST(SeaDirector, KillsPayExactlyTheirScoreIntoTheSave) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    GameBackground* director = run.UntilDirector();
    ASSERT_NE(director, nullptr);
    PersistentDataComponent& save = *GameEntry::PersistentData;
    // Starts from the plain factor, so that a value left by another test cannot change the prices.
    Global::DoubleEarning = 1;

    BigInteger paid;
    int killed = 0, coinEvents = 0;
    run.services().Event->Subscribe<FishEvent>([&](const fw::EventSender& sender, const FishEvent& e) {
        if (e.EventType != FishEventType::FishKilled) return;
        Fish* fish = sender.As<Fish>();
        ASSERT_NE(fish, nullptr);
        // The price is read while the kill event is being delivered, when the fish is still there
        // to ask.
        paid += fish->GetScore();
        ++killed;
    });
    run.services().Event->Subscribe<ResourceChangedEvent>(
        [&](const fw::EventSender&, const ResourceChangedEvent& e) { coinEvents += e.ResFlag == 1; });

    // Let fish come, then kill every fish in range a few times over.
    run.RunSeconds(4);
    const BigInteger coins0 = save.GetCoinCount(), score0 = save.GetScore();
    for (int round = 0; round < 6; ++round) {
        // Walks a copy of the list, because killed fish may leave the live one during the loop.
        for (Fish* f : std::vector<Fish*>(director->GetFishList()))
            if (f->Available() && !f->DontFire() && GameBackground::InFiringBox(f->Position())) f->PlayDeadAnim();
        run.RunSeconds(1.5f);
    }
    run.RunSeconds(1.5f);  // every death animation has ended and been paid
    ASSERT_GT(killed, 3);
    EXPECT_EQ(save.GetCoinCount() - coins0, paid);
    EXPECT_EQ(save.GetScore() - score0, paid);
    // At least one event for each kill; more are allowed, since other changes to the same resource
    // count too.
    EXPECT_GE(coinEvents, killed) << "every payment tells the coin counters";

    // Doubled earning doubles what the next kills pay, and the store follows exactly.
    Global::DoubleEarning = 2;
    // Sum, count and starting coins are all reset with no frame in between, so they describe the
    // same moment.
    paid = BigInteger::Zero;
    killed = 0;
    const BigInteger coins1 = save.GetCoinCount();
    run.RunSeconds(2);
    for (Fish* f : std::vector<Fish*>(director->GetFishList()))
        if (f->Available() && !f->DontFire()) f->PlayDeadAnim();
    // The factor stays at 2 until these deaths have run their course, so that payments made at
    // their end still fall under it.
    run.RunSeconds(2);
    Global::DoubleEarning = 1;
    ASSERT_GT(killed, 0);
    EXPECT_EQ(save.GetCoinCount() - coins1, paid);
}

TEST(SeaDirector, HandShownBallsKillFishThatPayTheirScore) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    GameBackground* director = run.UntilDirector();
    ASSERT_NE(director, nullptr);
    PersistentDataComponent& save = *GameEntry::PersistentData;
    BigInteger paid;
    int killed = 0;
    run.services().Event->Subscribe<FishEvent>([&](const fw::EventSender& sender, const FishEvent& e) {
        if (e.EventType != FishEventType::FishKilled) return;
        Fish* fish = sender.As<Fish>();
        ASSERT_NE(fish, nullptr);
        paid += fish->GetScore();
        ++killed;
    });
    run.RunSeconds(5);
    const BigInteger coins0 = save.GetCoinCount(), score0 = save.GetScore();
    const Vec3 cannon{0, -5.5f, 0};
    for (int shot = 0; shot < 12; ++shot) {
        // With no fish in range the turn passes without a shot, but its ten frames still run so
        // that fish can come.
        if (Fish* target = director->QueueTargetFish(cannon)) {
            auto ball = std::make_shared<CannonBallData>(EntityExtension::GenerateSerialId(run.entities()),
                                                         Constant::EntityConst::CannonBall);
            // Aimed at where the fish is now. The ball does not follow it, so some shots may miss
            // and the test asks only for some kills.
            ball->Path = {cannon, target->Position()};
            ball->SetPosition(cannon);
            ball->Level = 1;
            EntityExtension::ShowCannonBall(run.entities(), ball);
        }
        run.Run(10);
    }
    // Lets the last ball arrive and the last death be paid before the totals are compared.
    run.RunSeconds(3);
    ASSERT_GT(killed, 0) << "the balls hit";
    EXPECT_EQ(save.GetCoinCount() - coins0, paid);
    EXPECT_EQ(save.GetScore() - score0, paid);
}

TEST(SeaDirector, KilledFishBurstIntoCoinsThatFlyToTheCounter) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    GameBackground* director = run.UntilDirector();
    ASSERT_NE(director, nullptr);
    run.RunSeconds(3);
    // The bursts can be looked for only once the director has effects to hand out.
    ASSERT_NE(director->PickSFParticle(), nullptr) << "effects are loaded";
    ASSERT_NE(director->PickBubbleParticle(), nullptr);
    int gotCoin = 0;
    run.services().Event->Subscribe<GameFormEvent>([&](const fw::EventSender&, const GameFormEvent& e) {
        gotCoin += e.EventType == GameFormEvent::GameFormEventType::GotCoin;
    });
    Fish* victim = nullptr;
    for (Fish* f : director->GetFishList())
        if (f->Available() && !f->DontFire() && f->GetFishType() == 1 && !f->IsGroupFish()) victim = f;
    ASSERT_NE(victim, nullptr);
    // Copied before the kill: the fish goes away after its death, while the burst must be placed
    // where it was.
    const Vec3 at = victim->Position();
    victim->PlayDeadAnim();
    run.Run(2);
    EXPECT_GE(run.CountShown("DeadTip"), 1) << "the price floats over the fish";

    // Effects are told apart by object name, and those not playing are skipped, so an idle one
    // waiting for use is not taken for a burst.
    auto busy = [&](const char* effect) {
        std::vector<ParticleSystem*> out;
        for (ParticleSystem* ps : director->CachedObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps->gameObject()->name() == effect && ps->IsPlaying()) out.push_back(ps);
        return out;
    };
    auto coins = busy("P_Gold_SmallFish");
    ASSERT_EQ(coins.size(), 1u) << "one small-coin burst for the kill";
    Vec3 placed = coins[0]->gameObject()->transform().Position();
    EXPECT_NEAR(placed.x, at.x, 0.5f);
    EXPECT_NEAR(placed.y, at.y, 0.5f);
    // The bubbles come when the fish is paid, at the end of its death animation.
    ASSERT_TRUE(run.RunUntil([&] { return !busy("P_Bubble").empty(); }, 45));
    auto* mover = coins[0]->gameObject()->GetComponent<ParMove>();
    ASSERT_NE(mover, nullptr);
    // Up to five seconds for the coins to reach their target. The coin event is counted two frames
    // later, once it has been delivered.
    ASSERT_TRUE(run.RunUntil([&] { return mover->Arrivals() > 0; }, 150));
    run.Run(2);
    // One event for the whole burst, not one for every coin in it.
    EXPECT_EQ(gotCoin, 1);
    // The main screen's coin counter, up in the title bar, is where the coins go.
    EXPECT_NE(mover->Target(), ParMove::FallbackTarget);
    EXPECT_GT(mover->Target().y, 7.0f);
    EXPECT_FALSE(coins[0]->IsPlaying()) << "free again for the next kill";
}

// A screen canvas over the bottom of the screen, as the main screen's panels are.
GameObject* AddBottomPanel(SeaRun& run) {
    GameObject* canvas = run.engine().world().CreateChild("TestPanels");
    canvas->AddComponent<Canvas>();
    canvas->rect().anchorMin = {0, 0};
    canvas->rect().anchorMax = {1, 1};
    canvas->rect().sizeDelta = {0, 0};
    GameObject* panel = canvas->CreateChild("Panel_Bottom");
    // Anchored to both lower corners with the pivot on the bottom edge, the panel is as wide as
    // the canvas and 500 units high.
    panel->rect().anchorMin = {0, 0};
    panel->rect().anchorMax = {1, 0};
    panel->rect().pivot = {0.5f, 0};
    panel->rect().sizeDelta = {0, 500};
    panel->AddComponent<Image>()->color = {0.1f, 0.2f, 0.4f, 1};
    return panel;
}

TEST(SeaDirector, TouchOnAPanelNeverReachesTheSea) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    GameBackground* director = run.UntilDirector();
    ASSERT_NE(director, nullptr);
    AddBottomPanel(run);
    run.Run(2);
    std::vector<GameFormEvent::GameFormEventType> released;
    run.services().Event->Subscribe<GameFormEvent>(
        [&](const fw::EventSender&, const GameFormEvent& e) { released.push_back(e.EventType); });

    // Pointer y grows downwards, so 1800 falls on the bottom panel and 700 on open sea.
    const Vec2 onPanel{540, 1800}, onSea{540, 700};
    // Makes sure the two points are what the cases claim, or the panel case could pass for the
    // wrong reason.
    ASSERT_TRUE(director->IsPointerOverUIObject(onPanel));
    ASSERT_FALSE(director->IsPointerOverUIObject(onSea));

    struct Case {
        const char* what;
        Vec2 at;
        bool reachesSea;
    };
    for (Case c : {Case{"panel", onPanel, false}, Case{"sea", onSea, true}}) {
        SCOPED_TRACE(c.what);
        released.clear();
        // All three tools are armed anew for both cases. A release over the sea must use up every
        // one of them, and a release over the panel none.
        Global::ElecToolReady = Global::LaserToolReady = Global::WeakToolReady = true;
        run.Inject(PointerPhase::Down, c.at);
        run.Run(3);
        EXPECT_EQ(run.CountShown("FireCross"), c.reachesSea ? 1 : 0);
        run.Inject(PointerPhase::Up, c.at);
        run.Run(3);
        EXPECT_EQ(run.CountShown("FireCross"), 0) << "the aim cross leaves with the finger";
        EXPECT_EQ(Global::ElecToolReady, !c.reachesSea);
        EXPECT_EQ(Global::LaserToolReady, !c.reachesSea);
        EXPECT_EQ(Global::WeakToolReady, !c.reachesSea);
        using T = GameFormEvent::GameFormEventType;
        std::vector<T> expect;
        // The order counts too: net, laser, cloud.
        if (c.reachesSea) expect = {T::ElecReleased, T::LaserReleased, T::WeakReleased};
        EXPECT_EQ(released, expect);
        // The electric net and the laser shake the camera (their ends stop it).
        CameraBase* cam = CameraBase::Main();
        ASSERT_NE(cam, nullptr);
        EXPECT_TRUE(cam->gameObject()->IsChildOf(director->CachedObject())) << "the rig of the director's template";
        EXPECT_EQ(cam->IsShaking(), c.reachesSea);
        // Stopped by hand, as the test does not wait for the tools to end.
        cam->StopShake();
    }
    Global::ElecToolReady = Global::LaserToolReady = Global::WeakToolReady = false;

    // A press that starts on a panel and slides onto the sea aims but releases nothing.
    Global::ElecToolReady = true;
    run.Inject(PointerPhase::Down, onPanel);
    run.Run(2);
    run.Inject(PointerPhase::Move, onSea);
    run.Run(3);
    EXPECT_TRUE(Global::ElecToolReady);
    // What counts is where the press began: sliding onto the sea does not even bring up the cross.
    EXPECT_EQ(run.CountShown("FireCross"), 0);
    run.Inject(PointerPhase::Up, onSea);
    run.Run(2);
    Global::ElecToolReady = false;
}

TEST(SeaDirector, QuickTapLeavesNoAimCrossBehind) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    ASSERT_NE(run.UntilDirector(), nullptr);
    // Down and up inside one frame: the cross is still loading when the finger is gone.
    run.Inject(PointerPhase::Down, {300, 800});
    // No frame runs between the two injections, so both wait for the same one.
    run.Inject(PointerPhase::Up, {300, 800});
    run.Run(5);
    EXPECT_EQ(run.CountShown("FireCross"), 0);
}

TEST(SeaDirector, TreasureComesFromItsLevelOnItsInterval) {
    struct Case {
        int level, sublevel;
        bool shows;
    };
    // "Bonus_Show" is "90;103": from level code 103, every 90 seconds (shortened here to 4).
    for (Case c : {Case{1, 2, false}, Case{1, 3, true}, Case{2, 1, true}}) {
        SCOPED_TRACE(c.level * 100 + c.sublevel);
        // Overrides the setting for this run: every 4 seconds from level code 103. Of the cases,
        // 102 lies below it, 103 is the first to qualify and 201 lies above.
        SeaRun run(Params{{"Bonus_Show", "4;103"}});
        ASSERT_TRUE(run.Boot());
        ASSERT_TRUE(run.UntilSaveReady());
        GameEntry::PersistentData->SetCurrentLevel(c.level, c.sublevel);
        std::vector<std::int64_t> shown;
        std::set<int> seen;
        // Looks on every frame and notes an id only the first time it is seen, so a treasure that
        // stays for many frames counts once. The hook is in place before the director appears, or
        // the first treasure could be missed.
        run.onFrame = [&] {
            for (fw::Entity* e : run.entities().GetEntities("Game/Entities/Treasure.json"))
                if (seen.insert(e->Id()).second) shown.push_back(run.FrameIndex());
        };
        ASSERT_NE(run.UntilDirector(0), nullptr);
        std::int64_t start = run.FrameIndex();
        // Nine seconds hold the showings at 0, 4 and 8 s and end before the one at 12 s.
        run.RunSeconds(9);
        if (!c.shows) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 3u) << "at once, after 4 s and after 8 s";
        EXPECT_LE(shown[0] - start, 3);
        EXPECT_NEAR(shown[1] - shown[0], 120, 1);
        EXPECT_NEAR(shown[2] - shown[1], 120, 1);
    }
}

TEST(SeaDirector, ComboBreakPaysFromThirtyKills) {
    struct Case {
        int streak;
        long long pay;  // unit price 7 (a small fish of chapter 1), "Combo" 1.5
    };
    // 30 x 7 x 1.5 = 315, and 31 x 7 x 1.5 = 325.5, which is paid as 325. A streak of 29 is one
    // short and pays nothing.
    for (Case c : {Case{29, 0}, Case{30, 315}, Case{31, 325}}) {
        SCOPED_TRACE(c.streak);
        SeaRun run;
        ASSERT_TRUE(run.Boot());
        GameBackground* director = run.UntilDirector();
        ASSERT_NE(director, nullptr);
        auto data = std::make_shared<GroupComboData>(EntityExtension::GenerateSerialId(run.entities()),
                                                     Constant::EntityConst::GroupCombo);
        data->PricePerFish = BigInteger(7);
        data->SetPosition({1, 3, 0});
        ASSERT_TRUE(EntityExtension::ShowGroupCombo(run.entities(), data));
        run.Run(3);
        GroupCombo* combo = director->GetComboObject();
        ASSERT_NE(combo, nullptr) << "the label reported itself";
        EXPECT_TRUE(combo->IsTipping()) << "the director started its first showing";
        // Sets the streak directly instead of killing that many fish, and begins the second that
        // the next checks measure.
        combo->UpdateTip({0, 0, 0}, c.streak);
        const BigInteger coins0 = GameEntry::PersistentData->GetCoinCount();
        run.RunSeconds(0.9f);
        EXPECT_TRUE(combo->IsTipping()) << "still within a second of the last kill";
        // Now 1.4 seconds since the last kill, past the limit of one second, so the combo breaks.
        run.RunSeconds(0.5f);
        EXPECT_FALSE(combo->IsTipping());
        EXPECT_EQ(GameEntry::PersistentData->GetCoinCount() - coins0, BigInteger(c.pay));
        EXPECT_EQ(run.CountShown("DeadTipCombo"), c.pay > 0 ? 1 : 0);
        // The count starts again from zero whether or not the streak was paid.
        EXPECT_EQ(director->GetKilledGroupFishCnt(), 0);
        // The combo tip flies its coins and leaves two seconds after its move starts.
        if (c.pay > 0) {
            run.RunSeconds(3.5f);
            EXPECT_EQ(run.CountShown("DeadTipCombo"), 0);
        }
    }
}

TEST(SeaDirector, BossChallengePausesSpawningUntilTheBossLeaves) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    GameBackground* director = run.UntilDirector();
    ASSERT_NE(director, nullptr);
    SpawnLog log;
    log.Attach(run);
    run.RunSeconds(2);
    const DRChapter* chapter = DataTableExtension::GetTable<DRChapter>()->GetDataRow(105);
    ASSERT_NE(chapter, nullptr);
    // The row travels as a const DRChapter pointer inside std::any, which can be read back only as
    // exactly that type.
    FireCommon(run, BgCommonEventType::BossChallengeStart, chapter);
    run.Run(3);
    EXPECT_TRUE(director->IsSmallFishGenPaused());
    auto bosses = run.entities().GetEntities("Game/Entities/LanternFish.json");
    ASSERT_EQ(bosses.size(), 1u) << "the chapter's boss swims in";
    // Counted three frames after the start, so small fish that appeared before the pause took hold
    // are not held against it.
    std::size_t before = log.smallFrames.size();
    run.RunSeconds(5);
    EXPECT_EQ(log.smallFrames.size(), before) << "no small fish while the boss is out";
    // However the boss leaves, the sea fills again.
    run.entities().HideEntity(bosses[0]);
    // The boss is hidden, not killed, so spawning must resume on its leaving and not on a kill
    // event.
    run.Run(3);
    EXPECT_FALSE(director->IsSmallFishGenPaused());
    // Longer than the 1.6 s small-fish interval of level 1-1, so at least one new fish is due.
    run.RunSeconds(2);
    EXPECT_GT(log.smallFrames.size(), before);
}

TEST(SeaDirector, EarningUpgradesSetTheFishClassFactors) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    ASSERT_NE(run.UntilDirector(), nullptr);
    struct Case {
        BgCommonEventType event;
        DRUpgrade::UpCategory category;
        float* factor;
    };
    const Case cases[] = {
        {BgCommonEventType::SFEarningLevelup, DRUpgrade::UpCategory::SmallFishEarning, &Global::SFEarningFac},
        {BgCommonEventType::MFEarningLevelup, DRUpgrade::UpCategory::MidFishEarning, &Global::MFEarningFac},
        {BgCommonEventType::BFEarningLevelup, DRUpgrade::UpCategory::BossFishEarning, &Global::BFEarningFac},
    };
    for (const Case& c : cases) {
        // Level 0 comes last, which leaves every factor back at 1.
        for (int level : {3, 1, 0}) {
            FireCommon(run, c.event, level);
            run.Run(2);
            float expect = 1;
            // Level 0 means not upgraded: no row is looked up and the factor is 1. Otherwise the
            // row's value is added to 1, so an effect of 0.5 would give 1.5.
            if (level > 0) {
                const DRUpgrade* row = DRUpgrade::GetRow(c.category, level);
                ASSERT_NE(row, nullptr);
                float effect = 0;
                ASSERT_TRUE(row->TryGetValue(effect));
                expect = 1 + effect;
            }
            EXPECT_FLOAT_EQ(*c.factor, expect) << static_cast<int>(c.category) << " level " << level;
        }
    }
}

TEST(SeaDirector, LevelPassingOffersTheNextChapter) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    ASSERT_NE(run.UntilDirector(), nullptr);
    const fw::UserData* offered = nullptr;
    std::string asset;
    // A copy of the event's data, because the event is gone by the time the test reads it.
    fw::UserData kept;
    // Success and failure are both listened to, since either one carries the asset and data the
    // director asked for. The test is about the offer, not about whether the form can open.
    run.services().Event->Subscribe<fw::OpenUIFormFailureEventArgs>(
        [&](const fw::EventSender&, const fw::OpenUIFormFailureEventArgs& e) {
            asset = e.UIFormAssetName;
            kept = e.UserData;
            offered = &kept;
        });
    run.services().Event->Subscribe<fw::OpenUIFormSuccessEventArgs>(
        [&](const fw::EventSender&, const fw::OpenUIFormSuccessEventArgs& e) {
            if (!e.UIForm) return;
            asset = e.UIForm->UIFormAssetName();
            kept = e.UserData;
            offered = &kept;
        });
    FireCommon(run, BgCommonEventType::LevelPassing, BigInteger(974));
    run.Run(4);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(asset, "Game/UI/UIForms/NewChapterForm.json");
    // The type must match exactly what the director passed; any other kind of data gives null and
    // fails the next line.
    const auto* pair = offered->As<Pair<int, BigInteger>>();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->First, 102) << "the chapter after 1-1";
    EXPECT_EQ(pair->Second, BigInteger(974));
}

}  // namespace
}  // namespace tw::game::test
