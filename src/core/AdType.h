#pragma once
// Why a rewarded video was asked for; the asker is told the same value back.
#include <string>

namespace tw::game {

enum class AdType {
    AutoCombine = 1,
    LevelPass = 2,
    UnlockSlot = 3,
    ShopCannon = 4,
    DoubleEarning = 5,
    MoreFish = 6,
    Offline = 7,
    ReduceCD = 8,
    TreasureBonus = 9,
    NewCannonReward = 10,
    DiamondBonus = 11,
    DoubleBullet = 12,
};

// The enumerator's name ("DiamondBonus"); the number as text for a value outside the list.
std::string AdTypeName(AdType type);

}  // namespace tw::game
