// Tips, the treasure and the boss reward in the real game: what they show, and when they leave.
#include <gtest/gtest.h>

#include <string>

#include "core/Events/GameEvents.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "framework/EventPool.h"
#include "framework/Events.h"
#include "framework/UIManager.h"
#include "sea/EntityExtension.h"
#include "core/Constant.h"
#include "../SeaRun.h"

namespace tw::game::test {
namespace {

// The one shown entity of a template, or nullptr.
GameObject* Shown(SeaRun& run, const std::string& name) {
    // No match and more than one match both give nullptr, so a leftover copy fails the caller's
    // check just as a missing entity does.
    auto all = run.entities().GetEntities("Game/Entities/" + name + ".json");
    return all.size() == 1 ? all[0]->Handle() : nullptr;
}

std::string TextAt(GameObject* root, const std::string& child) {
    GameObject* o = root ? root->FindDeep(child) : nullptr;
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// GoogleTest builds a new fixture for each test, so every test boots its own game and no tip or
// treasure carries over. SetUp waits for the director first; if that fails, the test body is
// skipped.
class SeaTips : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.Boot());
        ASSERT_NE(run.UntilDirector(), nullptr);
    }
    // Builds the show data for one entity, with a fresh serial id so that several can be on screen
    // together. Tests that show more than one at a time pass separate positions.
    template <class D>
    std::shared_ptr<D> Data(int type, Vec3 at = {0, 2, 0}) {
        auto d = std::make_shared<D>(EntityExtension::GenerateSerialId(run.entities()), type);
        d->SetPosition(at);
        return d;
    }
    SeaRun run;
};

TEST_F(SeaTips, DamageTipShowsEitherThePlainOrTheCriticalNumber) {
    struct Case {
        long long blood, critical;
        bool criticalShown;
        const char* text;
    };
    // Exactly one of the two amounts is non-zero in each case, and it decides which label shows.
    // 57 is below a thousand and appears in full; 1234 is 1.234 thousand and appears with two
    // decimals as 1.23k.
    for (Case c : {Case{57, 0, false, "-57"}, Case{0, 1234, true, "-1.23k"}}) {
        auto d = Data<BloodReduceTipData>(Constant::EntityConst::BloodReduceTip);
        d->Blood = BigInteger(c.blood);
        d->Critical = BigInteger(c.critical);
        ASSERT_TRUE(EntityExtension::ShowBloodReduceTip(run.entities(), d));
        run.Run(2);
        GameObject* tip = Shown(run, "BloodReduceTip");
        // This has to be an ASSERT, because the lines below dereference the tip.
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->FindDeep("Text_Damage")->activeSelf(), !c.criticalShown);
        EXPECT_EQ(tip->FindDeep("Frame_Critical")->activeSelf(), c.criticalShown);
        EXPECT_EQ(TextAt(tip, c.criticalShown ? "Text_Critical" : "Text_Damage"), c.text);
        // The wait also prepares the next case: Shown accepts a single match only, so a first tip
        // still fading would make the second lookup return nullptr. At 30 frames a second, 60
        // frames allow two seconds.
        ASSERT_TRUE(run.RunUntil([&] { return run.CountShown("BloodReduceTip") == 0; }, 60)) << "gone after its fade";
    }
}

// Three different templates are shown together, so each can be looked up by its own name while the
// others are still on screen. The amounts cover both forms of the number: 4560 becomes 4.56k,
// while 40 and 3 stay as they are.
TEST_F(SeaTips, CoinAndDiamondTipsShowTheirAmountAndLeave) {
    auto coin = Data<DeadTipData>(Constant::EntityConst::DeadTip);
    coin->Price = BigInteger(4560);
    auto mid = Data<DeadTipData>(Constant::EntityConst::DeadTipMidFish, {1, 3, 0});
    mid->Price = BigInteger(40);
    auto diamond = Data<CommonEntityData>(Constant::EntityConst::DeadDiamondTip, {-1, 3, 0});
    diamond->CommonData = 3;
    ASSERT_TRUE(EntityExtension::ShowDeadTip(run.entities(), coin));
    ASSERT_TRUE(EntityExtension::ShowDeadTip(run.entities(), mid));
    ASSERT_TRUE(EntityExtension::ShowDeadDiamondTip(run.entities(), diamond));
    run.Run(2);
    EXPECT_EQ(TextAt(Shown(run, "DeadTip"), "Text_Coin"), "+4.56k");
    EXPECT_EQ(TextAt(Shown(run, "DeadTipMidFish"), "Text_Coin"), "+40");
    EXPECT_EQ(TextAt(Shown(run, "DeadDiamondTip"), "Text_Diamond"), "+3");
    // Counts cannot be negative, so the sum reaches zero only when all three tips have left, in
    // whatever order they go.
    ASSERT_TRUE(run.RunUntil(
        [&] {
            return run.CountShown("DeadTip") + run.CountShown("DeadTipMidFish") + run.CountShown("DeadDiamondTip") == 0;
        },
        90));
}

// Follows the reward along its time line: 2 frames, then 36, then 42, which makes 80 frames or
// about 2.67 s. The last sample therefore falls just after the 2.5 s at which the count must be
// complete.
TEST_F(SeaTips, BossRewardCountsUpThenFadesAndCallsTheBoss) {
    int bossTips = 0;
    run.services().Event->Subscribe<BossTipEvent>([&](const fw::EventSender&, const BossTipEvent&) { ++bossTips; });
    auto d = Data<CommonEntityData>(Constant::EntityConst::DeadTipBoss);
    d->CommonData = BigInteger(1000);
    ASSERT_TRUE(EntityExtension::ShowDeadTipBoss(run.entities(), d));
    run.Run(2);
    GameObject* tip = Shown(run, "DeadTipBoss");
    ASSERT_NE(tip, nullptr);
    std::string early = TextAt(tip, "Text_Reward");
    run.RunSeconds(1.2f);
    std::string middle = TextAt(tip, "Text_Reward");
    // Only a change of text and a total not yet reached are required here, so the test does not
    // depend on the exact speed of the count.
    EXPECT_NE(early, middle);
    EXPECT_NE(middle, "+1.00k");
    run.RunSeconds(1.4f);
    EXPECT_EQ(TextAt(tip, "Text_Reward"), "+1.00k") << "the whole reward at 2.5 s";
    // The boss must not be called while the reward is still on screen; the event is expected only
    // once the tip has gone.
    EXPECT_EQ(bossTips, 0);
    ASSERT_TRUE(run.RunUntil([&] { return run.CountShown("DeadTipBoss") == 0; }, 60));
    // The extra frames leave room for an event that arrives late, and for a wrong second one,
    // before the exact count is checked.
    run.Run(2);
    EXPECT_EQ(bossTips, 1);
}

TEST_F(SeaTips, TappingTheTreasureOpensItsOfferAndSendsItAway) {
    std::vector<std::string> opened;
    // Failed and successful openings go into the same list, so the test learns which form was
    // asked for whether or not that form can be opened in this run.
    run.services().Event->Subscribe<fw::OpenUIFormFailureEventArgs>(
        [&](const fw::EventSender&, const fw::OpenUIFormFailureEventArgs& e) { opened.push_back(e.UIFormAssetName); });
    run.services().Event->Subscribe<fw::OpenUIFormSuccessEventArgs>(
        [&](const fw::EventSender&, const fw::OpenUIFormSuccessEventArgs& e) {
            if (e.UIForm) opened.push_back(e.UIForm->UIFormAssetName());
        });
    auto d = Data<CommonEntityData>(Constant::EntityConst::Treasure);
    ASSERT_TRUE(EntityExtension::ShowTreasure(run.entities(), d));
    run.RunSeconds(1);
    GameObject* chest = Shown(run, "Treasure");
    ASSERT_NE(chest, nullptr);
    // Tap it where no panel of the main screen covers it: a panel would rightly take the tap.
    Vec2 screen;
    // The chest moves, so its screen point is worked out again on each frame. When the wait ends,
    // screen holds the point from the very frame in which the raycast hit the chest. The search
    // lasts at most 8 seconds.
    ASSERT_TRUE(run.RunUntil(
        [&] {
            screen = run.engine().renderer().camera().WorldToScreen(chest->transform().Position());
            GameObject* hit = run.engine().events().RaycastUI(screen);
            return hit && hit->IsChildOf(chest);
        },
        30 * 8));
    // Forms opened before the tap would otherwise stay in the list, which is compared as a whole
    // below.
    opened.clear();
    run.Inject(PointerPhase::Down, screen);
    run.Run(2);
    // Checked between press and release, so it sees what the press alone causes.
    EXPECT_EQ(run.CountShown("FireCross"), 0) << "a tap on the chest is not a tap on the sea";
    run.Inject(PointerPhase::Up, screen);
    run.Run(3);
    EXPECT_EQ(run.CountShown("Treasure"), 0);
    // Comparing the whole list proves that the tap opened this form once and nothing else.
    EXPECT_EQ(opened, std::vector<std::string>{"Game/UI/UIForms/TreasureForm.json"});
}

TEST_F(SeaTips, UntappedTreasureLeavesAtTheEndOfItsPath) {
    auto d = Data<CommonEntityData>(Constant::EntityConst::Treasure);
    ASSERT_TRUE(EntityExtension::ShowTreasure(run.entities(), d));
    run.RunSeconds(10);
    EXPECT_EQ(run.CountShown("Treasure"), 1) << "still swimming";
    // Together with the 10 seconds already run, this limits the whole swim to 20 seconds.
    ASSERT_TRUE(run.RunUntil([&] { return run.CountShown("Treasure") == 0; }, 30 * 10));
    // Shown again from the pool, it swims its path from the start.
    auto again = Data<CommonEntityData>(Constant::EntityConst::Treasure);
    ASSERT_TRUE(EntityExtension::ShowTreasure(run.entities(), again));
    run.RunSeconds(2);
    GameObject* chest = Shown(run, "Treasure");
    ASSERT_NE(chest, nullptr);
    EXPECT_LT(chest->transform().Position().x, -4) << "back at the start of its path";
}

}  // namespace
}  // namespace tw::game::test

namespace tw::game::test {
namespace {

// Needs only a booted game, not a visible director: Boot makes sure the sea's logics are
// registered before the templates are built.
TEST(SeaTemplates, EveryDirectorTemplateAndEffectBuildsCleanly) {
    SeaRun run;
    ASSERT_TRUE(run.Boot());
    const char* entities[] = {"Background",     "Background1",    "Background2",  "Background3", "Background4",
                              "DeadTip",        "DeadTipMidFish", "DeadTipCombo", "DeadTipBoss", "DeadDiamondTip",
                              "BloodReduceTip", "GroupCombo",     "Treasure"};
    const char* effects[] = {"P_Gold_SmallFish", "P_Gold_MiddleFish", "P_Bubble", "P_Diamond",
                             "P_Boss_Gold",      "Dead_Boss_Diamond", "P_Ripple"};
    std::vector<std::string> assets;
    for (const char* e : entities) assets.push_back(std::string("Game/Entities/") + e + ".json");
    for (const char* e : effects) assets.push_back(std::string("Game/Effect/") + e + ".json");
    for (const std::string& a : assets) {
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the problems that were found.
        EXPECT_EQ(run.engine().templates().Check(a), std::vector<std::string>{}) << a;
        std::string error;
        auto obj = run.engine().templates().Instantiate(a, &error);
        // This ASSERT ends the whole test at the first template that cannot be built, while the
        // EXPECTs below carry on and report every bad picture.
        ASSERT_NE(obj, nullptr) << error;
        // Every picture they name is there.
        auto loaded = [](const SpritePtr& s) { return s && !s->placeholder; };
        // A null sprite fails just like a placeholder, so a renderer without a picture is an error
        // too.
        for (SpriteRenderer* sr : obj->GetComponentsInChildren<SpriteRenderer>(true))
            EXPECT_TRUE(loaded(sr->sprite)) << a << ": " << sr->gameObject()->name();
        for (ParticleSystem* ps : obj->GetComponentsInChildren<ParticleSystem>(true))
            EXPECT_TRUE(loaded(ps->sprite)) << a << ": " << ps->gameObject()->name();
        for (Image* img : obj->GetComponentsInChildren<Image>(true))
            EXPECT_TRUE(loaded(img->sprite)) << a << ": " << img->gameObject()->name();
    }
}

}  // namespace
}  // namespace tw::game::test
