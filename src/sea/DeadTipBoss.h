#pragma once
// The boss reward: counts the coins up over 2.5 seconds, fades, and on hide tells the boss
// (BossTipEvent) to show its diamonds.
#include "core/BigInteger.h"
#include "sea/Entity.h"

namespace tw {
class Text;
}

namespace tw::game {

class DeadTipBoss : public Entity {
public:
    static constexpr float CountSeconds = 2.5f;

    const char* TypeName() const override { return "DeadTipBoss"; }
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;

    // The amount shown t seconds into the count: reward × trunc(min(1, t / 2.5) × 100) ÷ 100.
    static BigInteger CountedAmount(const BigInteger& reward, float t);

private:
    Task CountCo();

    Text* RewardText = nullptr;
    BigInteger CoinReward;
    SequenceId m_Count = 0;
};

}  // namespace tw::game
