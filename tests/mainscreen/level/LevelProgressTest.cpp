// Level progress and the boss challenge on the main screen, in the real game booted headless: the
// score bar, the ready badge and boss banner, the level press, the boss outcomes, the stored
// cooldown and the level pass. The forms the panel opens (level pass, boss banner, rating) may not
// exist in the assets yet, so a request counts as seen when the UI manager holds the form, is
// loading it, or has logged its failed open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/DateTime.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/GuideProgress.h"
#include "core/PersistentDataComponent.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "framework/EventPool.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace tw::game {
namespace {

constexpr int kScriptStart = 200;  // the main screen is open well before
const char* kBossForm = "Game/UI/UIForms/BossForm.json";
const char* kLevelPassForm = "Game/UI/UIForms/LevelPassForm.json";
const char* kRatingForm = "Game/UI/UIForms/RatingForm.json";
const char* kButtonPath = "GameForm/Panel_Title/Panel_Source/Image_Button";

// Chapter 101 needs 1000 points, the boss row 105 974; the boss cooldown (parameter 7) is five
// minutes.
const std::vector<tw::test::TableCell> kTables = {
    {"Chapter", 1, "101", 5, "1000"}, {"Chapter", 1, "105", 5, "974"}, {"Param", 1, "7", 3, "5"}};

// The wall clock the run sees: pinned, so stored times are exact seconds before the open.
const DateTime kNow = *DateTime::FromParts(2026, 5, 1, 12, 0, 0);

class LevelRun : public tw::test::GameRun {
public:
    LevelRun(const SaveSeed& seed, const std::string& script = "")
        : GameRun(tw::test::RunOptions().Cells(kTables).ScriptText(script).Seed(11)) {
        DateTime::SetNowProvider([] { return kNow; });
        ok = Boot() && UntilSaveReady();
        if (!ok) return;
        if (seed) seed(*GameEntry::PersistentData);
        // Stops in the frame the form opened in: its first cooldown step has run, no other.
        ok = RunUntil([this] { return Form() != nullptr; }, 300) && FrameIndex() < kScriptStart - 20;
    }
    ~LevelRun() {
        runner().Finish();  // with the pinned clock still in place
        DateTime::SetNowProvider({});
    }
    // To a frame of the script, counted from kScriptStart.
    void RunTo(int scriptOffset) { GameRun::RunTo(kScriptStart + scriptOffset); }
    PersistentDataComponent& Data() const { return *GameEntry::PersistentData; }
    int FailedOpens(const std::string& asset) const {
        const std::string start = "Open UI form '" + asset + "' failed";
        const auto errors = log.Errors();
        return static_cast<int>(
            std::count_if(errors.begin(), errors.end(), [&](const std::string& m) { return m.starts_with(start); }));
    }
    bool Requested(const std::string& asset) const {
        return FailedOpens(asset) > 0 || GameEntry::UI->HasUIForm(asset) || GameEntry::UI->IsLoadingUIForm(asset);
    }
    std::string Analytics() const {
        std::string all;
        for (const std::string& line : AnalyticsLines()) all += line + "\n";
        return all;
    }
    void FireFormEvent(GameFormEvent::GameFormEventType type) {
        auto e = GameEntry::Event->Acquire<GameFormEvent>();
        e->EventType = type;
        GameEntry::Event->Fire(nullptr, std::move(e));
    }

    tw::test::LogCapture log;
    bool ok = false;
};

// Puts the save at a level with a score; the boss cooldown, when given, failed that long before now.
std::function<void(PersistentDataComponent&)> At(int level, int sub, std::int64_t score, std::int64_t failedAgo = -1) {
    return [=](PersistentDataComponent& d) {
        d.SetCurrentLevel(level, sub);
        d.SetScore(BigInteger(score));
        if (failedAgo >= 0) d.SetChapterFailedTime(kNow.AddSeconds(-failedAgo));
    };
}

// Runs `action` in the next frame's sequence phase, as the sea's event handlers run inside a frame
// (a sequence started between frames would take its first frame step one frame late).
class InFrame : public SequenceHost {
public:
    InFrame(LevelRun& run, std::function<void()> action) {
        StartSequence(Co(std::move(action), &m_Done));
        EXPECT_TRUE(run.RunUntil([this] { return m_Done; }, 5));
    }

private:
    static Task Co(std::function<void()> action, bool* done) {
        co_await NextFrame();
        action();
        *done = true;
    }
    bool m_Done = false;
};

bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

float Fill(const GameForm& f) { return f.LevelSlider->Fill(); }

TEST(LevelPanel, TheTemplateBindsEveryPartOfThePanelAndKeepsTheLevelButtonPath) {
    LevelRun run(At(1, 1, 0));
    ASSERT_TRUE(run.ok);
    GameForm& f = *run.Form();
    EXPECT_NE(f.LevelSlider, nullptr);
    ASSERT_NE(f.LevelupButton, nullptr);
    EXPECT_EQ(f.LevelupButton->gameObject(), f.CachedObject()->Find("Panel_Title/Panel_Source/Image_Button"));
    for (auto [name, obj] : {std::pair<const char*, GameObject*>{"ImageLevel", f.ImageLevel},
                             {"BossPanel", f.BossPanel},
                             {"TextBoss", f.TextBoss},
                             {"ImageShinning", f.ImageShinning},
                             {"BossSparkling", f.BossSparkling},
                             {"BossIndicator", f.BossIndicator},
                             {"BossCDBlock", f.BossCDBlock}}) {
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_EQ(obj->name(), name);
    }
    EXPECT_NE(TweenComponent::Find(f.ImageLevel, "Edge_LVup"), nullptr);
    EXPECT_NE(TweenComponent::FindInChildren(f.BossPanel, "Boss_Rotate"), nullptr);
    EXPECT_NE(TweenComponent::Find(f.BossSparkling, "Boss_Sparkling"), nullptr);
    EXPECT_NE(f.ImageShinning->GetComponentInChildren<ParticleSystem>(true), nullptr);
    ASSERT_FALSE(f.TextBoss->children().empty());
    EXPECT_NE(f.TextBoss->children().front()->GetComponent<Image>(), nullptr);
    ASSERT_NE(f.BossIcon, nullptr);
    ASSERT_NE(f.BossIcon->sprite, nullptr);
    EXPECT_EQ(f.BossIcon->sprite->name, "Game/Textures/Fish/LanternFish.png");
    EXPECT_FALSE(f.BossIcon->sprite->placeholder);
    EXPECT_NE(f.BossCDText, nullptr);
}

TEST(LevelPanel, BarAnimatesToTheScoreShareInFourTenthsOfASecondAndLightsTheButtonWhenFull) {
    LevelRun run(At(1, 1, 0));
    ASSERT_TRUE(run.ok);
    run.Run(20);
    GameForm& f = *run.Form();
    ASSERT_EQ(f.Chapter->Id(), 101);
    ASSERT_EQ(f.Chapter->Target, BigInteger(1000));
    EXPECT_EQ(Fill(f), 0.0f);
    EXPECT_FALSE(f.LevelupButton->interactable);

    // The sea pays 250 and asks for the panel, inside a frame; then one value a frame.
    InFrame pay(run, [&] {
        run.Data().AddScore(BigInteger(250));
        f.UpdateLevelPanel();
    });
    std::vector<float> fills{Fill(f)};
    for (int i = 0; i < 16; ++i) {
        run.Run(1);
        fills.push_back(Fill(f));
    }
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
    for (float v : fills) EXPECT_LE(v, 0.25f);
    // 0.4 s is twelve frames at 1/30 s: half way after six, there after twelve (or thirteen when
    // the frame times sum just below 0.4), and not before eleven.
    EXPECT_NEAR(fills[5], 0.125f, 0.011f);
    EXPECT_LT(fills[10], 0.25f);
    EXPECT_EQ(fills[12], 0.25f);
    EXPECT_EQ(fills.back(), 0.25f);
    EXPECT_FALSE(f.LevelupButton->interactable);
    EXPECT_FALSE(Shown(f.ImageLevel));
    EXPECT_FALSE(Shown(f.ImageShinning));

    // A payment that fills the bar while it still moves: full at once, and it stays full.
    run.Data().AddScore(BigInteger(250));
    f.UpdateLevelPanel();
    run.Run(3);
    run.Data().AddScore(BigInteger(500));
    f.UpdateLevelPanel();
    EXPECT_EQ(Fill(f), 1.0f);
    run.Run(20);
    EXPECT_EQ(Fill(f), 1.0f);
    EXPECT_TRUE(f.LevelupButton->interactable);
    EXPECT_TRUE(f.LevelupPlaying);
    EXPECT_TRUE(Shown(f.ImageLevel));
    EXPECT_TRUE(TweenComponent::Find(f.ImageLevel, "Edge_LVup")->IsPlaying());
    EXPECT_FALSE(Shown(f.TextBoss));
    // The glow takes the badge's colour, opaque, on its images and its particles.
    ASSERT_TRUE(Shown(f.ImageShinning));
    Color badge = f.ImageLevel->GetComponent<Image>()->color;
    badge.a = 1;
    for (Image* image : f.ImageShinning->GetComponentsInChildren<Image>(true)) EXPECT_EQ(image->color, badge);
    EXPECT_EQ(f.ImageShinning->GetComponentInChildren<ParticleSystem>(true)->startColor, badge);
}

TEST(LevelPanel, CommonRowPressHidesBadgeAndGlowAndAsksForTheLevelPassForm) {
    LevelRun run(
        [](PersistentDataComponent& d) {
            At(1, 1, 1000)(d);
            d.SetIntValue(GuideProgress::SeqGuideKey, 4);  // the tutorial waits at the level button
        },
        std::to_string(kScriptStart) + " tap " + kButtonPath + "\n");
    ASSERT_TRUE(run.ok);
    GameForm& f = *run.Form();
    ASSERT_TRUE(Shown(f.ImageLevel));
    ASSERT_TRUE(Shown(f.ImageShinning));
    ASSERT_FALSE(run.Requested(kLevelPassForm));
    run.RunTo(3);
    EXPECT_TRUE(run.Requested(kLevelPassForm));
    EXPECT_FALSE(run.Requested(kBossForm));
    EXPECT_FALSE(Shown(f.ImageLevel));
    EXPECT_FALSE(Shown(f.ImageShinning));
    EXPECT_FALSE(TweenComponent::Find(f.ImageLevel, "Edge_LVup")->IsPlaying());
    EXPECT_FALSE(f.BossFighting);
    EXPECT_EQ(GuideProgress::StoredStep(run.Data()), static_cast<int>(GuideStep::Levelup));
    // Nothing else changed: the pass itself waits for the form.
    EXPECT_EQ(run.Data().GetCurrentLevel(), (Pair<int, int>(1, 1)));
    EXPECT_EQ(Fill(f), 1.0f);
}

TEST(BossPanel, ReadyBossRowShowsTheBannerAndAPressDuringTheChallengeOnlyHidesTheGlow) {
    LevelRun run(At(1, 5, 974), std::to_string(kScriptStart) + " tap " + kButtonPath + "\n");
    ASSERT_TRUE(run.ok);
    GameForm& f = *run.Form();
    ASSERT_EQ(f.Chapter->Type, LevelType::Boss);
    TweenComponent* rotate = TweenComponent::FindInChildren(f.BossPanel, "Boss_Rotate");
    EXPECT_TRUE(Shown(f.BossIndicator));
    EXPECT_TRUE(Shown(f.TextBoss));
    EXPECT_TRUE(rotate->IsPlaying());
    EXPECT_TRUE(f.bossAnimPlayed);
    EXPECT_FALSE(Shown(f.ImageLevel));
    Color banner = f.TextBoss->children().front()->GetComponent<Image>()->color;
    banner.a = 1;
    ASSERT_TRUE(Shown(f.ImageShinning));
    EXPECT_EQ(f.ImageShinning->GetComponentInChildren<Image>(true)->color, banner);
    // Later payments keep the banner as it is.
    f.UpdateLevelPanel();
    EXPECT_TRUE(rotate->IsPlaying());

    run.RunTo(3);  // the scripted press
    EXPECT_TRUE(run.Requested(kBossForm));
    EXPECT_FALSE(run.Requested(kLevelPassForm));
    EXPECT_TRUE(f.BossFighting);
    EXPECT_FALSE(Shown(f.TextBoss));
    EXPECT_FALSE(Shown(f.ImageShinning));
    EXPECT_FALSE(rotate->IsPlaying());
    EXPECT_TRUE(Shown(f.BossSparkling));
    EXPECT_TRUE(TweenComponent::Find(f.BossSparkling, "Boss_Sparkling")->IsPlaying());

    // A second press while the challenge runs.
    const int opens = run.FailedOpens(kBossForm);
    f.ImageShinning->SetActive(true);
    f.LevelupButton->onClick.Invoke();
    run.Run(3);
    EXPECT_FALSE(Shown(f.ImageShinning));
    EXPECT_EQ(run.FailedOpens(kBossForm), opens);
    EXPECT_TRUE(f.BossFighting);
    EXPECT_FALSE(rotate->IsPlaying()) << "the rotation was toggled again";
    EXPECT_FALSE(Shown(f.TextBoss));
    EXPECT_TRUE(Shown(f.BossSparkling));
    EXPECT_TRUE(TweenComponent::Find(f.BossSparkling, "Boss_Sparkling")->IsPlaying());
}

TEST(BossPanel, GoneBossShowsTheFailureBannerAndItsEndStartsTheStoredCooldown) {
    LevelRun run(At(1, 5, 974));
    ASSERT_TRUE(run.ok);
    GameForm& f = *run.Form();
    f.LevelupButton->onClick.Invoke();
    run.Run(2);
    ASSERT_TRUE(Shown(f.BossSparkling));
    const int bossOpens = run.FailedOpens(kBossForm);

    run.FireFormEvent(GameFormEvent::GameFormEventType::BossGone);
    run.Run(2);
    EXPECT_FALSE(Shown(f.BossSparkling));
    EXPECT_FALSE(TweenComponent::Find(f.BossSparkling, "Boss_Sparkling")->IsPlaying());
    EXPECT_TRUE(run.FailedOpens(kBossForm) > bossOpens || GameEntry::UI->HasUIForm(kBossForm));
    EXPECT_FALSE(run.Requested(kLevelPassForm));
    EXPECT_TRUE(f.BossFighting);  // until the failure banner is done

    run.FireFormEvent(GameFormEvent::GameFormEventType::BossFormFailed);
    run.Run(1);
    EXPECT_EQ(run.Data().GetChapterFailedTime(), kNow);
    EXPECT_TRUE(Shown(f.BossCDBlock));
    EXPECT_EQ(f.BossCDText->text(), "4:59");
    EXPECT_TRUE(f.BossFighting);
    EXPECT_FALSE(Shown(f.TextBoss));
}

TEST(BossPanel, KilledBossAsksForTheLevelPassUnlessItWasTheLastRow) {
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "last row" : "1-5");
        LevelRun run(At(1, 5, 974));
        ASSERT_TRUE(run.ok);
        GameForm& f = *run.Form();
        if (last) {
            const DRChapter* row = DataTableExtension::GetTable<DRChapter>()->MaxIdDataRow();
            ASSERT_EQ(row->Type, LevelType::Boss);
            run.Data().SetCurrentLevel(row->Id() / 100, row->Id() % 100);
            run.Data().SetScore(row->Target);
            f.InitLevelPanel();
            ASSERT_EQ(f.Chapter, row);
        }
        f.LevelupButton->onClick.Invoke();
        run.Run(2);
        ASSERT_TRUE(Shown(f.BossSparkling));
        run.FireFormEvent(GameFormEvent::GameFormEventType::BossKilled);
        run.Run(2);
        EXPECT_FALSE(Shown(f.BossSparkling));
        EXPECT_FALSE(f.BossFighting);
        EXPECT_EQ(run.Requested(kLevelPassForm), !last);
        EXPECT_EQ(Fill(f), 1.0f);  // the panel stays full until the pass
    }
}

TEST(BossPanel, CooldownRebuiltFromTheStoredFailureTime) {
    struct Case {
        std::int64_t failedAgo;
        bool overlay;
        const char* afterOpen;  // the text after the open's frame
    };
    // Five minutes of cooldown: 2:30 left shows 2:29 after the first frame; nine seconds left
    // shows 0:09; a failure longer ago than the cooldown leaves the button free.
    for (const Case& c : {Case{150, true, "2:29"}, Case{290, true, "0:09"}, Case{299, true, "0:00"},
                          Case{301, false, ""}, Case{-1, false, ""}}) {
        SCOPED_TRACE(c.failedAgo);
        LevelRun run(At(1, 5, 974, c.failedAgo));
        ASSERT_TRUE(run.ok);
        GameForm& f = *run.Form();
        EXPECT_EQ(Shown(f.BossCDBlock), c.overlay);
        EXPECT_EQ(f.BossCDText->text(), c.afterOpen);
        EXPECT_EQ(f.BossFighting, c.overlay);
        // No banner over a running cooldown; the free button shows it at once.
        EXPECT_EQ(Shown(f.TextBoss), !c.overlay);
        if (c.failedAgo == 150) {
            run.Run(30);
            EXPECT_EQ(f.BossCDText->text(), "2:28");
        }
        if (c.failedAgo == 299) {
            // The last second runs out: the overlay goes, the banner comes back on the full bar.
            run.Run(40);
            EXPECT_FALSE(Shown(f.BossCDBlock));
            EXPECT_EQ(f.BossCDText->text(), "");
            EXPECT_FALSE(f.BossFighting);
            EXPECT_TRUE(Shown(f.TextBoss));
            EXPECT_TRUE(Shown(f.ImageShinning));
        }
    }
}

TEST(BossPanel, CountdownTextHasTwoDigitSeconds) {
    for (auto [seconds, text] :
         {std::pair{9, "0:09"}, {0, "0:00"}, {60, "1:00"}, {150, "2:30"}, {599, "9:59"}, {3600, "60:00"}})
        EXPECT_EQ(GameForm::CountdownText(seconds), text) << seconds;
}

TEST(LevelPass, EachPassStoresTheNextRowZeroesTheScorePaysAndUnlocks) {
    LevelRun run(At(1, 2, 0));
    ASSERT_TRUE(run.ok);
    run.Run(60);  // the sea is up and takes its background events
    GameForm& f = *run.Form();
    PersistentDataComponent& d = run.Data();
    struct Step {
        int to;
        bool boss;
        const char* icon;
        bool rating;
    };
    // "Unlock_Cannon_Slot" opens board slot 5 at 1-3 and 6 at 2-2, "Unlock_Fire_Slot" fire slot 0 at 1-4.
    const Step steps[] = {{103, false, "LanternFish", false}, {104, false, "LanternFish", false},
                          {105, true, "LanternFish", false},  {201, false, "DevilFish", false},
                          {202, false, "DevilFish", true},    {203, false, "DevilFish", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.to);
        d.SetScore(f.Chapter->Target);
        f.UpdateLevelPanel();
        const BigInteger coins = d.GetCoinCount();
        const bool ratingBefore = run.Requested(kRatingForm);
        // The new-level form's event, through the sea.
        auto e = GameEntry::Event->Acquire<BackgroundCommonEvent>();
        e->EventType = BgCommonEventType::LevelPass;
        e->ExtraData = BigInteger(700);
        GameEntry::Event->Fire(nullptr, std::move(e));
        run.Run(1);
        EXPECT_EQ(d.GetCurrentLevel(), (Pair<int, int>(s.to / 100, s.to % 100)));
        EXPECT_EQ(f.Chapter->Id(), s.to);
        EXPECT_EQ(d.GetScore(), BigInteger(0));
        EXPECT_EQ(d.GetCoinCount(), coins + BigInteger(700));
        EXPECT_EQ(f.LevelText->text(), std::to_string(s.to / 100) + "-" + std::to_string(s.to % 100));
        EXPECT_EQ(Shown(f.BossIndicator), s.boss);
        EXPECT_EQ(f.BossIcon->sprite->name, std::string("Game/Textures/Fish/") + s.icon + ".png");
        EXPECT_FALSE(f.LevelupPlaying);
        EXPECT_FALSE(f.LevelupButton->interactable);
        EXPECT_EQ(run.Requested(kRatingForm) && !ratingBefore, s.rating);
        const std::string unlock = "\"key\":\"TW_chapter_unlock\",\"payload\":{\"TW_Chap\":\"" +
                                   std::to_string(s.to / 100) + "-" + std::to_string(s.to % 100) + "\"}";
        EXPECT_NE(run.Analytics().find(unlock), std::string::npos) << run.Analytics();
        EXPECT_EQ(d.SlotIsUnlock(5), s.to >= 103);
        EXPECT_EQ(Shown(f.SlotList[5]->Find("Button_add")), s.to < 103);
        EXPECT_EQ(d.FireCannonIsUnlock(0), s.to >= 104);
        EXPECT_EQ(d.SlotIsUnlock(6), s.to >= 202);
        EXPECT_EQ(d.SlotIsUnlock(7), false);
        run.Run(15);
        EXPECT_EQ(Fill(f), 0.0f);  // the bar empties for the new row
    }
    EXPECT_EQ(run.FailedOpens(kRatingForm) + (GameEntry::UI->HasUIForm(kRatingForm) ? 1 : 0), 1);
}

}  // namespace
}  // namespace tw::game
