// The road of one kill on the real game: the sea director spawns its seeded sea, balls shown by
// hand kill fish, and the stored coins and score grow by exactly the kills' coin values.
#include "SeaGame.h"

#include "sea/CannonBall.h"

namespace tw::game::test {
namespace {

TEST(SeaPayment, HandShownBallsKillFishAndTheirScorePaysCoinsAndScore) {
    SeaGame game(true);
    ASSERT_TRUE(game.Boot());
    GameBackground* director = game.Director();
    ASSERT_NE(director, nullptr);
    // Let the sea fill.
    game.Run(150);
    ASSERT_FALSE(director->GetFishList().empty());

    BigInteger paid = 0;
    int kills = 0;
    fw::EventToken token = GameEntry::Event->Subscribe(
        FishEvent::EventId(), [&](const fw::EventSender& sender, const fw::GameEventArgs& e) {
            if (static_cast<const FishEvent&>(e).EventType != FishEventType::FishKilled) return;
            Fish* fish = sender.As<Fish>();
            ASSERT_NE(fish, nullptr);
            paid += fish->GetScore();
            ++kills;
        });
    const BigInteger coins = game.Save().GetCoinCount();
    const BigInteger score = game.Save().GetScore();

    for (int round = 0; round < 30; ++round) {
        for (Fish* fish : director->GetFishList()) {
            if (fish->DontFire()) continue;
            Vec3 at = fish->Position();
            if (at.x < -5 || at.x > 5 || at.y < -2 || at.y > 9) continue;
            auto data = std::make_shared<CannonBallData>(EntityExtension::GenerateSerialId(game.entities()),
                                                         Constant::EntityConst::CannonBall);
            data->Path = {{0, -8, 0}, {at.x, at.y, 0}};
            data->Level = 5;
            EntityExtension::ShowCannonBall(game.entities(), data);
        }
        game.Run(10);
    }
    // Everything hit has finished dying and been paid.
    game.Run(90);
    GameEntry::Event->Unsubscribe(FishEvent::EventId(), token);

    EXPECT_GE(kills, 3);
    EXPECT_GT(paid, BigInteger(0));
    EXPECT_EQ(game.Save().GetCoinCount() - coins, paid);
    EXPECT_EQ(game.Save().GetScore() - score, paid);
}

}  // namespace
}  // namespace tw::game::test
