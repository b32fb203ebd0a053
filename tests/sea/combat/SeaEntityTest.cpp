// Entity records, serial ids, show helpers and placement, and the pure helpers of shots and nets.
#include "SeaGame.h"

#include <regex>

#include "core/AssetLoadHelper.h"
#include "sea/CannonBall.h"
#include "sea/DirectFish.h"

namespace tw::game::test {
namespace {

TEST(SeaEntityIds, SerialIdsRunDownFromMinusOneAndNeverRepeat) {
    fw::EntityManager unused;
    // The counter belongs to no manager, so whatever asks for an id in this process shares it.
    // Without the reset the first id would depend on what ran before, and the -1 expected below
    // would not hold.
    EntityExtension::ResetSerialId();
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(EntityExtension::GenerateSerialId(unused));
    EXPECT_EQ(ids.front(), -1);
    EXPECT_EQ(ids.back(), -10);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(ids[i], ids[i - 1] - 1);
}

TEST(SeaShotMath, NetSpriteKeyFollowsTheNetRangeLevel) {
    // The index is the level. The key steps up at levels 3 and 5: levels 0 to 2 give 1, levels 3
    // and 4 give 2, levels 5 to 7 give 3.
    const int expected[] = {1, 1, 1, 2, 2, 3, 3, 3};
    for (int level = 0; level < 8; ++level) EXPECT_EQ(AssetLoadHelper::NetKey(level), expected[level]) << level;
}

TEST(SeaShotMath, FacingTurnsAnUpFacingSpriteTowardItsTarget) {
    struct Case {
        Vec3 to;
        float angle;
    };
    // Counter-clockwise degrees: a target to the right turns clockwise.
    const Case cases[] = {{{0, 5, 0}, 0}, {{3, 0, 0}, -90}, {{-3, 0, 0}, 90}, {{0, -2, 0}, 180}, {{2, 2, 0}, -45}};
    for (const Case& c : cases)
        EXPECT_NEAR(DirectFish::FacingAngle({0, 0, 0}, c.to), c.angle, 1e-3f) << c.to.x << "," << c.to.y;
    // Flight time is the distance divided by half a unit per frame, rounded up: 3 / 0.5 = 6, while
    // 3.1 / 0.5 = 6.2 becomes 7. Equal end points give 0 frames, not 1.
    EXPECT_EQ(CannonBall::FlightFrames({0, 0, 0}, {3, 0, 0}), 6);
    EXPECT_EQ(CannonBall::FlightFrames({1, 1, 0}, {1, 1, 0}), 0);
    EXPECT_EQ(CannonBall::FlightFrames({0, 0, 0}, {0, 3.1f, 0}), 7);
}

// A logic that only places its object, to watch Entity's placement rules on a real template.
class PlainEntity : public Entity {};

class SeaEntityTest : public BootedSeaTest<SeaEntityTest> {};

TEST_F(SeaEntityTest, ShowFishPicksTheLogicAndPlacementByTheRowsType) {
    struct Case {
        int row;
        bool shown, nativePosition, nativeRotation, nativeScale;
        const char* logic;
    };
    // Small and mid fish take position and rotation from the record and only the scale from the
    // template. The boss takes all three from its template, so the two-point path given to every
    // row here does not place it.
    const Case cases[] = {
        {101, true, false, false, true, "SmallFish"},
        {105, true, false, false, true, "MidFish"},
        {109, true, true, true, true, "BossFish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const DRFish* row = game->FishRow(c.row);
        auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(game->entities()), row->EntityId, row);
        data->TwoPoint = {{0, 0, 1}, {0, 5, 1}};
        // ShowFish writes the three placement flags into the record it is handed, so they can be
        // read back through the same shared pointer once the call returns.
        EXPECT_EQ(EntityExtension::ShowFish(game->entities(), data), c.shown);
        EXPECT_EQ(data->UseNativePosition, c.nativePosition);
        EXPECT_EQ(data->UseNativeRotation, c.nativeRotation);
        EXPECT_EQ(data->UseNativeScale, c.nativeScale);
        game->Run(1);
        fw::Entity* e = game->entities().GetEntity(data->Id());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->LogicName(), c.logic);
    }

    // A scarce fish (type 4) is never shown, and nothing is logged.
    DRFish scarce = *game->FishRow(101);
    // Only the local copy of row 101 changes type; the loaded table, which the whole suite shares,
    // keeps its small fish. The record gets a pointer to this copy, so the copy is declared first
    // and outlives it.
    scarce.Type = FishType::ScarceFish;
    LogCapture log;
    auto data =
        std::make_shared<FishData>(EntityExtension::GenerateSerialId(game->entities()), scarce.EntityId, &scarce);
    EXPECT_FALSE(EntityExtension::ShowFish(game->entities(), data));
    EXPECT_FALSE(game->entities().IsLoadingEntity(data->Id()));
    // The scale flag is true for all three types shown above. Here it stays false, so the refused
    // record is not marked for native scale.
    EXPECT_FALSE(data->UseNativeScale);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(SeaEntityTest, PlacementFlagsKeepTheTemplatesOwnPlacement) {
    // The LanternFish template sits at the start of its path, scaled 0.8.
    struct Case {
        const char* logic;
        bool position, rotation, scale;
    };
    // PlainC sets rotation alone, which proves that the flags work independently. With all three
    // off the object ends at (1, 2, 0), 30 degrees and scale 1.
    const Case cases[] = {
        {"PlainA", false, false, false},
        {"PlainB", true, true, true},
        {"PlainC", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logic);
        game->entities().RegisterLogic<PlainEntity>(c.logic);
        auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(game->entities()),
                                                 Constant::EntityConst::LanternFish);
        // Position and rotation are chosen to differ from the template's own, whose rotation is 0,
        // so the checks below can tell which source won.
        data->SetPosition({1, 2, 0});
        data->SetRotation(30);
        data->UseNativePosition = c.position;
        data->UseNativeRotation = c.rotation;
        data->UseNativeScale = c.scale;
        ASSERT_TRUE(EntityExtension::ShowEntity(game->entities(), c.logic, "Fish", 90, data));
        game->Run(1);
        auto* e = game->Logic<PlainEntity>(data->Id());
        ASSERT_NE(e, nullptr);
        const Transform& t = e->CachedObject()->transform();
        EXPECT_EQ(e->CachedObject()->name(), "[Entity " + std::to_string(data->Id()) + "]");
        if (c.position) EXPECT_NE(t.LocalPosition(), Vec3(1, 2, 0));
        else EXPECT_EQ(t.LocalPosition(), Vec3(1, 2, 0));
        if (c.rotation) EXPECT_FLOAT_EQ(t.localRotation, 0);
        else EXPECT_FLOAT_EQ(t.localRotation, 30);
        // With the flag off the template's 0.8 is not kept: the scale becomes 1, although this
        // record was never given a scale.
        if (c.scale) EXPECT_FLOAT_EQ(t.localScale.x, 0.8f);
        else EXPECT_EQ(t.localScale, Vec2(1, 1));
    }
}

TEST_F(SeaEntityTest, BadDataIsReportedAndShowsNothingOrNoPlacement) {
    LogCapture log;
    EXPECT_FALSE(EntityExtension::ShowFireCross(game->entities(), nullptr));
    EXPECT_EQ(log.CountExact(LogLevel::Warning, "Data is invalid."), 1);

    // The serial id is a proper one, but entity id 999 has no table row. The refused call must
    // also leave nothing loading under that serial id.
    auto unknown = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(game->entities()), 999);
    EXPECT_FALSE(EntityExtension::ShowFireCross(game->entities(), unknown));
    EXPECT_EQ(log.CountExact(LogLevel::Warning, "Can not load entity id '999' from data table."), 1);
    EXPECT_FALSE(game->entities().IsLoadingEntity(unknown->Id()));

    // User data that is no entity record: the entity shows where its template put it.
    game->entities().RegisterLogic<PlainEntity>("PlainBad");
    const int id = EntityExtension::GenerateSerialId(game->entities());
    // This goes straight to the entity manager with an int as user data, past EntityExtension. The
    // call is accepted even so; the bad data is reported as an error, and the logic ends up with
    // no entity data.
    ASSERT_TRUE(
        game->entities().ShowEntity(id, "PlainBad", "Game/Entities/LanternFish.json", "Fish", 90, fw::UserData(5)));
    game->Run(1);
    EXPECT_EQ(log.CountExact(LogLevel::Error, "Entity data is invalid."), 1);
    auto* e = game->Logic<PlainEntity>(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetEntityData(), nullptr);
    EXPECT_FLOAT_EQ(e->CachedObject()->transform().localScale.x, 0.8f);
}

TEST_F(SeaEntityTest, EveryFishAndShotTemplateBuildsWithItsParts) {
    struct Case {
        const char* name;
        bool hpBar;
    };
    const Case cases[] = {
        {"SmallFish01", false}, {"SmallFish02", false}, {"SmallFish03", false}, {"SmallFish04", false},
        {"MidFish01", true},    {"MidFish02", true},    {"MidFish03", true},    {"MidFish04", true},
        {"LanternFish", true},  {"DevilFish", true},    {"Turtle", true},       {"Shark", true},
        {"CannonBall", false},  {"Net", false},         {"FireCross", false},   {"ShockNet", false},
        {"Laser", false},       {"Radiation", false},   {"WaterDrop", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto obj = game->engine().templates().Instantiate(std::string("Game/Entities/") + c.name + ".json", &error);
        ASSERT_NE(obj, nullptr) << error;
        // Comparing with the flag checks both directions: a health bar that turns up on a small
        // fish or a shot fails just like one missing from a mid fish.
        EXPECT_EQ(obj->Find("Canvas/Image_SliderBG/Image_Fill") != nullptr, c.hpBar);
    }
    for (const char* dieAnimator : {"LanternFish_Die", "DevilFish_Die", "Turtle_Die", "Shark_Die"}) {
        std::string error;
        EXPECT_NE(AnimatorController::Load(std::string("Game/Animations/") + dieAnimator + ".json", &error), nullptr)
            << error;
    }
}

}  // namespace
}  // namespace tw::game::test
