#pragma once
// Analytics event types and the key each is sent under.
namespace tw::game {

enum class SDKStatisticsEventType {
    RewardAd = 0,
    InterstAd = 1,
    OfflineReward = 2,
    IAPTry = 3,
    IAPSuccess = 4,
    EarningAD = 5,
    EnterGame = 6,
    Guide = 7,
    CannonUnlock = 8,
    CannonBuy = 9,
    ChapterUnlock = 10,
    ToolItem = 11,
    Upgrade = 12,
    SlotUnlock = 13,
    BatteryUnlock = 14,
    AutoCombine = 15,
    SaleCannon = 16,
    TreasureBox = 17,
};

// The event key ("TW_upgrade"), or nullptr for a type that is never sent.
const char* StatisticsEventKey(SDKStatisticsEventType type);

}  // namespace tw::game
