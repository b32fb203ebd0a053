// Buying cannons at the buy button and in the shop, and selling them: the rules as tables, then
// the real game booted headless with scripted taps.
#include <gtest/gtest.h>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/GuideProgress.h"
#include "core/Events/GameEvents.h"
#include "core/Pair.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Message.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "mainscreen/CannonListItem.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/SaleConfirmForm.h"
#include "mainscreen/ShopForm.h"
#include "ShopTestUtil.h"

namespace tw::game::test {
namespace {

using Offer = CannonListItem::Offer;

// The offer depends on how far a row's level lies below the best one. With best 7, level 3
// (distance 4) costs coins, level 4 (distance 3) diamonds, level 5 (distance 2) a video, levels 6
// and 7 have no offer, and level 8 is beyond the best and locked.
TEST(ShopRules, OfferByDistanceFromTheBestLevel) {
    struct Case {
        int maxLevel;
        std::vector<Offer> rows;  // levels 1, 2, ...
    };
    // Each list runs at least one level past its best, so the step to Locked is checked in every
    // case.
    const Case cases[] = {
        {7,
         {Offer::Coin, Offer::Coin, Offer::Coin, Offer::Diamond, Offer::Video, Offer::None, Offer::None, Offer::Locked,
          Offer::Locked}},
        {1, {Offer::Coin, Offer::Locked, Offer::Locked}},
        {2, {Offer::Coin, Offer::None, Offer::Locked}},
        // Level 1 is always for coins, even where the distance rule would offer a video.
        {3, {Offer::Coin, Offer::None, Offer::None, Offer::Locked}},
        {4, {Offer::Coin, Offer::Video, Offer::None, Offer::None, Offer::Locked}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(CannonListItem::OfferFor(static_cast<int>(i) + 1, c.maxLevel), c.rows[i])
                << "best " << c.maxLevel << ", level " << i + 1;
}

// The two price functions round differently on purpose of the rules below, so the same discount
// can give two prices. At 7.5 % of 1000 the button drops the half percent and takes 7 % off,
// leaving 930. The shop has 92.5 % left to pay, rounds that to 92 and charges 920.
TEST(ShopRules, PricesUnderDiscountsAndSaleRatios) {
    const BigInteger cost(1000);
    // The buy button truncates the discount percentage, the shop rounds what is left to pay.
    EXPECT_EQ(GameForm::BuyPrice(cost, 0.075f), BigInteger(930));
    EXPECT_EQ(CannonListItem::RealCost(cost, 0.075f), BigInteger(920));
    // A whole percentage leaves nothing to round, so both functions agree here; only fractional
    // percentages drive them apart.
    EXPECT_EQ(GameForm::BuyPrice(cost, 0.05f), BigInteger(950));
    EXPECT_EQ(CannonListItem::RealCost(cost, 0.05f), BigInteger(950));
    // At or below 1 % the shop charges the full price.
    EXPECT_EQ(CannonListItem::RealCost(cost, 0.01f), cost);
    EXPECT_EQ(CannonListItem::RealCost(cost, 0.0f), cost);
    // Ties go to the even neighbour: 7.5 goes up to 8, while 6.5 and 92.5 go down to 6 and 92.
    // Rounding ties upwards would give 93 for the last one and a shop price of 930 instead of 920.
    EXPECT_EQ(CannonListItem::RoundHalfEven(7.5f), 8);
    EXPECT_EQ(CannonListItem::RoundHalfEven(6.5f), 6);
    EXPECT_EQ(CannonListItem::RoundHalfEven(92.5f), 92);
    EXPECT_EQ(SaleConfirmForm::SalePrice(cost, 0.5f, 0.0f), BigInteger(500));
    // The bonus is a share of the sale price, not an addition to the ratio: 1000 * 0.5 = 500, and
    // 20 % more is 600. Adding 0.2 to the ratio would give 700.
    EXPECT_EQ(SaleConfirmForm::SalePrice(cost, 0.5f, 0.2f), BigInteger(600));
    // Prices beyond 64 bits stay exact.
    const BigInteger big = BigInteger(std::string_view("123456789012345678901234567890"));
    // The expected value multiplies before it divides. Dividing by 100 first would drop the last
    // two digits, 90, and come out 82 too low.
    EXPECT_EQ(CannonListItem::RealCost(big, 0.075f), big * BigInteger(92) / BigInteger(100));
}

// The row id is the cannon level. Callers dereference the result at once, so they must ask for a
// level the table has.
const DRCannon* CannonRow(int level) { return DataTableExtension::GetTable<DRCannon>()->GetDataRow(level); }

// The rows the list shows now, by level.
std::map<int, CannonListItem*> Rows(ShopForm& shop) {
    // Keyed by level, so tests can ask for a row without knowing which list object carries it. The
    // list reuses its objects while scrolling, so a map taken before a scroll can point at rows
    // that now show other levels; call this again after each scroll.
    std::map<int, CannonListItem*> rows;
    for (GameObject* obj : shop.CannonList->Items())
        if (auto* row = obj->GetComponent<CannonListItem>(); row && obj->activeSelf() && row->ShownLevel() > 0)
            rows[row->ShownLevel()] = row;
    return rows;
}

// Tests the object's own flag, not its parents', and takes null as inactive. A widget under a
// hidden parent can therefore still count as active.
bool Active(const Component* c) { return c && c->gameObject()->activeSelf(); }
bool Active(const GameObject* o) { return o && o->activeSelf(); }

// A save rich enough that no purchase in these tests fails for lack of money. A test that needs a
// poor player sets the coins after this call, since the amounts here overwrite earlier ones.
void SeedBest(PersistentDataComponent& d, int best) {
    d.SetIntValue(PersistentDataComponent::kDefaultCannonLevel, best);
    d.SetCannonMaxLevel(best);
    d.SetCoinCount(BigInteger(1000000));
    d.SetDiamondCount(100);
}

// First the buy button, which sells level 2 at best 7, then the shop. The list does not show all
// the needed levels at once, so the test gathers rows from two scroll positions and compares the
// widgets with the offer rule only for rows on screen at the end.
TEST(ShopGame, BestLevelSevenSellsLevelTwoAndTheShopRowsByDistance) {
    ShopRun run;
    GameForm* form = run.Start([](PersistentDataComponent& d) { SeedBest(d, 7); });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CannonCost, CannonRow(2)->Cost);
    ASSERT_NE(form->CostText, nullptr);
    EXPECT_EQ(form->CostText->text(), CannonRow(2)->Cost.CustomString());
    GameObject* label = form->BuyButton->gameObject()->Find("Text_Level");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text(), "Lv.2");  // the level it sells, not the template's
    ASSERT_NE(form->LowerCostEffect, nullptr);
    EXPECT_FALSE(form->LowerCostEffect->activeSelf());

    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::ShopForm);
    run.Run(4);
    auto* shop = run.OpenForm<ShopForm>(UIFormId::ShopForm);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->CannonList, nullptr);
    // The row count is that of the cannon table, not of the list objects that exist at the moment;
    // those are what Rows() goes through.
    EXPECT_EQ(shop->CannonList->RowCount(), static_cast<int>(DataTableExtension::GetTable<DRCannon>()->Count()));

    std::map<int, CannonListItem*> rows = Rows(*shop);
    ASSERT_TRUE(rows.count(1) && rows.count(4)) << rows.size() << " rows shown";
    shop->CannonList->ScrollToIndex(4);
    run.Run(4);
    // Merges the second screen into the first. From here the map only proves which levels have
    // appeared; its older pointers may belong to recycled rows.
    for (auto& [level, row] : Rows(*shop)) rows[level] = row;
    // Nine levels take in every kind of offer at best 7, ending with two locked rows.
    for (int level = 1; level <= 9; ++level) {
        ASSERT_TRUE(rows.count(level)) << "level " << level << " was never shown";
    }
    // Rows recycled while scrolling keep pointing at live objects only for the levels now shown;
    // check the offers on what is on screen now and on the first screen's record.
    for (auto& [level, row] : Rows(*shop)) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The expected offer comes from the same function the row rules test pins down with fixed
        // values, so this loop checks the wiring of the widgets rather than the rule.
        const Offer want = CannonListItem::OfferFor(level, 7);
        EXPECT_EQ(row->CurrentOffer(), want);
        EXPECT_EQ(Active(row->CoinButton), want == Offer::Coin);
        EXPECT_EQ(Active(row->DiamondButton), want == Offer::Diamond);
        EXPECT_EQ(Active(row->AdButton), want == Offer::Video);
        // Two locks with different meanings: this one covers the place of the purchase button
        // whenever nothing can be bought, while ImageLock below is for levels beyond the best
        // only.
        EXPECT_EQ(Active(row->DiamondLock), want == Offer::None || want == Offer::Locked);
        EXPECT_EQ(Active(row->ImageLock), want == Offer::Locked);
        EXPECT_EQ(Active(row->CannonBaseMaskImage), want == Offer::Locked);
        EXPECT_EQ(Active(row->CannonImage), want != Offer::Locked);
        ASSERT_NE(row->CurDamageSlider, nullptr);
        if (want == Offer::Locked) {
            EXPECT_EQ(row->CurDamageSlider->color, CannonListItem::DisableColor);
            EXPECT_FLOAT_EQ(row->CurDamageSlider->fillAmount(), 1.0f);
        } else {
            EXPECT_EQ(row->CurDamageSlider->color, CannonListItem::DamageCurColor);
            const float top = static_cast<float>(DataTableExtension::GetTable<DRCannon>()->MaxIdDataRow()->Id());
            // Full scale is one and a half times the highest level, so even the top cannon fills
            // only two thirds of the bar. With a top level of 60, level 3 would fill 3 / 90, about
            // 0.033.
            EXPECT_NEAR(row->CurDamageSlider->fillAmount(), static_cast<float>(level) / (top * 1.5f), 1e-5f);
            EXPECT_FLOAT_EQ(row->AddDamageSlider->fillAmount(), 0.0f);  // no Hurt upgrade
        }
        if (want == Offer::Diamond) {
            EXPECT_EQ(row->DiamondText->text(), std::to_string(CannonRow(level)->DiamondCost));
        }
        // Only a row with no way to buy it yet explains when it can be bought.
        EXPECT_EQ(Active(row->NeedLevelText), want == Offer::None || want == Offer::Locked);
        // The parameter is set on every row, also where the text is hidden. It names the best
        // level at which the video offer begins: level 6 has no offer at best 7 and asks for 8,
        // which makes the distance 2.
        EXPECT_EQ(row->NeedLevelText->parameters().at("Int"), std::to_string(level + 2));
    }
    EXPECT_EQ(CannonListItem::DamageCurColor, Color(0xD4 / 255.f, 0x52 / 255.f, 0x52 / 255.f));
}

TEST(ShopGame, DiscountShowsTruncatedAtTheBuyButtonAndRoundedInTheShop) {
    // LowerCost level 1 at 7.5 %, open from the first level; level 2 costs 1000.
    ShopRun run({{"Upgrade", 1, "181", 8, "0.075"}, {"Upgrade", 1, "181", 5, "101"}, {"Cannon", 1, "2", 9, "1000"}});
    // The discount starts at upgrade level 0, so the first checks see the full price and the
    // change below can come only from the upgrade.
    GameForm* form = run.Start([](PersistentDataComponent& d) {
        SeedBest(d, 7);
        d.SetLowerCostLevel(0);
    });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CannonCost, BigInteger(1000));
    ASSERT_NE(form->LowerCostEffect, nullptr);
    EXPECT_FALSE(form->LowerCostEffect->activeSelf());
    // The upgrade is bought: the buy button follows on CannonLowerCost.
    GameEntry::PersistentData->SetLowerCostLevel(1);
    // The button takes up the new discount through this event, so the frames run after it are
    // needed before the price is read.
    auto e = GameEntry::Event->Acquire<GameFormEvent>();
    e->EventType = GameFormEvent::GameFormEventType::CannonLowerCost;
    GameEntry::Event->Fire(nullptr, std::move(e));
    run.Run(2);
    EXPECT_EQ(form->CannonCost, BigInteger(930));
    EXPECT_EQ(form->CostText->text(), "930");
    ASSERT_TRUE(form->LowerCostEffect->activeSelf());
    // The label shows the upgrade's exact effect, 7.5 %, although the price beside it was reduced
    // by the truncated 7 %.
    EXPECT_EQ(form->LowerCostEffect->GetComponentInChildren<Text>(true)->text(), "-7.5%");

    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::ShopForm);
    run.Run(4);
    auto* shop = run.OpenForm<ShopForm>(UIFormId::ShopForm);
    ASSERT_NE(shop, nullptr);
    // Indexing the map adds a null entry when level 2 is not on screen, which the assertion after
    // it catches before the row is used.
    CannonListItem* row = Rows(*shop)[2];
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->LowerFac, 0.075f);
    EXPECT_EQ(row->GetRealCost(), BigInteger(920));
    EXPECT_EQ(row->CoinText->text(), "920");
    ASSERT_TRUE(Active(row->TextEffect->gameObject()->parent()));
    // The shop's label follows the rounded price: 92 % to pay gives 8 % off, in line with 920 for
    // 1000.
    EXPECT_EQ(row->TextEffect->text(), "-8%");
}

// Frames of the scripted taps, late enough for the main screen to be open.
constexpr int kFirstTap = 200;

// Taps come at frames 200, 230, 260, 290, 320 and 390, and the checks stop between them at 215,
// 245, 275, 305, 365 and 400. Moving a tap means moving its check too. Each purchase lands in the
// next free slot, so the slot numbers below also prove the order.
TEST(ShopGame, BuyButtonAndShopRowsBuyThroughScriptedTaps) {
    const std::string script = std::to_string(kFirstTap) + " tap @Button_Buy\n" +          // level 2 into slot 0
                               std::to_string(kFirstTap + 30) + " tap @Button_Shop\n" +    // the shop opens
                               std::to_string(kFirstTap + 60) + " tap @CoinButton\n" +     // first row: level 1, slot 1
                               std::to_string(kFirstTap + 90) + " tap @DiamondButton\n" +  // level 4, slot 2
                               std::to_string(kFirstTap + 120) +
                               " tap @AdButton\n" +  // level 5 after the video, slot 3
                               std::to_string(kFirstTap + 190) + " tap @CloseButton\n";
    ShopRun run({}, script);
    GameForm* form = run.Start([](PersistentDataComponent& d) { SeedBest(d, 7); });
    ASSERT_NE(form, nullptr);
    ASSERT_LT(run.FrameIndex(), kFirstTap) << "the main screen opened after the first scripted tap";
    auto& d = *GameEntry::PersistentData;
    const BigInteger start = d.GetCoinCount();
    const BigInteger afterBuy = start - CannonRow(2)->Cost;
    // Runs to an absolute frame, since the number of frames the start took is not fixed. The
    // relative steps that follow count from here.
    run.Run(kFirstTap + 15 - run.FrameIndex());
    EXPECT_EQ(d.GetCannonLevelByIndex(0), 2);
    EXPECT_EQ(d.GetCoinCount(), afterBuy);
    EXPECT_TRUE(form->Batteries.count(0));

    run.Run(30);
    ASSERT_NE(run.OpenForm<ShopForm>(UIFormId::ShopForm), nullptr);
    run.Run(30);
    EXPECT_EQ(d.GetCannonLevelByIndex(1), 1);
    EXPECT_EQ(d.GetCoinCount(), afterBuy - CannonRow(1)->Cost);
    run.Run(30);
    EXPECT_EQ(d.GetCannonLevelByIndex(2), 4);
    EXPECT_EQ(d.GetDiamondCount(), 100 - CannonRow(4)->DiamondCost);
    // Level 5's row starts below the list's bottom edge, where taps are clipped away.
    run.OpenForm<ShopForm>(UIFormId::ShopForm)->CannonList->ScrollToIndex(2);
    // From frame 305 to 365: 15 frames for the list to settle before the tap at 320, then 45 for
    // the video and its reward.
    run.Run(60);
    // The video costs nothing.
    EXPECT_EQ(d.GetCannonLevelByIndex(3), 5);
    EXPECT_EQ(d.GetCoinCount(), afterBuy - CannonRow(1)->Cost);
    EXPECT_EQ(form->Batteries.size(), 4u);
    run.Run(kFirstTap + 200 - run.FrameIndex());
    EXPECT_FALSE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::ShopForm));
}

// The first press at frame 200 only brings the toast; the second at 210 also moves the tutorial
// on. The checks at frames 203 and 213 fall on either side of that second press.
TEST(ShopGame, FullBoardShowsTheToastSpendsNothingAndTheSecondPressPassesTheBuyStep) {
    const std::string script = std::to_string(kFirstTap) + " tap @Button_Buy\n" + std::to_string(kFirstTap + 10) +
                               " tap @Button_Buy\n" + std::to_string(kFirstTap + 20) + " tap @Button_Sale\n";
    ShopRun run({}, script);
    GameForm* form = run.Start([](PersistentDataComponent& d) {
        SeedBest(d, 7);
        // Fills every slot that is free from the start, so the buy button finds no place for a
        // cannon.
        for (int i = 0; i < PersistentDataComponent::kFreeSlotCount; ++i) d.SetCannonLevelByIndex(i, 1);
    });
    ASSERT_NE(form, nullptr);
    auto& d = *GameEntry::PersistentData;
    // The tutorial's buy step is next.
    d.SetIntValue(GuideProgress::SeqGuideKey, 0);
    const BigInteger start = d.GetCoinCount();
    run.Run(kFirstTap + 3 - run.FrameIndex());
    EXPECT_EQ(GuideProgress::StoredStep(d), 0);
    EXPECT_TRUE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::TipMessageForm));
    run.Run(10);
    EXPECT_EQ(GuideProgress::StoredStep(d), static_cast<int>(GuideStep::BuyCannon));
    EXPECT_EQ(d.GetCoinCount(), start);
    EXPECT_EQ(form->Batteries.size(), 5u);
    // The tutorial's next step puts its mask over the screen; finish the tutorial so the sale
    // button below takes its tap.
    d.SetIntValue(GuideProgress::SeqGuideKey, static_cast<int>(GuideStep::Done));
    // It is frame 213 now and the sale button is tapped at 220, so the mask has to go before then.
    if (UGuiForm* mask = UIExtension::GetUIForm(*GameEntry::UI, UIFormId::GuideMaskForm))
        UIExtension::CloseUIForm(*GameEntry::UI, mask);
    // The sale button plays the sale tip.
    run.Run(12);
    ASSERT_NE(form->SaleTipPanel, nullptr);
    auto* tip = TweenComponent::Find(form->SaleTipPanel, "Text_In");
    ASSERT_NE(tip, nullptr);
    // Five frames after the tap the tween may be still running or already over, so either state
    // counts as played.
    EXPECT_TRUE(tip->IsPlaying() || tip->IsComplete());
}

TEST(ShopGame, UnaffordableCannonShowsTheBlockAndBuysNothing) {
    const std::string script = std::to_string(kFirstTap) + " tap @Button_Buy\n";
    ShopRun run({}, script);
    GameForm* form = run.Start([](PersistentDataComponent& d) {
        SeedBest(d, 7);
        // Has to follow SeedBest, which would otherwise put the million coins back.
        d.SetCoinCount(BigInteger(5));
    });
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->BuyBlock, nullptr);
    EXPECT_TRUE(form->BuyBlock->activeSelf());
    run.Run(kFirstTap + 5 - run.FrameIndex());
    EXPECT_EQ(GameEntry::PersistentData->GetCoinCount(), BigInteger(5));
    // A stored level of 0 stands for an empty slot.
    EXPECT_EQ(GameEntry::PersistentData->GetCannonLevelByIndex(0), 0);
    // Enough coins lift the block at the next resource event.
    GameEntry::PersistentData->SetCoinCount(BigInteger(1000000));
    run.Run(2);
    EXPECT_FALSE(form->BuyBlock->activeSelf());
}

// One sale from slot 0 with its expected outcome. The cancelled case has price 0 because no coins
// are paid, though its dialog still offers the cannon at 500.
struct SaleCase {
    const char* name;
    const char* higherPriceEffect;  // nullptr: no HigherPrice upgrade
    bool confirm;
    int price;  // coins paid
};

class ShopSale : public ::testing::TestWithParam<SaleCase> {};

TEST_P(ShopSale, SaleConfirmPaysOrReturnsTheCannon) {
    const SaleCase& c = GetParam();
    // Fixes the cost of level 3 and the sale ratio, so the expected 500 and 600 do not depend on
    // the game's balancing tables.
    std::vector<Cell> cells = {{"Cannon", 1, "3", 9, "1000"}, {"Param", 2, "Sale_Cannon_Ratio", 3, "0.5"}};
    if (c.higherPriceEffect) {
        cells.push_back({"Upgrade", 1, "191", 8, c.higherPriceEffect});
        cells.push_back({"Upgrade", 1, "191", 5, "101"});
    }
    ShopRun run(cells);
    GameForm* form = run.Start([&](PersistentDataComponent& d) {
        SeedBest(d, 7);
        d.SetCannonLevelByIndex(0, 3);
        d.SetHigherPriceLevel(c.higherPriceEffect ? 1 : 0);
    });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Batteries.count(0));
    ASSERT_NE(form->SaleEffect, nullptr);
    EXPECT_EQ(form->SaleEffect->activeSelf(), c.higherPriceEffect != nullptr);
    if (c.higherPriceEffect) {
        EXPECT_EQ(form->SaleEffect->GetComponentInChildren<Text>(true)->text(), "+20%");
    }
    auto& d = *GameEntry::PersistentData;
    const BigInteger start = d.GetCoinCount();
    GameObject* cannon = form->Batteries[0];
    GameObject* slot = form->SlotList[0];
    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::SaleConfirmForm, Pair<GameObject*, GameObject*>(slot, cannon));
    run.Run(3);
    auto* sale = run.OpenForm<SaleConfirmForm>(UIFormId::SaleConfirmForm);
    ASSERT_NE(sale, nullptr);
    // A price of 0 in the case means cancelled, so the price the dialog should offer is worked out
    // from the upgrade instead.
    EXPECT_EQ(sale->Price, BigInteger(c.price ? c.price : (c.higherPriceEffect ? 600 : 500)));
    ASSERT_NE(sale->CoinText, nullptr);
    EXPECT_EQ(sale->CoinText->text(), sale->Price.CustomString());
    if (std::string(c.name) == "HigherPrice") {
        run.Run(10);  // the open animation
        // Once open, the dialog shows the price in its own colour where its text is.
        const auto shot = run.Screenshot("sale.png");
        ASSERT_TRUE(shot);
        const PixelRect price = run.ScreenRectOf(*sale->CoinText->gameObject());
        // More than 2 % of the pixels in the text's rectangle must be close to its colour; the
        // glyphs cover only part of that area, so a larger share cannot be expected.
        EXPECT_GT(shot->ShareNear(price, ToRgb(sale->CoinText->color), 40), 0.02) << "no price drawn at " << price;
    }
    if (c.confirm) sale->OnConfirm();
    else sale->OnCancel();
    run.Run(30);
    EXPECT_FALSE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::SaleConfirmForm));
    if (c.confirm) {
        EXPECT_EQ(d.GetCoinCount(), start + BigInteger(c.price));
        // The sale has to clear both the stored slot and the object on the board; if one stayed,
        // the save and the screen would disagree.
        EXPECT_EQ(d.GetCannonLevelByIndex(0), 0);
        EXPECT_FALSE(form->Batteries.count(0));
    } else {
        EXPECT_EQ(d.GetCoinCount(), start);
        EXPECT_EQ(d.GetCannonLevelByIndex(0), 3);
        ASSERT_TRUE(form->Batteries.count(0));
        // Cancelling puts the cannon back under the slot it came from, not just anywhere on the
        // board.
        EXPECT_EQ(form->Batteries[0]->parent(), slot);
    }
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores. "HigherPrice" is also compared in the test body to choose the screenshot check, so
// renaming it would silently skip that check.
INSTANTIATE_TEST_SUITE_P(Cases, ShopSale,
                         ::testing::Values(SaleCase{"HalfPrice", nullptr, true, 500},
                                           SaleCase{"HigherPrice", "0.2", true, 600},
                                           SaleCase{"Cancelled", nullptr, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shared edges count as inside. The screenshot test uses this to leave out rows cut off by the
// list's border, whose pixels would belong partly to something else.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// What the shop shows: its rows over the main screen where the list is, the grey block on the
// coin button a player cannot afford, and dark silhouettes for the cannons not yet unlocked.
TEST(ShopGame, ScreenshotOfTheShop) {
    ShopRun run;
    GameForm* form = run.Start([](PersistentDataComponent& d) { SeedBest(d, 7); });
    ASSERT_NE(form, nullptr);
    // Level 2 affordable, level 3 and up not.
    ASSERT_LT(CannonRow(2)->Cost, CannonRow(3)->Cost);
    // Exactly the price of level 2, so this also checks that having just enough coins counts as
    // affordable.
    GameEntry::PersistentData->SetCoinCount(CannonRow(2)->Cost);
    run.Run(2);
    const auto before = run.Screenshot("main.png");
    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::ShopForm);
    run.Run(20);
    auto* shop = run.OpenForm<ShopForm>(UIFormId::ShopForm);
    ASSERT_NE(shop, nullptr);
    std::map<int, CannonListItem*> rows = Rows(*shop);
    ASSERT_TRUE(rows.count(2) && rows.count(3));
    EXPECT_FALSE(Active(rows[2]->CoinBlock));
    EXPECT_TRUE(Active(rows[3]->CoinBlock));
    EXPECT_EQ(rows[3]->LevelText->text(), "3");
    const auto open = run.Screenshot("shop.png");
    ASSERT_TRUE(before && open);

    const PixelRect list = run.ScreenRectOf(*shop->CannonList->gameObject());
    EXPECT_GT(open->MeanDistance(*before, list), 60.0) << "the list does not cover the main screen at " << list;
    int visible = 0;
    for (auto& [level, row] : rows) {
        const PixelRect area = run.ScreenRectOf(*row->gameObject());
        if (!Inside(area, list)) continue;
        ++visible;
        const Rgb panel = open->Average(area.Inset(0.5f));
        EXPECT_GT(panel.Sum(), 450) << "row " << level << " at " << area << " shows " << panel;
    }
    // Without this the loop above would pass when no row lies wholly inside the list.
    EXPECT_GE(visible, 3);
    const Rgb free = open->Average(run.ScreenRectOf(*rows[2]->CoinButton->gameObject()).Inset(0.8f));
    const Rgb blocked = open->Average(run.ScreenRectOf(*rows[3]->CoinButton->gameObject()).Inset(0.8f));
    EXPECT_LT(blocked.Sum(), free.Sum() - 100) << "blocked " << blocked << ", affordable " << free;

    // Further down: the rows without a purchase and the locked silhouettes.
    shop->CannonList->ScrollToIndex(5);
    run.Run(5);
    const auto down = run.Screenshot("shop_locked.png");
    ASSERT_TRUE(down);
    int locked = 0, shown = 0;
    for (auto& [level, row] : Rows(*shop)) {
        const PixelRect cannon = run.ScreenRectOf(*row->CannonImage->gameObject());
        if (!Inside(cannon, list)) continue;
        // The share of the picture's area near the silhouette colour. It is measured for unlocked
        // rows as well, where it has to stay almost nil.
        const double dark = down->ShareNear(cannon, ToRgb(row->CannonMaskImage->color), 30);
        if (row->CurrentOffer() == Offer::Locked) {
            ++locked;
            EXPECT_GT(dark, 0.1) << "level " << level << " shows no silhouette";
        } else {
            ++shown;
            EXPECT_LT(dark, 0.02) << "level " << level << " is drawn as a silhouette";
        }
    }
    // Both kinds of row must have been measured, or one half of the loop would have proved
    // nothing.
    EXPECT_GE(locked, 2);
    EXPECT_GE(shown, 1);
}

// The whole sale by touch: the drag starts at frame 200 and takes 12 frames, the dialog is checked
// at 230, and the confirm button is tapped at 240.
TEST(ShopGame, DragToTheRetrieveAreaAndConfirmSellsTheCannon) {
    const std::string script = std::to_string(kFirstTap) + " drag @CannonEntity @Button_Retrive 12\n" +
                               std::to_string(kFirstTap + 40) + " tap @ConfirmButton\n";
    ShopRun run({{"Cannon", 1, "3", 9, "1000"}, {"Param", 2, "Sale_Cannon_Ratio", 3, "0.5"}}, script);
    GameForm* form = run.Start([](PersistentDataComponent& d) {
        SeedBest(d, 7);
        d.SetCannonLevelByIndex(0, 3);
    });
    ASSERT_NE(form, nullptr);
    auto& d = *GameEntry::PersistentData;
    const BigInteger start = d.GetCoinCount();
    run.Run(kFirstTap + 30 - run.FrameIndex());
    auto* sale = run.OpenForm<SaleConfirmForm>(UIFormId::SaleConfirmForm);
    ASSERT_NE(sale, nullptr) << "the drop on the retrieve area did not offer the sale";
    EXPECT_EQ(sale->Price, BigInteger(500));
    // Until the answer the cannon still counts in its slot.
    EXPECT_EQ(d.GetCannonLevelByIndex(0), 3);
    run.Run(40);
    EXPECT_EQ(d.GetCoinCount(), start + BigInteger(500));
    EXPECT_EQ(d.GetCannonLevelByIndex(0), 0);
    EXPECT_TRUE(form->Batteries.empty());
}

TEST(ShopGame, AFailedVideoBuysNothing) {
    ShopRun run({}, "", app::AdsMode::Fail);
    GameForm* form = run.Start([](PersistentDataComponent& d) { SeedBest(d, 7); });
    ASSERT_NE(form, nullptr);
    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::ShopForm);
    run.Run(4);
    auto* shop = run.OpenForm<ShopForm>(UIFormId::ShopForm);
    ASSERT_NE(shop, nullptr);
    shop->CannonList->ScrollToIndex(2);
    run.Run(4);
    // Looked up only after the scroll, because the list may give the same object another level. At
    // best 7, level 5 is the one row with a video offer.
    CannonListItem* row = Rows(*shop)[5];
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->CurrentOffer(), Offer::Video);
    const BigInteger coins = GameEntry::PersistentData->GetCoinCount();
    row->OnAdButtonClick();
    run.Run(20);
    EXPECT_TRUE(form->Batteries.empty());
    EXPECT_EQ(GameEntry::PersistentData->GetCannonLevelByIndex(0), 0);
    EXPECT_EQ(GameEntry::PersistentData->GetCoinCount(), coins);
    // A late answer of another kind does not buy either.
    row->AdEvent(true, AdType::AutoCombine);
    run.Run(3);
    EXPECT_TRUE(form->Batteries.empty());
}

// The platform side may call back again without a new request: one video buys one cannon.
TEST(ShopGame, ARepeatedVideoCallbackBuysNothingMore) {
    ShopRun run({}, "", app::AdsMode::Complete);
    GameForm* form = run.Start([](PersistentDataComponent& d) { SeedBest(d, 7); });
    ASSERT_NE(form, nullptr);
    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::ShopForm);
    run.Run(4);
    auto* shop = run.OpenForm<ShopForm>(UIFormId::ShopForm);
    ASSERT_NE(shop, nullptr);
    shop->CannonList->ScrollToIndex(2);
    run.Run(4);
    CannonListItem* row = Rows(*shop)[5];
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->CurrentOffer(), Offer::Video);
    row->OnAdButtonClick();
    run.Run(20);
    ASSERT_EQ(form->Batteries.size(), 1u);
    ASSERT_TRUE(form->Batteries.count(0));
    // Sold: the slot the video was for is free again.
    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::SaleConfirmForm,
                            Pair<GameObject*, GameObject*>(form->SlotList[0], form->Batteries[0]));
    run.Run(3);
    auto* sale = run.OpenForm<SaleConfirmForm>(UIFormId::SaleConfirmForm);
    ASSERT_NE(sale, nullptr);
    sale->OnConfirm();
    run.Run(30);
    ASSERT_TRUE(form->Batteries.empty());

    // Three completions without a request, posted the way the platform side reports them. Slot 0
    // is empty and the shop still open, so a wrongly accepted one would show up as a new cannon.
    for (int i = 0; i < 3; ++i) run.engine().messages().Post("SDKManager", "OnRewardVideoCompleted", "0");
    run.Run(20);
    EXPECT_TRUE(form->Batteries.empty());
    EXPECT_EQ(GameEntry::PersistentData->GetCannonLevelByIndex(0), 0);
    // A new press is a new request, answered once more.
    row->OnAdButtonClick();
    run.Run(20);
    EXPECT_EQ(form->Batteries.size(), 1u);
}

}  // namespace
}  // namespace tw::game::test
