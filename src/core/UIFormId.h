#pragma once
// Every form of the game; the DRUIForm row with the same id says which template opens.
namespace tw::game {

enum class UIFormId : int {
    Undefined = 0,
    GameForm = 1,
    SaleConfirmForm = 2,
    TipMessageForm = 3,
    OfflineEarning = 4,
    UpgradeForm = 5,
    UpgradeConfirmForm = 6,
    AutoCombineForm = 7,
    EarlyUnlockForm = 8,
    LevelPassForm = 9,
    ShopForm = 10,
    DoubleEarningForm = 11,
    MoreFishForm = 12,
    ReduceCDForm = 13,
    BossForm = 14,
    SettingForm = 15,
    CannonUnlockForm = 16,
    TreasureForm = 17,
    GuideMaskForm = 18,
    NewChapterForm = 19,
    DiamondExchange = 20,
    DoubleBullet = 21,
    RatingForm = 22,
};

}  // namespace tw::game
