// Fish, balls and nets in a controlled sea: the real game booted headless, the sea director
// hidden, every entity shown by hand.
#include "SeaGame.h"

#include <cmath>
#include <functional>
#include <string>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/Global.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "sea/BossFish.h"
#include "sea/CannonBall.h"
#include "sea/FishNet.h"
#include "sea/MidFish.h"
#include "sea/SmallFish.h"

namespace tw::game::test {
namespace {

// Fixture for tests that hit fish in two ways: with a real ball entity that flies (ShowBall), or
// with a bare ball object handed straight to the fish (HandBall). The game is shared by the suite,
// so TearDown puts back the save levels that tests raise, while the cannon row is a fresh copy for
// each test.
class SeaFishTest : public BootedSeaTest<SeaFishTest> {
protected:
    void SetUp() override {
        BootedSeaTest::SetUp();
        // The assertion in the base SetUp returns only from that function. Without this check the
        // code would go on to read a data table although no game has booted.
        if (HasFatalFailure()) return;
        // Copied by value, because HandBall overwrites its fire power and critical factor; writing
        // to the table's row would change the balls of later tests.
        cannon = *DataTableExtension::GetTable<DRCannon>()->GetDataRow(1);
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, and then there may be no game to restore.
        if (!game) return;
        game->Save().SetHurtLevel(0);
        game->Save().SetNetProbabilityLevel(1);
    }

    // Shows a real ball entity and runs one frame, so the first frame of its flight is already
    // used when this returns. The entity manager owns the ball; once it may have left the sea,
    // look it up by id instead of using the pointer.
    CannonBall* ShowBall(int level, Vec3 from, Vec3 to) {
        auto data = std::make_shared<CannonBallData>(EntityExtension::GenerateSerialId(game->entities()),
                                                     Constant::EntityConst::CannonBall);
        data->Path = {from, to};
        data->Level = level;
        EXPECT_TRUE(EntityExtension::ShowCannonBall(game->entities(), data));
        game->Run(1);
        return game->Logic<CannonBall>(data->Id());
    }

    // A ball that is no entity: only its damage and flags matter to the fish it is handed to.
    std::unique_ptr<CannonBall> HandBall(const BigInteger& firePower, float criticalFactor, bool critical) {
        // The hand-made balls of a test all point at the one cannon member. A later call with
        // other values therefore changes the row behind the earlier balls too, and the fixture
        // must outlive them.
        cannon.FirePower = firePower;
        cannon.Critical = criticalFactor;
        auto ball = std::make_unique<CannonBall>();
        ball->Data = std::make_shared<CannonBallData>(0, Constant::EntityConst::CannonBall);
        ball->Data->Level = 1;
        ball->DRCannon = &cannon;
        ball->IsCritical = critical;
        return ball;
    }

    DRCannon cannon;
};

TEST_F(SeaFishTest, SmallFishDiesOnceOnItsFirstBallAndPaysAfterItsTween) {
    auto* fish = game->ShowStillFish<SmallFish>(101, {0, 3, 0});
    ASSERT_NE(fish, nullptr);
    CannonBall* ball = ShowBall(1, {0, -3, 0}, {0, 3, 0});
    ASSERT_NE(ball, nullptr);
    // The ball has 6 units to fly, which is 12 frames; the rest of the 90 leaves room for the
    // death tween that comes before FishKilled.
    ASSERT_TRUE(game->RunUntil([&] { return game->CountEvents(fish, FishEventType::FishKilled) > 0; }, 90));
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishShown), 1);
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishKilling), 1);
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishKilled), 1);
    // Hidden first, then paid.
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishDestroy), 1);
    EXPECT_LE(game->FirstEvent(fish, FishEventType::FishKilling)->frame,
              game->FirstEvent(fish, FishEventType::FishKilled)->frame);
}

TEST_F(SeaFishTest, SmallFishDiesFromAnyDamageAndShowsItsCoinTip) {
    // The smallest damage and a huge one must end alike, since a small fish has no hit points to
    // compare the damage with.
    for (int damage : {1, 1000000}) {
        SCOPED_TRACE(damage);
        game->ClearSea();
        auto* fish = game->ShowStillFish<SmallFish>(102, {1, 2, 0});
        ASSERT_NE(fish, nullptr);
        auto ball = HandBall(damage, 1.5f, false);
        fish->HitByCannonBall(ball.get());
        // Both flags are set inside the hit itself, before another frame runs, so further shots
        // can pass over the dying fish at once.
        EXPECT_TRUE(fish->DontFire());
        EXPECT_TRUE(fish->DeadPlaying);
        BigInteger price = fish->GetScore();
        game->Run(1);
        auto tips = ShownData<DeadTipData>(*game);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0]->TypeId(), Constant::EntityConst::DeadTip);
        EXPECT_EQ(tips[0]->Price, price);
        // No damage number over a fish without hit points.
        EXPECT_TRUE(ShownData<BloodReduceTipData>(*game).empty());
        // The same ball hits the fish while it is already dying. FishKilling must still have been
        // sent once, otherwise one fish could start two deaths.
        fish->HitByCannonBall(ball.get());
        game->Run(2);
        EXPECT_EQ(game->CountEvents(fish, FishEventType::FishKilling), 1);
    }
}

TEST_F(SeaFishTest, MidFishHitPointsRunOutOnceWithOneDamageTip) {
    auto* fish = game->ShowStillFish<MidFish>(105, {0, 2, 0});
    ASSERT_NE(fish, nullptr);
    ASSERT_NE(fish->BloodSlider, nullptr);
    EXPECT_EQ(fish->Blood, game->FishRow(105)->Blood);
    EXPECT_EQ(fish->CurBlood, fish->Blood);

    auto ball = HandBall(100, 1.5f, false);
    fish->HitByCannonBall(ball.get());
    EXPECT_EQ(fish->CurBlood, fish->Blood - BigInteger(100));
    const float full = std::stof(fish->Blood.ToString());
    ASSERT_GT(full, 100.0f);
    // The bar shows the share of hit points left: with 400 in full, a hit of 100 would leave it at
    // 300 / 400 = 0.75. The assertion above keeps the expected share positive.
    EXPECT_NEAR(fish->BloodSlider->fillAmount(), (full - 100.0f) / full, 1e-5f);
    EXPECT_FALSE(fish->DontFire());

    // The last hit is made larger than what is left: 7 against 5. The hit points must stop at 0
    // instead of reaching -2, while the tip still shows the full 7.
    fish->CurBlood = 5;
    auto seven = HandBall(7, 1.5f, false);
    game->Run(2);
    game->events.clear();
    // The tip of the 100-point hit may still be on screen. It is hidden here, so that the single
    // tip counted below can only come from the two hits that follow.
    for (auto& d : ShownData<BloodReduceTipData>(*game)) game->entities().HideEntity(d->Id());
    game->Run(1);
    fish->HitByCannonBall(seven.get());
    // Both hits land before the next frame. The second finds the fish dead already and must add
    // neither a tip nor another FishKilling.
    fish->HitByCannonBall(seven.get());
    game->Run(2);
    auto tips = ShownData<BloodReduceTipData>(*game);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->Blood, BigInteger(7));
    EXPECT_TRUE(tips[0]->Critical.IsZero());
    EXPECT_EQ(fish->CurBlood, BigInteger(0));
    EXPECT_FLOAT_EQ(fish->BloodSlider->fillAmount(), 0.0f);
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishKilling), 1);
    auto coin = ShownData<DeadTipData>(*game);
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_EQ(coin[0]->TypeId(), Constant::EntityConst::DeadTipMidFish);
    ASSERT_TRUE(game->RunUntil([&] { return game->CountEvents(fish, FishEventType::FishKilled) > 0; }, 60));
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishKilled), 1);
}

// Fire power 40 with critical factor 3.5: the critical hit deals 140 once; what the ball's net
// deals depends on whether a fish with hit points consumed the flag first.
TEST_F(SeaFishTest, CriticalDamageIsReadOnceAndDecidesTheNetsDamage) {
    struct Case {
        const char* name;
        int firstRow;  // fish the ball hits first
        int hurtLevel;
        bool critical;
        int firstTip;  // damage number on the first fish (0: none)
        bool firstTipCritical;
        int netDamage;
        int laterHit;  // the same ball's next hit on a mid fish
    };
    // A mid fish spends the critical flag: it takes 40 * 3.5 = 140, and the net and the later hit
    // fall back to 40. A small fish dies without using the flag, so the net and the later hit both
    // get 140. Hurt level 3 raises an ordinary 40 to 52, which then holds for all three.
    const Case cases[] = {
        {"critical on mid fish", 105, 0, true, 140, true, 40, 40},
        {"critical on small fish", 101, 0, true, 0, false, 140, 140},
        {"ordinary with hurt level 3", 105, 3, false, 52, false, 52, 52},
        {"ordinary without hurt upgrade", 105, 0, false, 40, false, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tips and nets of the previous case would otherwise be counted in this one, where exactly
        // one net is expected.
        game->ClearSea();
        game->Save().SetHurtLevel(c.hurtLevel);
        auto ball = HandBall(40, 3.5f, c.critical);
        Fish* first = game->ShowStillFish(c.firstRow, {-2, 2, 0});
        ASSERT_NE(first, nullptr);
        first->HitByCannonBall(ball.get());
        // Opening the net reads the damage but leaves the flag set. The small fish case shows it:
        // the net gets 140 and the ball's later hit still deals 140.
        first->ShowFishNet(ball.get());
        game->Run(1);
        auto tips = ShownData<BloodReduceTipData>(*game);
        if (c.firstTip == 0) {
            EXPECT_TRUE(tips.empty());
        } else {
            ASSERT_EQ(tips.size(), 1u);
            // A damage tip fills only one of its two numbers, Critical or Blood, and leaves the
            // other at zero.
            EXPECT_EQ(c.firstTipCritical ? tips[0]->Critical : tips[0]->Blood, BigInteger(c.firstTip));
            EXPECT_TRUE((c.firstTipCritical ? tips[0]->Blood : tips[0]->Critical).IsZero());
        }
        auto nets = ShownData<FishNetData>(*game);
        ASSERT_EQ(nets.size(), 1u);
        EXPECT_EQ(nets[0]->Damage, BigInteger(c.netDamage));

        auto* later = game->ShowStillFish<MidFish>(106, {3, 6, 0});
        ASSERT_NE(later, nullptr);
        // Read after the fish is shown and just before the hit, so the difference is the damage of
        // this one ball.
        BigInteger before = later->CurBlood;
        later->HitByCannonBall(ball.get());
        EXPECT_EQ(before - later->CurBlood, BigInteger(c.laterHit));
        EXPECT_FALSE(ball->IsCritical);
    }
}

TEST_F(SeaFishTest, OnlyABallsFirstHitMayOpenANet) {
    // Net probability level 10: Effect 1.6, a first hit opens a net with chance 1.6 / 5.
    game->Save().SetNetProbabilityLevel(10);
    auto* fish = game->ShowStillFish<MidFish>(105, {0, 4, 0});
    ASSERT_NE(fish, nullptr);
    // With a thousand million hit points the 200 hits of 1 cannot kill the fish. If it died
    // partway, the later balls would no longer be real hits.
    fish->Blood = BigInteger("1000000000");
    fish->CurBlood = fish->Blood;
    const int balls = 100;
    std::vector<std::unique_ptr<CannonBall>> hand;
    for (int i = 0; i < balls; ++i) {
        hand.push_back(HandBall(1, 1.5f, false));
        fish->HitByCannonBall(hand.back().get());
        // The flag is set whether or not a net opened: it marks that the ball has used up its
        // chance. That is why the second round of hits below can add no nets.
        EXPECT_TRUE(hand.back()->IsNetShown());
    }
    game->Run(1);
    const std::size_t firstNets = ShownData<FishNetData>(*game).size();
    // A chance of 1.6 / 5 = 0.32 over 100 balls gives about 32 nets. The standard deviation is
    // near 4.7, so the limits of 15 and 50 leave more than three deviations on either side.
    EXPECT_GT(firstNets, 15u);
    EXPECT_LT(firstNets, 50u);
    for (auto& b : hand) fish->HitByCannonBall(b.get());
    game->Run(1);
    // Nets last about a second: none of the first ones is gone yet, and no new one came.
    EXPECT_EQ(ShownData<FishNetData>(*game).size(), firstNets);
}

TEST_F(SeaFishTest, ABallFliesHalfAUnitPerFrameAndLeavesWhenItMissesOrLeavesTheSea) {
    CannonBall* ball = ShowBall(1, {0, 0, 0}, {3, 0, 0});
    ASSERT_NE(ball, nullptr);
    // The id is kept because the checks go on after the ball has left, when its pointer should no
    // longer be followed.
    const int id = ball->Id();
    EXPECT_EQ(CannonBall::FlightFrames({0, 0, 0}, {3, 0, 0}), 6);
    // Shown in the frame ShowBall ran; the sixth frame of the flight is its last.
    game->Run(4);
    EXPECT_TRUE(game->entities().HasEntity(id));
    game->Run(1);
    EXPECT_FALSE(game->entities().HasEntity(id));

    // Aimed 21 units away (42 frames of flight), it is gone as soon as it crosses x = 10.
    CannonBall* out = ShowBall(1, {9.0f, 0, 0}, {30, 0, 0});
    ASSERT_NE(out, nullptr);
    const int outId = out->Id();
    // The ball starts at x = 9 and moves 0.5 a frame, so its third step takes it to 10.5, past the
    // edge. Three more frames are enough, far fewer than its full flight.
    EXPECT_TRUE(game->RunUntil([&] { return !game->entities().HasEntity(outId); }, 3));
}

TEST_F(SeaFishTest, ReboundsCarryABallOnUntilItsBouncesAreSpent) {
    struct Case {
        int bounds;
        bool aliveAfterFirstHit;
    };
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.bounds);
        game->ClearSea();
        auto* a = game->ShowStillFish<MidFish>(105, {0, 3, 0});
        ASSERT_NE(a, nullptr);
        CannonBall* ball = ShowBall(1, {0, -3, 0}, {0, 3, 0});
        ASSERT_NE(ball, nullptr);
        const int id = ball->Id();
        // The number of bounces is set on the live ball, which works because it is still on its
        // 12-frame way to the fish.
        ball->BoundsTimes = c.bounds;
        const BigInteger full = a->CurBlood;
        ASSERT_TRUE(game->RunUntil([&] { return a->CurBlood < full; }, 30));
        EXPECT_EQ(full - a->CurBlood, BigInteger(10));
        EXPECT_EQ(game->entities().HasEntity(id), c.aliveAfterFirstHit);
        // Without a bounce the first hit has removed the ball, so its pointer must not be used
        // below.
        if (!c.aliveAfterFirstHit) continue;
        EXPECT_EQ(ball->BoundsFlag, 1);
        // The rebound aims at a whole-numbered point of the sea.
        EXPECT_EQ(ball->EndPt.x, std::floor(ball->EndPt.x));
        EXPECT_EQ(ball->EndPt.y, std::floor(ball->EndPt.y));
        // The target's x is a whole number from -10 to 9; 10 itself is excluded.
        EXPECT_GE(ball->EndPt.x, -10);
        EXPECT_LT(ball->EndPt.x, 10);
        // It does not strike the fish it bounced off again while still over it.
        game->Run(1);
        EXPECT_EQ(full - a->CurBlood, BigInteger(10));
        if (!game->entities().HasEntity(id)) continue;  // flew off the sea at once
        Vec3 at = ball->CachedObject()->transform().Position();
        auto* b = game->ShowStillFish<MidFish>(106, at);
        ASSERT_NE(b, nullptr);
        // ShowStillFish runs a frame, in which the ball moves on from the point read above. The
        // fish is therefore put on the ball's current position, otherwise the second hit could
        // miss.
        b->CachedObject()->transform().SetPosition(ball->CachedObject()->transform().Position());
        game->Run(2);
        EXPECT_EQ(game->FishRow(106)->Blood - b->CurBlood, BigInteger(10));
        // The only bounce was spent on the first fish, so the second hit ends the ball.
        EXPECT_FALSE(game->entities().HasEntity(id));
    }
}

TEST_F(SeaFishTest, NetsCatchOnceInTheirWindowAndTakeTheRangeOfLevelOneForLevelZero) {
    auto* mid = game->ShowStillFish<MidFish>(105, {0, 4, 0});
    // The small fish is about 0.45 units from the net's centre at (0, 4), close enough to be
    // caught together with the mid fish.
    auto* small = game->ShowStillFish<SmallFish>(101, {0.4f, 4.2f, 0});
    ASSERT_TRUE(mid && small);
    auto data =
        std::make_shared<FishNetData>(EntityExtension::GenerateSerialId(game->entities()), Constant::EntityConst::Net);
    data->SetPosition({0, 4, 0});
    data->Damage = 25;
    // The range table is read from level 1 here, and the checks below expect a level 0 net to use
    // that same range.
    data->Level = 0;
    ASSERT_TRUE(EntityExtension::ShowFishNet(game->entities(), data));
    game->Run(1);
    auto* net = game->Logic<FishNet>(data->Id());
    ASSERT_NE(net, nullptr);
    float range = 0;
    ASSERT_TRUE(DRUpgrade::GetRow(DRUpgrade::UpCategory::NetRange, 1)->TryGetValue(range));
    auto* swell = TweenComponent::FindInChildren(net->CachedObject(), "WaterDrop_Scale");
    ASSERT_NE(swell, nullptr);
    ASSERT_GE(swell->Settings().curve.KeyCount(), 4u);
    // The curve's keys are scaled by the range: the net starts at half size, overshoots by 5
    // percent and settles at the range itself. With a range of 2 the three checked keys would be
    // 1, 2.1 and 2.
    EXPECT_FLOAT_EQ(swell->Settings().curve.Keys()[0].value, 0.5f * range);
    EXPECT_FLOAT_EQ(swell->Settings().curve.Keys()[1].value, 1.05f * range);
    EXPECT_FLOAT_EQ(swell->Settings().curve.Keys()[3].value, range);
    const BigInteger full = mid->CurBlood;
    // Together with the frame run above this makes 9 frames, or 0.3 s at 30 frames a second, just
    // short of the moment the net starts to catch.
    game->Run(8);
    EXPECT_EQ(mid->CurBlood, full) << "nothing is caught before 0.35 s";
    ASSERT_TRUE(game->RunUntil([&] { return !game->entities().HasEntity(data->Id()); }, 60));
    // Checked once the net is gone, so its whole catching time has passed. The loss is exactly 25
    // although the fish stayed inside for many frames: a net hurts a fish once.
    EXPECT_EQ(full - mid->CurBlood, BigInteger(25));
    EXPECT_TRUE(small->DeadPlaying);
}

TEST_F(SeaFishTest, ScoreTruncatesEveryFactorToItsScale) {
    struct Case {
        int row;
        float cannonIncome, sf, mf, bf;
        int doubleEarning;
        std::function<BigInteger(const BigInteger&)> expected;  // from the row's Score
    };
    using B = BigInteger;
    // For small fish the cannon and small-fish factors are cut to one decimal, and the score is
    // cut again after each step. With a score of 10 and 1.25 twice, 10 * 12 / 10 = 12 and 12 * 12
    // / 10 = 14, where exact arithmetic would give 15. Mid and boss factors keep two decimals, so
    // 1.25 counts in full as 125 / 100. The doubling is multiplied in before the last division.
    const Case cases[] = {
        {101, 0.005f, 1, 1, 1, 1, [](const B& s) { return s; }},  // a cannon factor of 0.01 or less is ignored
        {101, 1.25f, 1, 1, 1, 1, [](const B& s) { return s * B(12) / B(10); }},
        {101, 1.25f, 1.25f, 1, 1, 1, [](const B& s) { return s * B(12) / B(10) * B(12) / B(10); }},
        {101, 1.0f, 1, 1, 1, 2, [](const B& s) { return s * B(10) / B(10) * B(10) * B(2) / B(10); }},
        {101, 2.0f, 1.37f, 1, 1, 1, [](const B& s) { return s * B(20) / B(10) * B(13) / B(10); }},
        // mid fish ignore the cannon and the small-fish factor
        {105, 3.0f, 2, 1.25f, 1, 1, [](const B& s) { return s * B(125) / B(100); }},
        {105, 0, 1, 1.5f, 1, 2, [](const B& s) { return s * B(150) * B(2) / B(100); }},
        {109, 0, 1, 1, 1.25f, 2, [](const B& s) { return s * B(125) * B(2) / B(100); }},
    };
    // Scores too small would hide the truncations.
    ASSERT_GE(game->FishRow(101)->Score, BigInteger(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Global::SFEarningFac = c.sf;
        Global::MFEarningFac = c.mf;
        Global::BFEarningFac = c.bf;
        Global::DoubleEarning = c.doubleEarning;
        // The fish is never shown as an entity: the score needs only its row, its cannon income
        // and the global factors set above.
        std::unique_ptr<Fish> fish;
        switch (game->FishRow(c.row)->Type) {
            case FishType::SmallFish: fish = std::make_unique<SmallFish>(); break;
            case FishType::MidFish: fish = std::make_unique<MidFish>(); break;
            default: fish = std::make_unique<BossFish>(); break;
        }
        fish->DRFish = game->FishRow(c.row);
        fish->CannonIncome = c.cannonIncome;
        EXPECT_EQ(fish->GetScore(), c.expected(fish->DRFish->Score));
    }
    // The factors are global and would change the scores of later tests. Nothing in the loop
    // returns early on a failed check, so this reset is reached.
    Global::SFEarningFac = Global::MFEarningFac = Global::BFEarningFac = 1;
    Global::DoubleEarning = 1;
}

TEST_F(SeaFishTest, WeakenedDeathsPayTheDiamondsTheirTipsShow) {
    const int before = game->Save().GetDiamondCount();
    int shown = 0, tips = 0;
    for (int i = 0; i < 24; ++i) {
        // The 24 fish fill a grid of six columns and four rows, x from -3 to 2 and y from 1 to 4;
        // number 13, for example, goes to (-2, 3).
        auto* fish =
            game->ShowStillFish<SmallFish>(101, {static_cast<float>(i % 6) - 3, 1.0f + static_cast<float>(i / 6), 0});
        ASSERT_NE(fish, nullptr);
        // Sets the mark by hand that the weakening cloud would leave; the death started on the
        // next line then may pay diamonds.
        fish->InWeakHurting = true;
        fish->PlayDeadAnim();
        game->Run(1);
        for (auto& d : ShownData<CommonEntityData>(*game))
            if (d->TypeId() == Constant::EntityConst::DeadDiamondTip) {
                shown += std::any_cast<int>(d->CommonData);
                ++tips;
                // Each tip is hidden once counted, so that the next round does not add its
                // diamonds again.
                game->entities().HideEntity(d->Id());
            }
        game->Run(1);
    }
    // Not every death has to show a tip, but without at least one the comparison below could pass
    // as 0 against 0.
    EXPECT_GT(tips, 0);
    EXPECT_EQ(game->Save().GetDiamondCount() - before, shown);

    // Without the cloud's mark a death pays no diamonds.
    const int now = game->Save().GetDiamondCount();
    auto* plain = game->ShowStillFish<SmallFish>(101, {0, 0, 0});
    plain->PlayDeadAnim();
    game->Run(2);
    EXPECT_EQ(game->Save().GetDiamondCount(), now);
}

TEST_F(SeaFishTest, BossEscapesWithBossGoneOrDiesWithBossKilledAfterItsTipAndTwoAndAHalfSeconds) {
    // Both logs subscribe before the first boss appears and record until the test ends, when their
    // destructors unsubscribe.
    EventLog<GameFormEvent> forms(*game);
    EventLog<BossTipEvent> bossTips(*game);
    auto showBoss = [&]() -> BossFish* {
        const DRFish* row = game->FishRow(109);
        auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(game->entities()), row->EntityId, row);
        EXPECT_TRUE(EntityExtension::ShowFish(game->entities(), data));
        EXPECT_TRUE(data->UseNativePosition && data->UseNativeRotation && data->UseNativeScale);
        game->Run(2);
        return game->Logic<BossFish>(data->Id());
    };
    auto count = [&](GameFormEvent::GameFormEventType t) {
        int n = 0;
        for (auto& r : forms.records) n += r.event.EventType == t;
        return n;
    };

    BossFish* gone = showBoss();
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(gone->Path, nullptr);
    EXPECT_TRUE(gone->Path->IsPlaying());
    const int goneId = gone->Id();
    // Ends the boss's path at once instead of waiting for the swim; reaching the end alive is what
    // counts as an escape.
    gone->Path->Complete();
    game->Run(2);
    EXPECT_FALSE(game->entities().HasEntity(goneId));
    EXPECT_EQ(count(GameFormEvent::GameFormEventType::BossGone), 1);
    EXPECT_EQ(count(GameFormEvent::GameFormEventType::BossKilled), 0);
    EXPECT_EQ(game->CountEvents(gone, FishEventType::FishKilled), 0);

    game->ClearSea();
    // ClearSea forgets only the game's own fish events. This log belongs to the test, and the
    // BossGone of the first boss would spoil the counts for the second.
    forms.records.clear();
    BossFish* boss = showBoss();
    ASSERT_NE(boss, nullptr);
    const int diamonds = game->Save().GetDiamondCount();
    // Three hit points against a fire power of 10 make the next hit deadly.
    boss->CurBlood = 3;
    auto ball = HandBall(10, 1.5f, false);
    boss->HitByCannonBall(ball.get());
    EXPECT_TRUE(boss->Killed);
    EXPECT_TRUE(boss->DontFire());
    game->Run(1);
    bool tipShown = false;
    for (auto& d : ShownData<CommonEntityData>(*game))
        if (d->TypeId() == Constant::EntityConst::DeadTipBoss) {
            tipShown = true;
            EXPECT_EQ(std::any_cast<BigInteger>(d->CommonData), boss->GetScore());
        }
    EXPECT_TRUE(tipShown);
    // A second death changes nothing.
    boss->PlayDeadAnim();
    // The tip log was not cleared, so this also relies on the escaped boss having sent no tip
    // event; otherwise the wait would end at once and the frame count below would start too early.
    ASSERT_TRUE(game->RunUntil([&] { return !bossTips.records.empty(); }, 300));
    EXPECT_EQ(game->CountEvents(boss, FishEventType::FishKilled), 0);
    ASSERT_TRUE(game->RunUntil([&] { return game->CountEvents(boss, FishEventType::FishKilled) > 0; }, 150));
    const std::int64_t waited = game->FirstEvent(boss, FishEventType::FishKilled)->frame - bossTips.records[0].frame;
    // Two and a half seconds at 30 frames a second are 75 frames; two frames either way are
    // allowed.
    EXPECT_NEAR(static_cast<double>(waited), 75.0, 2.0);
    // Killing the boss pays exactly the extra count of its row, even though PlayDeadAnim was
    // called a second time.
    EXPECT_EQ(game->Save().GetDiamondCount() - diamonds, game->FishRow(109)->ExtraCount);
    game->Run(2);
    EXPECT_EQ(count(GameFormEvent::GameFormEventType::BossKilled), 1);
    EXPECT_EQ(count(GameFormEvent::GameFormEventType::BossGone), 0);
    EXPECT_EQ(game->CountEvents(boss, FishEventType::FishKilling), 0) << "a boss pays without FishKilling";
}

}  // namespace
}  // namespace tw::game::test
