#pragma once
// The main screen form (form id 1): cannon board, fire slots, level panel, boosts and tools.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInteger.h"
#include "core/DateTime.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/IGameForm.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "mainscreen/ResourceBarBase.h"

namespace tw {
class GameObject;
class Canvas;
class Button;  // purchase, shop and level panel
class Image;   // purchase, shop and level panel
class Text;    // purchase, shop and level panel
}  // namespace tw

namespace tw::game {

class CannonSlot;
class CannonUIItem;
class DRChapter;
class EffectAsset;

// What the early-unlock offer opens: a board slot or a fire slot. The offer's form (a layer
// above) names it EarlyUnlockForm::EarlyUnlockData.
struct EarlyUnlockData {
    int SlotIndex = 0;
    bool IsFireSlot = false;
};

class GameForm : public ResourceBarBase, public IGameForm {
public:
    static constexpr const char* kAssetName = "Game/UI/UIForms/GameForm.json";
    static constexpr const char* kCannonTemplate = "Game/UI/UIItems/CannonUIItem.json";
    static constexpr int kFireSlotCount = 5;
    static constexpr int kBoardSlotCount = 12;
    static constexpr int kFreeBoardSlots = 5;

    const char* TypeName() const override { return "GameForm"; }

    // --- what the sea and the other screens call ----------------------------------------------
    // The sea and the forms call the IGameForm operations through IGameForm::Open(); the
    // screen's own parts (tutorial: GetBuyButton, GetCompoundGuideObject, GetPutFireGuideObject,
    // CannonInFirstSlot; slots: DragCanvasObject) call this class.

    // Level panel (GameFormLevel.cpp). After every fish payment: the bar follows the score.
    void UpdateLevelPanel() override;
    // The level-pass form granted the pass with this reward paid out.
    void LevelPass(const BigInteger& reward) override;
    // Tool and upgrade buttons (GameFormTools.cpp): their positions, targets of the new-level
    // form's flight (the laser's, the electric net's, else the weakening button's).
    Vec3 GetUpgradeButtonPosition() const override;
    Vec3 GetToolButtonPosition(DRUpgrade::UpCategory category) const override;

    // --- board ---------------------------------------------------------------------------------
    std::vector<GameObject*> SlotList;
    std::vector<CannonSlot*> FireSlotList;
    std::map<int, GameObject*> Batteries;
    std::string CannonTemplate = kCannonTemplate;
    Vec3 OffsetNotFire{0, 48, 0};
    Vec3 OffsetInFire{0, 5, 0};
    std::vector<int> UnlockLevelList;
    bool InCompound = false;
    std::shared_ptr<EffectAsset> SparklingTemplate;
    GameObject* PSparkling = nullptr;
    GameObject* CompoundGuideObject = nullptr;
    GameObject* PutFireGuideObject = nullptr;

    int EmptySlotIndex() const override;
    void AddBatteryAtSlot(int index, int level) override;
    void SetupBatteries();
    void InitFireSlot();
    void ManualFire(Vec3 target) override;
    void ResetManulFire() override;
    void LaserFire(Vec3 target) override;
    bool CannonInFirstSlot() const;
    GameObject* GetCompoundGuideObject() const { return CompoundGuideObject; }
    GameObject* GetPutFireGuideObject() const { return PutFireGuideObject; }
    GameObject* GetBuyButton() const;
    GameObject* GetCoinTextTransform() const override;
    void OnDragEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnGameFormEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);
    // Opens the slots whose unlock entries the reached chapter code meets.
    void UnlockSlotsForChapter(int chapterCode);
    void ShowCompoundSpaklingEffect(Vec3 position);
    // The object cannons are re-parented to while dragged.
    GameObject* DragCanvasObject() const { return m_DragLayer ? m_DragLayer : CachedObject(); }
    // The maximum cannon level: the largest cannon row id.
    static int MaxCannonLevel();

    // --- framework hooks -----------------------------------------------------------------------
    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void WireUpgradeButton();  // GameFormUpgrade.cpp: the upgrade button opens the upgrade screen
    void WireSettingButton();  // GameFormSettings.cpp: the settings button opens the settings dialog
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;
    void OnResourceChanged(const fw::EventSender& sender, const fw::GameEventArgs& e) override;

    // Purchase and shop
    // The buy button sells GetDefaultCannonLevel() at CannonCost. OpenPurchase / ClosePurchase
    // belong in the open and close hooks, UpdateBuyBlock in OnResourceChanged, and
    // OnPurchaseFormEvent receives every GameFormEvent.
    tw::Button* BuyButton = nullptr;
    GameObject* BuyBlock = nullptr;  // shown while the cannon is unaffordable
    tw::Text* CostText = nullptr;
    tw::Image* CannonImage = nullptr;
    tw::Image* CannonBaseImage = nullptr;
    BigInteger CannonCost;
    GameObject* LowerCostEffect = nullptr;  // badge with a child text
    GameObject* SaleEffect = nullptr;       // badge with a child text
    tw::Button* SaleButton = nullptr;
    GameObject* SaleTipPanel = nullptr;  // carries the tween "Text_In"
    tw::Button* ShopButton = nullptr;
    int buyCnt = 0;

    void UpdateBuyButton();
    void UpdateSaleEffect();
    void UpdateBuyBlock();
    void OnBuyButtonClick();
    void OnShopButtonClick();
    void OnSaleButtonClick();
    void OnSaleEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);
    // CannonLowerCost (13) refreshes the buy button, HigherSalePrice (14) the sale badge.
    void OnPurchaseFormEvent(int eventType);
    void OpenPurchase();
    void ClosePurchase();
    void SubscribeSale();
    void WireShopButton();
    void WireSaleButton();
    // The buy button's price of a cannon under a LowerCost effect: the discount percentage is
    // truncated (0.075 -> 7 %).
    static BigInteger BuyPrice(const BigInteger& cost, float lowerCostEffect);

    // Level panel and boss challenge (GameFormLevel.cpp)
    // The bar fills with the score's share of Chapter's target; when it is full the level button
    // leads to the level pass (common rows) or starts the boss challenge (boss rows). A failed
    // challenge locks the button for "Boss_ChallengeCD" minutes from the stored failure time.
    const DRChapter* Chapter = nullptr;  // the row of the stored level and sublevel
    tw::Image* LevelSlider = nullptr;    // filled image, fill 0..1
    tw::Button* LevelupButton = nullptr;
    SequenceId LevelSliderCor = 0;
    GameObject* ImageLevel = nullptr;     // common-row badge, tween "Edge_LVup"
    GameObject* BossPanel = nullptr;      // "Boss_Rotate" among its children
    GameObject* TextBoss = nullptr;       // boss banner; its first child image gives the glow colour
    GameObject* ImageShinning = nullptr;  // glow: images and one particle system
    GameObject* BossSparkling = nullptr;  // tween "Boss_Sparkling", shown while a challenge runs
    tw::Image* BossIcon = nullptr;        // the level's fish
    GameObject* BossIndicator = nullptr;  // shown on boss rows
    GameObject* BossCDBlock = nullptr;    // cooldown overlay
    tw::Text* BossCDText = nullptr;
    bool bossAnimPlayed = false;
    bool BossFighting = false;  // a challenge runs or the cooldown counts
    bool LevelupPlaying = false;

    void InitLevelPanel();
    void InitBossPanel();
    void UpdateBossIcon();
    void PlayLevelupAnim();
    void ChangeShinningColor(Color color);
    void PlayBossSparkling();
    void StopBossSparkling();
    // Linear from the bar's current fill to value over duration seconds of game time, a step a frame.
    Task SetLevelSliderCo(float duration, float value);
    // The cooldown overlay counts down from duration - passed seconds ("{0}:{1:D2}").
    Task BossCDCo(float duration, float passed);
    void OnLevelButtonClick();
    // BossKilled (9), BossGone (10) and BossFormFailed (11); other types are not the panel's.
    void OnBossFormEvent(int eventType);
    // "Boss_ChallengeCD" in seconds; 0 (logged) when the parameter is missing or not a number.
    static int BossChallengeSeconds();
    // "{0}:{1:D2}" of whole minutes and seconds.
    static std::string CountdownText(int seconds);

    // Boosts, tools, auto-merge and the upgrade badge (GameFormBoosts.cpp, GameFormTools.cpp,
    // GameFormAutoMerge.cpp). Every timer is rebuilt at open from its stored start time.
    tw::Button* DiamondBonusButton = nullptr;
    int DiamondCd = 0;                    // seconds the bonus button stays away after use
    GameObject* DiamondExchange = nullptr;  // the diamond flight, made on first use
    tw::Button* FireDurationButton = nullptr;
    tw::Image* FireDurationSlider = nullptr;
    tw::Text* FireDurationText = nullptr;
    int FireDCd = 0;
    tw::Button* DoubleEarningButton = nullptr;
    tw::Image* DoubleEarningSlider = nullptr;
    tw::Text* DoubleEarningText = nullptr;
    int DoubleCd = 0;
    tw::Button* MoreFishButton = nullptr;
    tw::Image* MoreFishSlider = nullptr;
    tw::Text* MoreFishText = nullptr;
    int MoreFishCd = 0;

    tw::Button* ElecToolButton = nullptr;
    tw::Image* ElecToolImage = nullptr;
    GameObject* ElecCircle = nullptr;  // ready ring
    tw::Text* ElecCdText = nullptr;
    GameObject* EleCdBlock = nullptr;  // cooldown overlay
    int ElecCD = 0;
    bool ElecReady = false;
    tw::Button* LaserToolButton = nullptr;
    tw::Image* LaserToolImage = nullptr;
    GameObject* LaserCircle = nullptr;
    tw::Text* LaserCDText = nullptr;
    GameObject* LaserCDBlock = nullptr;
    int LaserCD = 0;
    bool LaserReady = false;
    tw::Button* WeakToolButton = nullptr;
    tw::Image* WeakToolImage = nullptr;
    GameObject* WeakCircle = nullptr;
    tw::Text* WeakCDText = nullptr;
    GameObject* WeakCDBlock = nullptr;
    int WeakCD = 0;
    bool WeakReady = false;

    tw::Button* AutoCompoundButton = nullptr;
    GameObject* ImageAuto = nullptr;  // tween "Activate"
    tw::Image* AutoComSlider = nullptr;
    tw::Text* AutoComTickText = nullptr;
    int AutoCd = 0;

    tw::Button* UpgradeButton = nullptr;
    GameObject* UpgradeTip = nullptr;   // badge: some upgrade is affordable
    GameObject* GetCoinAnim = nullptr;  // tween "Get_Coin"

    void InitDiamondBonus();
    void InitFireDuration();
    void InitDoubleEarning();
    void InitMoreFish();
    void InitElecNetUI();
    void InitLaserUI();
    void InitWeakUI();
    // Shows the tool's button when its upgrade level is above 0; false (button hidden) otherwise.
    bool UpdateElecNet();
    bool UpdateLaser();
    bool UpdateWeak();
    // The tutorial's electric-net step, asked for a moment after the net's button appears.
    void CheckToolGuide();
    Task CheckToolGuideCo();
    SequenceId m_ToolGuideCor = 0;
    // The cooldown field of the tool's row at the player's level; 0 (logged) without one.
    static int GetToolCDTime(DRUpgrade::UpCategory category);
    // Upgrade badge rules: a base upgrade, a skill or a tool the player can buy now.
    static bool BaseTip(const BigInteger& coin);
    static bool SkillTip(const BigInteger& coin, int diamond);
    static bool ToolTip(int diamond);
    void UpdateUpgradeTip();
    // The auto-merge pair merge: go2 joins go1, the result lands in the lower board index.
    Task CompoundCannonCo(GameObject* go1, GameObject* go2, float duration);
    // The two cannons the auto-merge would join next (second, first of the lowest level with two,
    // level max excluded), or nothing. Board index -> level, in board order.
    static std::optional<std::pair<int, int>> NextAutoMergePair(const std::map<int, int>& levels, int maxLevel);

private:
    enum class BoostKind { FireDuration, DoubleEarning, MoreFish };
    enum class ToolKind { Elec, Laser, Weak };
    struct BoostView {
        tw::Button* button;
        tw::Image* slider;
        tw::Text* text;
        int* duration;
        SequenceId* sequence;
    };
    struct ToolView {
        tw::Button* button;
        tw::Image* image;
        GameObject* circle;
        tw::Text* text;
        GameObject* block;
        int* cooldown;
        SequenceId* sequence;
        DRUpgrade::UpCategory category;
    };
    BoostView Boost(BoostKind kind);
    ToolView Tool(ToolKind kind);
    void BindBoostFields();
    void ResetBoostSequences();
    void OpenBoosts();
    void CloseBoosts();
    void WireAutoButton();
    // Boosts and tools take these GameFormEvent types; every other type is left alone.
    void OnBoostFormEvent(int eventType, const std::any& extra);
    void InitBoost(BoostKind kind, const char* durationParam, DateTime started);
    void StartBoost(BoostKind kind, float passed);
    Task BoostTimerCo(BoostKind kind, float duration, float passed);
    static void SetBoostFlag(BoostKind kind, bool on);
    Task DiamondBonusWaitCo(float passed);
    void StartDiamondBonus();
    void InitToolUI(ToolKind kind);
    bool UpdateTool(ToolKind kind);
    void StartToolCD(ToolKind kind, float passed);
    Task ToolCDCo(ToolKind kind, float cooldown, float passed);
    void OnToolClick(ToolKind kind);
    void OnToolReleased(ToolKind kind);
    void ReduceToolCD(ToolKind kind);
    void InitAutoMerge();
    void StartAutoMerge(float passed);
    Task AutoMergeCo(float passed);
    void OnAutoButtonClick();
    void WireBoostButtons();
    SequenceId m_FireDurationCor = 0;
    SequenceId m_DoubleEarningCor = 0;
    SequenceId m_MoreFishCor = 0;
    SequenceId m_DiamondCor = 0;
    SequenceId m_ElecCor = 0;
    SequenceId m_LaserCor = 0;
    SequenceId m_WeakCor = 0;
    SequenceId m_AutoCor = 0;
    static constexpr float kSaleTipSeconds = 2.5f;
    Task HideSaleTipCo(float seconds);
    SequenceId m_SaleTipCor = 0;
    std::shared_ptr<EffectAsset> m_DiamondExchangeTemplate;
    bool m_DiamondExchangeLoading = false;

private:
    void BindLevelFields();
    bool LevelBarFull() const;
    void StartBossCD(float duration, float passed);
    SequenceId m_BossCDCor = 0;
    // The tools' availability after a level pass: built with the boosts and tools.
    void CheckToolAvailability(DRUpgrade::UpCategory tool);


    void BindPurchaseFields();
    bool m_PurchaseBound = false;
    bool m_SaleSubscribed = false;
    // End of purchase and shop

    struct DragMerge {
        bool srcInFire;
        int srcIndex;
        bool targetInFire;
        int targetIndex;
        int level;
        InstanceId dragged;
        InstanceId target;
    };
    static constexpr float kDragMergeSeconds = 0.25f;
    // A drag merge: both cannons play their moves, the result follows kDragMergeSeconds later.
    Task DragCompoundCo(bool srcInFire, int srcIndex, bool targetInFire, int targetIndex, int level,
                        GameObject* dragged);
    void FinishDragCompound(const DragMerge& m);
    void QueueNewLevel(int level);
    int BoardIndexOf(const GameObject* slot) const;
    int FireIndexOf(const GameObject* slot) const;
    void OpenEarlyUnlock(bool fireSlot, int index);
    void DestroyBatteries();
    GameObject* m_DragLayer = nullptr;
    GameObject* m_BoardRoot = nullptr;
    bool m_Subscribed = false;
};

}  // namespace tw::game
