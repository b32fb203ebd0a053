// Every screen in each language: each shown text resolves to a translation (never its key) and
// stays inside its own box. A text wider than its box runs over the panel's frame or the next
// control; one that wraps to more lines than its box holds spills above and below it.
// Set TW_KEEP_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/DateTime.h"
#include "core/GameEntry.h"
#include "core/Pair.h"
#include "core/PersistentDataComponent.h"
#include "core/UIForms.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "forms/UpgradeForm.h"
#include "framework/SettingService.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "support/GameRun.h"

namespace tw::game {
namespace {

using namespace tw::test;

// What the player would see wrong in one text of an open form.
// `scale`: screen pixels per reference pixel, as the frame was rendered.
std::vector<std::string> TextFaults(const std::string& screen, GameObject& root, float scale) {
    std::vector<std::string> faults;
    for (Text* t : root.GetComponentsInChildren<Text>()) {
        if (!t->gameObject() || !t->gameObject()->activeInHierarchy() || t->color.a <= 0.01f) continue;
        const std::string where = screen + " " + t->gameObject()->name() + " \"" + t->text() + "\"";
        // A term without a translation shows as "<NoKey>term"; a parameter never given stays "{name}".
        if (t->text().find("<NoKey>") != std::string::npos) {
            faults.push_back(where + ": shows its key");
            continue;
        }
        if (const auto open = t->text().find('{'); open != std::string::npos && t->text().find('}', open) != std::string::npos) {
            faults.push_back(where + ": a parameter was never filled in");
            continue;
        }
        const Texture* block = t->CachedTexture();
        const Rect r = t->gameObject()->LocalRect();
        if (!block || r.w <= 0 || r.h <= 0) continue;
        // The block is rasterised in screen pixels, with the outline around it.
        const int pad = t->outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t->outlineWidth * scale))) : 0;
        const float w = static_cast<float>(block->width() - 2 * pad) / scale;
        const float h = static_cast<float>(block->height() - 2 * pad) / scale;
        // A line's height includes the font's leading, which may stand out of a tight box unseen;
        // a whole line more than the box holds is what shows.
        if (w > r.w + 2 || h > r.h + 0.45f * t->fontSize)
            faults.push_back(where + ": " + std::to_string(static_cast<int>(w)) + "x" +
                             std::to_string(static_cast<int>(h)) + " in a box of " +
                             std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)));
    }
    return faults;
}

const DRChapter* Chapter(int id) { return DataTableExtension::GetTable<DRChapter>()->GetDataRow(id); }

// A player far into the game: every slot open and filled, high skills, boosts and tools running.
void RichSave(PersistentDataComponent& d) {
    d.SetCoinCount(BigInteger("987654321098765432109876543210987654"));
    d.SetDiamondCount(987654);
    d.SetCurrentLevel(28, 5);
    d.SetIntValue(PersistentDataComponent::kDefaultCannonLevel, 60);
    d.SetCannonMaxLevel(66);
    for (int i = 0; i < 12; ++i) {
        d.SetSlotUnlock(i);
        d.SetCannonLevelByIndex(i, 40 + i);
    }
    for (int i = 0; i < 5; ++i) {
        d.SetFireCannonUnlock(i);
        d.SetCannonLevelBySlotIndex(i, 55 + i);
    }
    d.SetHurtLevel(35);
    d.SetSFEarningLevel(35);
    d.SetMFEarningLevel(35);
    d.SetBFEarningLevel(35);
    d.SetNetProbabilityLevel(10);
    d.SetNetRangeLevel(8);
    d.SetLowerCostLevel(8);
    d.SetHigherPriceLevel(8);
    d.SetFireVelocityLevel(8);
    d.SetCriticalProbabilityLevel(8);
    d.SetBoundsLevel(8);
    d.SetElectrifiedLevel(10);
    d.SetLaserLevel(10);
    d.SetPolluteWeakLevel(10);
    d.SetDoubleBulletDate();
    d.SetEarningDate();
    d.SetMoreFishDate();
    d.SetAutoComTime();
    d.SetLaserDate(DateTime::Now());
}

struct Screen {
    std::string name;
    UIFormId id;
    std::function<fw::UserData()> data;
    // Run after the open, each followed by a look (e.g. the tabs of the upgrade screen); `look`
    // checks a form that the step opened on top.
    using Look = std::function<void(const std::string& name, UIFormId id)>;
    std::vector<std::function<void(GameRun&, fw::UIFormLogic&, const Look& look)>> steps;
};

std::vector<Screen> Screens() {
    auto none = [] { return fw::UserData{}; };
    auto tab = [](int index) {
        return [index](GameRun& run, fw::UIFormLogic& logic, const Screen::Look&) {
            auto& form = dynamic_cast<UpgradeForm&>(logic);
            tw::Toggle* toggles[] = {form.BaseToggle, form.SkillToggle, form.ToolsToggle};
            run.Click(toggles[index]->gameObject());
            run.Run(10);
        };
    };
    // Each skill's dialog as its row opens it (a rich player has the first skill at its top level).
    auto skills = [](GameRun& run, fw::UIFormLogic& logic, const Screen::Look& look) {
        auto& form = dynamic_cast<UpgradeForm&>(logic);
        for (const UpgradeForm::SkillRow& row : form.SkillRows) {
            if (!row.Button || !row.Button->gameObject()->activeInHierarchy()) continue;
            run.Click(row.Button->gameObject());
            run.RunSeconds(1.0f);
            look("skill_" + std::to_string(static_cast<int>(row.Category)), UIFormId::UpgradeConfirmForm);
            if (fw::UIForm* f = UIForms::Find(*GameEntry::UI, UIFormId::UpgradeConfirmForm)) GameEntry::UI->CloseUIForm(f);
            run.Run(3);
        }
    };
    return {
        {"shop", UIFormId::ShopForm, none, {}},
        {"tip_video_closed", UIFormId::TipMessageForm, [] { return fw::UserData(std::string("Tips_VideoClosedEarly")); }, {}},
        {"tip_diamonds", UIFormId::TipMessageForm, [] { return fw::UserData(std::string("Tips_NotEnoughDiamonds")); }, {}},
        {"offline", UIFormId::OfflineEarning, [] { return fw::UserData(BigInteger("123456789012345678901234")); }, {}},
        {"upgrade", UIFormId::UpgradeForm, none, {tab(0), tab(1), skills, tab(2)}},
        {"auto_merge", UIFormId::AutoCombineForm, none, {}},
        {"early_board", UIFormId::EarlyUnlockForm, [] { return fw::UserData(EarlyUnlockData{6, false}); }, {}},
        {"early_fire", UIFormId::EarlyUnlockForm, [] { return fw::UserData(EarlyUnlockData{2, true}); }, {}},
        {"cannon_unlock", UIFormId::CannonUnlockForm, [] { return fw::UserData(7); }, {}},
        {"double_earning", UIFormId::DoubleEarningForm, none, {}},
        {"more_fish", UIFormId::MoreFishForm, none, {}},
        {"double_bullet", UIFormId::DoubleBullet, none, {}},
        {"diamond_gift", UIFormId::DiamondExchange, none, {}},
        {"cooldown_cut", UIFormId::ReduceCDForm,
         [] { return fw::UserData(Pair<int, SpritePtr>(2, SpriteCache::Instance().Get("Game/Textures/UI/Icon_Laser.png"))); },
         {}},
        {"treasure", UIFormId::TreasureForm, none, {}},
        {"rating", UIFormId::RatingForm, none, {}},
        {"settings", UIFormId::SettingForm, none, {}},
        // Last: these move the player on to another level.
        {"level_pass", UIFormId::LevelPassForm, [] { return fw::UserData(Chapter(101)); }, {}},
        {"new_chapter", UIFormId::NewChapterForm, [] { return fw::UserData(Pair<int, BigInteger>(203, BigInteger(9))); }, {}},
        {"boss", UIFormId::BossForm, [] { return fw::UserData(Chapter(205)); }, {}},
    };
}

struct Case {
    const char* language;
    bool rich;
    int width = 0, height = 0;  // 0: the reference 1080 x 1920
};

class ScreenTexts : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenTexts, EveryTextIsTranslatedAndFitsItsBox) {
    const Case c = GetParam();
    const std::string tag = std::string(c.language) + (c.rich ? "_rich" : "_fresh") + (c.width ? "_small" : "");
    GameRun run(RunOptions().Ads(app::AdsMode::Complete).Seed(7).Window(c.width, c.height));
    ASSERT_TRUE(run.Boot());
    run.services().Setting->SetString("Setting.Language", c.language);
    GameForm* main = run.Start(c.rich ? GameRun::SaveSeed(RichSave) : GameRun::SaveSeed{}, 60);
    ASSERT_NE(main, nullptr);
    std::vector<std::string> faults;
    auto look = [&](const std::string& name, GameObject& root) {
        ASSERT_TRUE(run.Screenshot(name + "_" + tag + ".png"));
        auto found = TextFaults(name, root, run.engine().renderer().CanvasScale());
        faults.insert(faults.end(), found.begin(), found.end());
    };
    const Screen::Look lookAtForm = [&](const std::string& name, UIFormId id) {
        fw::UIForm* form = UIForms::Find(*GameEntry::UI, id);
        ASSERT_NE(form, nullptr) << name;
        look(name, *form->Handle());
    };
    look("main", *main->CachedObject());
    for (const Screen& s : Screens()) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(UIForms::Open(*GameEntry::UI, s.id, s.data()));
        run.RunSeconds(1.2f);
        fw::UIForm* form = UIForms::Find(*GameEntry::UI, s.id);
        ASSERT_NE(form, nullptr);
        look(s.name, *form->Handle());
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            s.steps[i](run, *form->Logic(), lookAtForm);
            look(s.name + "_" + std::to_string(i), *form->Handle());
        }
        GameEntry::UI->CloseUIForm(form);
        for (int id : {static_cast<int>(UIFormId::TipMessageForm)})
            if (fw::UIForm* tip = UIForms::Find(*GameEntry::UI, id)) GameEntry::UI->CloseUIForm(tip);
        run.Run(3);
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTexts,
                         ::testing::Values(Case{"English", false}, Case{"English", true},
                                           Case{"ChineseSimplified", false}, Case{"ChineseSimplified", true},
                                           Case{"ChineseTraditional", false}, Case{"ChineseTraditional", true},
                                           // A small window rounds font sizes and wrap widths apart.
                                           Case{"English", true, 540, 960}),
                         [](const auto& info) {
                             return std::string(info.param.language) + (info.param.rich ? "Rich" : "Fresh") +
                                    (info.param.width ? "Small" : "");
                         });

}  // namespace
}  // namespace tw::game
