// The electric net, the laser and the weakening cloud acting on hand-shown fish.
#include "SeaGame.h"

#include <array>

#include "core/DataTables/DRCannon.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "sea/BossFish.h"
#include "sea/Laser.h"
#include "sea/MidFish.h"
#include "sea/Radiation.h"
#include "sea/SeaCommon.h"
#include "sea/ShockNet.h"
#include "sea/SmallFish.h"

namespace tw::game::test {
namespace {

// Shows one sea tool at a time over fish placed by hand and follows their blood, speed, tint and
// marks from frame to frame. Expected durations and sizes come from sea::ToolEffectOf for an
// upgrade level, and seconds become frames at 30 a second. A tool's end is read from the fish
// state that must fall back and, for the laser and the paralysing net, also from an EventLog
// opened before the tool is shown. The tests write levels into the save, so the fixture reads the
// cannon slots first and writes them back afterwards.
class SeaToolsTest : public BootedSeaTest<SeaToolsTest> {
protected:
    void SetUp() override {
        BootedSeaTest::SetUp();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 5; ++i) slots[i] = game->Save().GetCannonLevelBySlotIndex(i);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp failed fatally, so there may be no game to
        // restore.
        if (!game) return;
        for (int i = 0; i < 5; ++i) game->Save().SetCannonLevelBySlotIndex(i, slots[i]);
        game->Save().SetPolluteWeakLevel(1);
    }

    // The ShockNet type id goes to ShowShockNet and any other id to ShowRadiation. The result is
    // null when the shown entity's logic is not a T, so callers assert it. EXPECT is used because
    // ASSERT cannot return from a function that has a result.
    template <class T>
    T* ShowTool(int typeId, Vec3 at) {
        auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(game->entities()), typeId);
        data->SetPosition(at);
        bool ok = typeId == Constant::EntityConst::ShockNet ? EntityExtension::ShowShockNet(game->entities(), data)
                                                            : EntityExtension::ShowRadiation(game->entities(), data);
        EXPECT_TRUE(ok);
        game->Run(1);
        return game->Logic<T>(data->Id());
    }

    std::array<int, 5> slots{};
};

TEST_F(SeaToolsTest, LaserDrainsEveryFrameFromTheFireSlotsPowerThenReleasesItsCannon) {
    // Fire slots hold levels 1 and 3: T = 10 + 26; Laser_Damage 0.2 deals T x 2 / 10 = 7 a frame.
    const int levels[5] = {1, 0, 3, 0, -1};
    for (int i = 0; i < 5; ++i) game->Save().SetCannonLevelBySlotIndex(i, levels[i]);
    const auto* cannons = DataTableExtension::GetTable<DRCannon>();
    // The slots at levels 0 and -1 add nothing to the expected power.
    BigInteger t = cannons->GetDataRow(1)->FirePower + cannons->GetDataRow(3)->FirePower;
    // The product comes before the division: 36 x 2 = 72 and 72 / 10 drops to 7, whereas 36 / 10 x
    // 2 would give 6.
    const BigInteger perFrame = t * BigInteger(2) / BigInteger(10);
    ASSERT_EQ(perFrame, BigInteger(7));
    float duration = 0, width = 0;
    ASSERT_TRUE(sea::ToolEffectOf(DRUpgrade::UpCategory::Laser, game->Save().GetLaserLevel(), duration, width));

    EventLog<LaserEvent> lasers(*game);
    EventLog<ToolEvent> tools(*game);
    auto data =
        std::make_shared<LaserData>(EntityExtension::GenerateSerialId(game->entities()), Constant::EntityConst::Laser);
    data->SetPosition({0, -9.5f, 0});
    data->TargetPoint = {0, -20, 0};  // points out of the sea: no contact of its own
    data->CannonId = 77;
    ASSERT_TRUE(EntityExtension::ShowLaser(game->entities(), data));
    game->Run(1);
    // Zero point of the beam's life: the growth and end checks below count frames from here.
    const std::int64_t lasersShown = game->FrameIndex();
    auto* laser = game->Logic<Laser>(data->Id());
    ASSERT_NE(laser, nullptr);
    EXPECT_FLOAT_EQ(laser->CachedObject()->transform().localScale.x, width);
    // The target lies straight below, a half turn, which may be stored as 180 or -180; hence the
    // absolute value.
    EXPECT_NEAR(std::fabs(laser->CachedObject()->transform().localRotation), 180.0f, 1e-3f);

    auto* fish = game->ShowStillFish<MidFish>(105, {3, 5, 0});
    ASSERT_NE(fish, nullptr);
    const BigInteger full = fish->CurBlood;
    fish->OnHitted(laser);
    EXPECT_TRUE(fish->InLaserHurting);
    EXPECT_EQ(full - fish->CurBlood, perFrame);
    // The touch itself has already cost one helping of damage. Two frames pass before the mark is
    // taken, so that the next five measure the steady drain alone: 5 x 7 = 35.
    game->Run(2);
    BigInteger mark = fish->CurBlood;
    game->Run(5);
    EXPECT_EQ(mark - fish->CurBlood, perFrame * BigInteger(5));
    EXPECT_TRUE(ShownData<BloodReduceTipData>(*game).empty()) << "damage is summed for half a second";
    // One tip for the first half second: 15 or 16 frames of damage, as the frame times add up.
    ASSERT_TRUE(game->RunUntil([&] { return !ShownData<BloodReduceTipData>(*game).empty(); }, 12));
    auto tips = ShownData<BloodReduceTipData>(*game);
    // A single tip carries the whole sum, 15 x 7 = 105 or 16 x 7 = 112, rather than one tip of 7
    // for every frame.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_TRUE(tips[0]->Blood == perFrame * BigInteger(15) || tips[0]->Blood == perFrame * BigInteger(16))
        << tips[0]->Blood;

    // Sixteen frames is just over half a second. The end event is expected that same half second
    // plus the tool's duration after the showing, give or take three frames.
    game->RunUntil([&] { return game->FrameIndex() - lasersShown >= 16; }, 30);
    EXPECT_NEAR(laser->CachedObject()->transform().localScale.y, Laser::FullLength, 1e-3f);
    const std::int64_t shown = lasersShown;
    ASSERT_TRUE(game->RunUntil([&] { return !lasers.records.empty(); }, static_cast<int>((duration + 1) * 30)));
    EXPECT_EQ(lasers.records[0].event.CannonId, 77);
    EXPECT_NEAR(static_cast<double>(lasers.records[0].frame - shown), (0.5 + duration) * 30, 3);
    game->Run(2);
    bool ended = false;
    // Both the tool type and the tool id must match, so the end of another tool cannot pass for
    // this one.
    for (auto& r : tools.records)
        ended |= r.event.EventType == ToolEvent::ToolType::LaserTool && r.event.ToolId == laser->ToolId();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(fish->InLaserHurting);
    const BigInteger after = fish->CurBlood;
    game->Run(3);
    EXPECT_EQ(fish->CurBlood, after);

    // A fish without hit points dies at the beam's touch; one with few dies within frames.
    game->ClearSea();
    ASSERT_TRUE(EntityExtension::ShowLaser(game->entities(), [&] {
        auto d = std::make_shared<LaserData>(EntityExtension::GenerateSerialId(game->entities()),
                                             Constant::EntityConst::Laser);
        d->SetPosition({0, -9.5f, 0});
        d->TargetPoint = {0, -20, 0};
        return d;
    }()));
    game->Run(1);
    // The data was built in place and its id not kept, so the beam is found by type. That works
    // only while exactly one laser is shown.
    auto beams = game->All<Laser>();
    ASSERT_EQ(beams.size(), 1u);
    auto* small = game->ShowStillFish<SmallFish>(101, {-3, 5, 0});
    auto* weak = game->ShowStillFish<MidFish>(106, {3, 5, 0});
    small->OnHitted(beams[0]);
    EXPECT_TRUE(small->DeadPlaying);
    // At 7 a hit, 15 falls to 8, then 1, then 0: the last hit stops at zero instead of leaving -6.
    weak->CurBlood = 15;
    weak->OnHitted(beams[0]);
    game->Run(3);
    EXPECT_TRUE(weak->DeadPlaying);
    EXPECT_EQ(weak->CurBlood, BigInteger(0));
}

TEST_F(SeaToolsTest, ElectricNetStopsTheFishItTouchesForItsDuration) {
    float duration = 0, size = 0;
    ASSERT_TRUE(
        sea::ToolEffectOf(DRUpgrade::UpCategory::Electrified, game->Save().GetElectrifiedLevel(), duration, size));
    EventLog<ToolEvent> tools(*game);
    // This fish really swims, unlike the still ones, so an unchanged position proves that the net
    // holds it.
    auto* fish = game->ShowFish<SmallFish>(101, {-3, 4, 0}, {5, 4, 0});
    ASSERT_NE(fish, nullptr);
    auto* net = ShowTool<ShockNet>(Constant::EntityConst::ShockNet, fish->Position());
    ASSERT_NE(net, nullptr);
    auto* sparks = net->CachedObject()->GetComponentInChildren<ParticleSystem>(true);
    ASSERT_NE(sparks, nullptr);
    EXPECT_FLOAT_EQ(sparks->shapeScale.x, size);
    EXPECT_FLOAT_EQ(sparks->shapeScale.y, size);
    // Both ids are copied while the net is shown, because they are needed after it has left.
    const int netId = net->Id();
    const int toolId = net->ToolId();
    ASSERT_TRUE(game->RunUntil([&] { return fish->ElecNetEffecting; }, 5));
    const Vec3 held = fish->Position();
    const int frames = static_cast<int>(duration * 30);
    // Stops three frames short of the duration, counted from the moment the fish was caught. The
    // wait below allows eight more, so for a duration of 2 s the net must still be there after 57
    // frames and be gone by 65.
    game->Run(frames - 3);
    EXPECT_TRUE(fish->ElecNetEffecting);
    EXPECT_EQ(fish->Position(), held);
    EXPECT_TRUE(game->entities().HasEntity(netId));
    ASSERT_TRUE(game->RunUntil([&] { return !game->entities().HasEntity(netId); }, 8));
    game->Run(2);
    bool ended = false;
    for (auto& r : tools.records)
        ended |= r.event.EventType == ToolEvent::ToolType::EleNetTool && r.event.ToolId == toolId;
    EXPECT_TRUE(ended);
    EXPECT_FALSE(fish->ElecNetEffecting);
    // Paralysed, not killed: the net itself deals no damage.
    EXPECT_FALSE(fish->DeadPlaying);
    game->Run(2);
    EXPECT_NE(fish->Position(), held);
}

TEST_F(SeaToolsTest, ElectricNetPausesABossPathWithoutMarkingIt) {
    const DRFish* row = game->FishRow(109);
    auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(game->entities()), row->EntityId, row);
    ASSERT_TRUE(EntityExtension::ShowFish(game->entities(), data));
    game->Run(2);
    auto* boss = game->Logic<BossFish>(data->Id());
    ASSERT_TRUE(boss && boss->Path);
    auto* net = ShowTool<ShockNet>(Constant::EntityConst::ShockNet, boss->Position());
    ASSERT_NE(net, nullptr);
    // A boss is held by pausing its Path, and ElecNetEffecting stays false, so code that asks
    // whether a boss is paralysed has to look at the path.
    game->Run(3);
    EXPECT_FALSE(boss->Path->IsPlaying());
    EXPECT_FALSE(boss->ElecNetEffecting);
    const Vec3 held = boss->Position();
    game->Run(10);
    EXPECT_EQ(boss->Position(), held);
    // About 6.7 seconds, enough for the net to end and the path to play on.
    game->Run(200);
    EXPECT_TRUE(boss->Path->IsPlaying());
}

TEST_F(SeaToolsTest, WeakeningCloudTintsSlowsAndDrainsAndGivesSpeedBackOnce) {
    game->Save().SetPolluteWeakLevel(3);
    float duration = 0, size = 0;
    ASSERT_TRUE(sea::ToolEffectOf(DRUpgrade::UpCategory::PolluteWeak, 3, duration, size));
    auto* mid = game->ShowStillFish<MidFish>(105, {0, 4, 0});
    auto* small = game->ShowStillFish<SmallFish>(101, {0.5f, 3.5f, 0});
    ASSERT_TRUE(mid && small);
    // Full and current blood are both raised. The drain stays at 200 a frame while CurBlood falls,
    // so it is a share of the full Blood, not of what is left.
    mid->Blood = 100000;
    mid->CurBlood = 100000;
    // Known speeds make the halving exact: 0.02 becomes 0.01 and 0.03 becomes 0.015.
    mid->speed = 0.02f;
    small->speed = 0.03f;
    auto* cloud = ShowTool<Radiation>(Constant::EntityConst::Radiation, {0, 4, 0});
    ASSERT_NE(cloud, nullptr);
    auto* puffs = cloud->CachedObject()->GetComponentInChildren<ParticleSystem>(true);
    ASSERT_NE(puffs, nullptr);
    EXPECT_EQ(puffs->maxParticles, 12);
    EXPECT_FLOAT_EQ(puffs->shapeScale.x, 2 * size);
    EXPECT_FLOAT_EQ(puffs->shapeScale.y, 1.5f * size);
    ASSERT_TRUE(game->RunUntil([&] { return mid->IsWeakHurting() && small->IsWeakHurting(); }, 5));
    EXPECT_FLOAT_EQ(mid->speed, 0.01f);
    EXPECT_FLOAT_EQ(small->speed, 0.015f);
    auto* body = mid->CachedObject()->GetComponent<SpriteRenderer>();
    EXPECT_NEAR(body->color.g, 1.0f, 1e-6f);
    // The red part is 60 / 255; green stays full.
    EXPECT_NEAR(body->color.r, 0.23529412f, 1e-6f);
    // 100000 x trunc(0.002 x 1000) / 1000 = 200 a frame.
    const BigInteger before = mid->CurBlood;
    game->Run(5);
    EXPECT_EQ(before - mid->CurBlood, BigInteger(1000));
    EXPECT_FALSE(small->DeadPlaying) << "the cloud only slows a fish without hit points";

    // The small fish swims out: tint and speed come back, the mark stays.
    small->CachedObject()->transform().SetPosition({-6, -1, 0});
    game->Run(2);
    // Leaving the cloud gives the speed back at once, but IsWeakHurting holds until the cloud
    // itself ends.
    EXPECT_FLOAT_EQ(small->speed, 0.03f);
    EXPECT_TRUE(small->IsWeakHurting());

    ASSERT_TRUE(
        game->RunUntil([&] { return !game->entities().HasEntity(cloud->Id()); }, static_cast<int>(duration * 30) + 5));
    game->Run(3);
    // The cloud's end and the contact's end both arrive; the speed is given back once.
    EXPECT_FLOAT_EQ(mid->speed, 0.02f);
    // This fish got its speed back when it swam out. A second return at the cloud's end would
    // double it to 0.06.
    EXPECT_FLOAT_EQ(small->speed, 0.03f);
    EXPECT_FALSE(mid->IsWeakHurting());
    EXPECT_FALSE(small->IsWeakHurting());
    EXPECT_EQ(body->color, Color::White());
    const BigInteger stopped = mid->CurBlood;
    game->Run(3);
    EXPECT_EQ(mid->CurBlood, stopped);
}

}  // namespace
}  // namespace tw::game::test
