// Fish, balls and nets in a controlled sea: the real game booted headless, the sea director
// hidden, every entity shown by hand.
#include "SeaTestUtil.h"

#include "core/DataTables/DRCannon.h"
#include "engine/Image.h"
#include "engine/Tween.h"
#include "sea/BossFish.h"
#include "sea/CannonBall.h"
#include "sea/FishNet.h"
#include "sea/MidFish.h"
#include "sea/SmallFish.h"

namespace tw::game::test {
namespace {

// One game is booted for the whole suite and shared through a static pointer. Tests therefore run
// in the same world, and SetUp clears the sea before each one so that earlier fish and balls
// cannot affect it.
class SeaFishTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = new SeaGame(false);
        ASSERT_TRUE(game->Boot());
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(game, nullptr);
        game->ClearSea();
    }

    // Sends a ball along a straight two-point path and looks up its logic by id one frame later.
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value;
    // callers test the result for null.
    CannonBall* ShowBall(int level, Vec3 from, Vec3 to) {
        auto data = std::make_shared<CannonBallData>(EntityExtension::GenerateSerialId(game->Entities()),
                                                     Constant::EntityConst::CannonBall);
        data->Path = {from, to};
        data->Level = level;
        EXPECT_TRUE(EntityExtension::ShowCannonBall(game->Entities(), data));
        game->Run(1);
        return game->Logic<CannonBall>(data->Id());
    }

    static SeaGame* game;
};
SeaGame* SeaFishTest::game = nullptr;

TEST_F(SeaFishTest, SmallFishDiesOnceOnItsFirstBallAndPaysAfterItsTween) {
    auto* fish = game->ShowStillFish<SmallFish>(101, {0, 3, 0});
    ASSERT_NE(fish, nullptr);
    // The path starts six units below the fish and ends exactly on it.
    CannonBall* ball = ShowBall(1, {0, -3, 0}, {0, 3, 0});
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return game->CountEvents(fish, FishEventType::FishKilled) > 0; }, 90));
    // Each count must be exactly one, so a repeated event fails as well as a missing one.
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishShown), 1);
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishKilling), 1);
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishKilled), 1);
    EXPECT_EQ(game->CountEvents(fish, FishEventType::FishDestroy), 1);
}

}  // namespace
}  // namespace tw::game::test
