#pragma once
// The rows of the Sound, UIForm and Entity tables that the code asks for by id, each listed once
// with the asset name the row must carry. Constant::Sound, Constant::EntityConst and UIFormId are
// made from these lists, and the data check walks the same lists, so an id or a name is written
// in one place only.
#include <array>
#include <span>
#include <string_view>

namespace tw::game {

struct IdName {
    int Id;
    std::string_view Name;       // the constant in code
    std::string_view AssetName;  // what the table row names
};

// X(name, id, asset name). CannonUnlcok keeps the spelling the game has always used in code; its
// clip is "CannonUnlock".
#define TW_SOUND_IDS(X)                \
    X(GotDiamond, 1, "GotDiamond")     \
    X(GotCoin, 2, "GotCoin")           \
    X(MFDead, 3, "MFDead")             \
    X(BFDead, 4, "BFDead")             \
    X(ButtonTap, 5, "ButtonTap")       \
    X(FormOpen, 6, "FormOpen")         \
    X(CannonUnlcok, 7, "CannonUnlock") \
    X(Upgrade, 8, "Upgrade")           \
    X(NewSkillTool, 9, "NewSkillTool") \
    X(NewChapter, 10, "NewChapter")    \
    X(TaskCoin, 11, "TaskCoin")        \
    X(BossIn, 12, "BossIn")            \
    X(BossFailed, 13, "BossFailed")    \
    X(FormClose, 14, "FormClose")      \
    X(PassGame, 15, "PassGame")

// X(name, id): the form template has the form's name.
#define TW_FORM_IDS(X)       \
    X(GameForm, 1)           \
    X(SaleConfirmForm, 2)    \
    X(TipMessageForm, 3)     \
    X(OfflineEarning, 4)     \
    X(UpgradeForm, 5)        \
    X(UpgradeConfirmForm, 6) \
    X(AutoCombineForm, 7)    \
    X(EarlyUnlockForm, 8)    \
    X(LevelPassForm, 9)      \
    X(ShopForm, 10)          \
    X(DoubleEarningForm, 11) \
    X(MoreFishForm, 12)      \
    X(ReduceCDForm, 13)      \
    X(BossForm, 14)          \
    X(SettingForm, 15)       \
    X(CannonUnlockForm, 16)  \
    X(TreasureForm, 17)      \
    X(GuideMaskForm, 18)     \
    X(NewChapterForm, 19)    \
    X(DiamondExchange, 20)   \
    X(DoubleBullet, 21)      \
    X(RatingForm, 22)

// X(name, id): the entity template has the entity type's name.
#define TW_ENTITY_IDS(X)  \
    X(Background, 1)      \
    X(SmallFish01, 2)     \
    X(SmallFish02, 3)     \
    X(SmallFish03, 4)     \
    X(SmallFish04, 5)     \
    X(MidFish01, 6)       \
    X(MidFish02, 7)       \
    X(MidFish03, 8)       \
    X(MidFish04, 9)       \
    X(CannonBall, 10)     \
    X(Net, 11)            \
    X(DeadTip, 12)        \
    X(ShockNet, 13)       \
    X(Laser, 14)          \
    X(Treasure, 15)       \
    X(Radiation, 16)      \
    X(LanternFish, 17)    \
    X(DevilFish, 18)      \
    X(Turtle, 19)         \
    X(Shark, 20)          \
    X(WaterDrop, 21)      \
    X(BloodReduceTip, 22) \
    X(FireCross, 23)      \
    X(GroupCombo, 24)     \
    X(DeadDiamondTip, 25) \
    X(Background1, 26)    \
    X(Background2, 27)    \
    X(Background3, 28)    \
    X(Background4, 29)    \
    X(DeadTipBoss, 30)    \
    X(DeadTipCombo, 31)   \
    X(DeadTipMidFish, 32)

#define TW_ID_ROW(name, id, asset) IdName{id, #name, asset},
#define TW_ID_ROW_SAME(name, id) IdName{id, #name, #name},
inline constexpr auto SoundIds = std::to_array<IdName>({TW_SOUND_IDS(TW_ID_ROW)});
inline constexpr auto FormIds = std::to_array<IdName>({TW_FORM_IDS(TW_ID_ROW_SAME)});
inline constexpr auto EntityIds = std::to_array<IdName>({TW_ENTITY_IDS(TW_ID_ROW_SAME)});
#undef TW_ID_ROW
#undef TW_ID_ROW_SAME

// Every id above 0 and none twice, every name once: a row can answer only one of them.
consteval bool IdsAreDistinct(std::span<const IdName> ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].Id <= 0 || ids[i].AssetName.empty()) return false;
        for (std::size_t k = 0; k < i; ++k)
            if (ids[k].Id == ids[i].Id || ids[k].Name == ids[i].Name) return false;
    }
    return true;
}
static_assert(IdsAreDistinct(SoundIds));
static_assert(IdsAreDistinct(FormIds));
static_assert(IdsAreDistinct(EntityIds));

}  // namespace tw::game
