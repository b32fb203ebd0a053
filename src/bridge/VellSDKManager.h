#pragma once
// The publisher SDK bridge: a component on the scene object "SDKManager". It asks the Java side
// for rewarded videos on behalf of an asker, composes analytics events, and takes the Java
// side's callbacks (engine messages by method name) on the main thread between frames.
//
//   auto* sdk = Global::SDKManager()->GetComponent<VellSDKManager>();
//   sdk->CannonBuy.TW_Lv = 7; sdk->CannonBuy.TW_Source = "coin1";
//   sdk->SendEvent(SDKStatisticsEventType::CannonBuy);
//   sdk->ShowRewardVideo(this, AdType::ShopCannon);   // later: this->AdEvent(played, ShopCannon)
#include <string>
#include <utility>
#include <vector>

#include "core/AdType.h"
#include "core/IAdSource.h"
#include "bridge/JavaInterop.h"
#include "bridge/SDKRecords.h"
#include "bridge/SDKStatisticsEventType.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace tw::game {

class VellSDKManager final : public Component, public SequenceHost {
public:
    static constexpr const char* ObjectName = "SDKManager";
    static constexpr const char* JavaClassName = "com.brassmoor.channel.game.plugin.GameActivity";
    static constexpr const char* RewardCallback = "OnRewardVideoCompleted";
    // The callback methods the Java side may call; any other name is refused.
    static const std::vector<std::string>& CallableMethods();

    ::tw::game::CannonUnlock CannonUnlock;
    ::tw::game::CannonBuy CannonBuy;
    ::tw::game::ChapterUnlock ChapterUnlock;
    ::tw::game::ToolItem ToolItem;
    ::tw::game::Upgrade Upgrade;
    ::tw::game::SlotUnlock SlotUnlock;
    ::tw::game::BatteryUnlock BatteryUnlock;
    ::tw::game::SaleCannon SaleCannon;
    ::tw::game::TreasureBox TreasureBox;
    RewardAdSource RAdSource;
    InterstAdSource IAdSouarce;
    ::tw::game::OfflineReward OfflineReward;
    PGuide Guide;

    VellSDKManager();
    ~VellSDKManager() override;
    const char* TypeName() const override { return "VellSDKManager"; }

    // Registers the callbacks; unless the process already did, initialises the Java side's ads.
    void Init();
    // Replaces any earlier request: only this asker hears of the outcome.
    void ShowRewardVideo(IAdSource* adSource, AdType adType);
    // The (key, payload) pair of that type, handed to the Java side; empty for a keyless type.
    std::pair<std::string, std::string> SendEvent(SDKStatisticsEventType type);
    // One short vibration when the player allows it ("VibrateOn").
    void Vibrate();
    void sendBrassmoorMassage(const std::string& methodName, const std::vector<JavaArg>& args);

    // Callbacks from the Java side (one text argument each, ignored where unused).
    void OnRewardVideoCompleted(const std::string& arg);
    void OnVideoFailed(const std::string& arg);
    void OnVideoReady(const std::string& arg);
    void PauseGame(const std::string& arg);
    void ResumeGame(const std::string& arg);
    void BackgroundBonus(const std::string& arg);
    void OnProductBought(const std::string& arg);
    void OnBoughtFailed(const std::string& arg);
    void OnRestoreProduct(const std::string& arg);

    IAdSource* AdSource() const { return mAdSource; }
    AdType PendingAdType() const { return mAdType; }
    // An asker going away must not be called later.
    static void ForgetAdSource(IAdSource* source);

    void OnDestroy() override;

private:
    static Task PauseCo();
    void RegisterCallbacks();

    IAdSource* mAdSource = nullptr;
    AdType mAdType = AdType::AutoCombine;
    JavaObject javaClass = 0;
};

// Fills the core's bridge seam: call once before the game runs.
void InstallSDKBridge();

}  // namespace tw::game
