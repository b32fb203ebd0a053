/*
 * Carries the game's requests to the Java side by method name and receives the answers as messages
 * on the engine's bus. For a rewarded video it remembers the asker, sends the callback names and
 * then the show call; the outcome comes back later and is passed to that asker. One bridge at a
 * time holds the bus name, and Init must have run before an answer can be heard. For analytics a
 * caller fills one of the record members and then calls SendEvent. The hooks installed at the end
 * give the core these services through plain functions.
 */
#include "bridge/VellSDKManager.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "bridge/RewardedVideoForm.h"
#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "core/SDKBridgeSeam.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/Message.h"
#include "framework/BaseService.h"
#include "framework/EventPool.h"
#include "framework/UIManager.h"
#include "core/UIForms.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {

constexpr std::int64_t kBannerInterval = 30000;  // "timeBanner": milliseconds between banner refreshes
constexpr float kVibrateStrength = 0.6f;
constexpr std::uint32_t kVibrateMilliseconds = 120;

// Live bridges: an asker that goes away is forgotten by each.
std::set<VellSDKManager*>& LiveBridges() {
    // Made on first use, so it exists by the time the first bridge adds itself.
    static std::set<VellSDKManager*> live;
    return live;
}
// The bridge whose callbacks are registered on the bus under ObjectName.
VellSDKManager* s_Registered = nullptr;

}  // namespace

// These names repeat the table in RegisterCallbacks; a callback added to one belongs in the other
// too.
const std::vector<std::string>& VellSDKManager::CallableMethods() {
    static const std::vector<std::string> methods = {
        "OnRewardVideoCompleted", "OnVideoFailed",   "OnVideoReady",   "PauseGame",        "ResumeGame",
        "BackgroundBonus",        "OnProductBought", "OnBoughtFailed", "OnRestoreProduct",
    };
    return methods;
}

VellSDKManager::VellSDKManager() { LiveBridges().insert(this); }

// Does the same as OnDestroy for a bridge that is deleted without it. If OnDestroy ran before,
// both steps find nothing left to do.
VellSDKManager::~VellSDKManager() {
    LiveBridges().erase(this);
    if (s_Registered == this) {
        if (Engine* e = Engine::Current()) e->messages().Unregister(ObjectName);
        s_Registered = nullptr;
    }
}

void VellSDKManager::OnDestroy() {
    LiveBridges().erase(this);
    // Only the current holder may release the name. An older bridge going away would otherwise cut
    // off the callbacks of the newer one that took it over.
    if (s_Registered == this) {
        if (Engine* e = Engine::Current()) e->messages().Unregister(ObjectName);
        s_Registered = nullptr;
    }
}

// Called from the ad source's destructor. An outcome that arrives afterwards finds no asker and
// gives no reward.
void VellSDKManager::ForgetAdSource(IAdSource* source) {
    for (VellSDKManager* b : LiveBridges())
        if (b->mAdSource == source) b->mAdSource = nullptr;
}

void VellSDKManager::RegisterCallbacks() {
    Engine* engine = Engine::Current();
    // With no engine there is no bus; nothing is registered and the holder of the name stays as it
    // was.
    if (!engine) return;
    MessageBus& bus = engine->messages();
    // A later bridge takes the name over from one that is being destroyed.
    bus.Unregister(ObjectName);
    using Callback = void (VellSDKManager::*)(const std::string&);
    // Message names are tied to members here, and each takes the message's single text argument
    // even if it ignores it.
    const std::pair<const char*, Callback> table[] = {
        {"OnRewardVideoCompleted", &VellSDKManager::OnRewardVideoCompleted},
        {"OnVideoFailed", &VellSDKManager::OnVideoFailed},
        {"OnVideoReady", &VellSDKManager::OnVideoReady},
        {"PauseGame", &VellSDKManager::PauseGame},
        {"ResumeGame", &VellSDKManager::ResumeGame},
        {"BackgroundBonus", &VellSDKManager::BackgroundBonus},
        {"OnProductBought", &VellSDKManager::OnProductBought},
        {"OnBoughtFailed", &VellSDKManager::OnBoughtFailed},
        {"OnRestoreProduct", &VellSDKManager::OnRestoreProduct},
    };
    for (const auto& [name, fn] : table) {
        const InstanceId id = GetInstanceId();
        // fn is copied by init-capture: clang 14 cannot capture a structured binding itself.
        bus.Register(ObjectName, name, [id, fn = fn](const std::string& arg) {
            // By id: a bridge destroyed since registering resolves to nothing.
            if (auto* self = dynamic_cast<VellSDKManager*>(GameObject::ComponentFromId(id))) (self->*fn)(arg);
        });
    }
    s_Registered = this;
}

// Runs on every attach, also for a bridge that already exists. Registering again is harmless
// because the old entries under the name are removed first.
void VellSDKManager::Init() {
    // The records are members: a new bridge starts with fresh ones and no pending asker.
    RegisterCallbacks();
    // The callbacks above are registered in either case; the flag holds back just the banner and
    // ad start-up calls.
    if (Global::SDKOfflineNotified) return;
    sendBrassmoorMassage("timeBanner", {JavaArg(kBannerInterval)});
    sendBrassmoorMassage("initAds", {});
}

// Sends one call to the Java activity, or drops it with a log line when the interop, the class or
// the instance is missing. Nothing is queued or thrown, so callers are not told.
void VellSDKManager::sendBrassmoorMassage(const std::string& methodName, const std::vector<JavaArg>& args) {
    IJavaInterop* java = CurrentJavaInterop();
    if (!java) {
        Log::Debug("No Java side: " + DescribeJavaCall(methodName, args) + " is dropped.");
        return;
    }
    // The handle is kept after the first success. A failed lookup leaves 0, so the next call looks
    // again.
    if (javaClass == 0) javaClass = java->FindClass(JavaClassName);
    if (javaClass == 0) {
        Log::Warning(Format("The Java class '{0}' is missing; {1} is dropped.", JavaClassName,
                            DescribeJavaCall(methodName, args)));
        return;
    }
    // The instance is asked for on each call and not kept, unlike the class.
    JavaObject activity = java->CallStaticObject(javaClass, "getInstance", {});
    if (activity == 0) {
        Log::Warning("The Java activity has no instance; " + DescribeJavaCall(methodName, args) + " is dropped.");
        return;
    }
    java->Call(activity, methodName, args);
}

// There is room for one asker: a second request replaces the first, and the outcome goes to the
// newer one.
void VellSDKManager::ShowRewardVideo(IAdSource* adSource, AdType adType) {
    mAdSource = adSource;
    mAdType = adType;
    // Must come before the show call, which has no arguments and relies on the names sent here.
    sendBrassmoorMassage("rewardOstrelGame", {JavaArg(std::string(ObjectName)), JavaArg(std::string(RewardCallback)),
                                              JavaArg(std::string("0"))});
    sendBrassmoorMassage("showRewardedVideoAd", {});
}

// Sends the record belonging to the type and returns the key and payload, or two empty strings if
// the type is not sent. The pair is returned even when the call to Java was dropped. Records keep
// their values between sends, so the caller sets the fields first.
std::pair<std::string, std::string> VellSDKManager::SendEvent(SDKStatisticsEventType type) {
    const char* key = StatisticsEventKey(type);
    if (!key) return {};
    std::string payload;
    switch (type) {
        // Inside the class, names such as OfflineReward and CannonUnlock mean the record members,
        // not the record types. A CannonUnlock with level 3 and chapter "2" goes out as
        // TW_cannon_unlock with {"TW_Lv":3,"TW_Chap":"2"}.
        case SDKStatisticsEventType::RewardAd: payload = ToJson(RAdSource); break;
        case SDKStatisticsEventType::InterstAd: payload = ToJson(IAdSouarce); break;
        case SDKStatisticsEventType::OfflineReward: payload = ToJson(OfflineReward); break;
        case SDKStatisticsEventType::Guide: payload = ToJson(Guide); break;
        case SDKStatisticsEventType::CannonUnlock: payload = ToJson(CannonUnlock); break;
        case SDKStatisticsEventType::CannonBuy: payload = ToJson(CannonBuy); break;
        case SDKStatisticsEventType::ChapterUnlock: payload = ToJson(ChapterUnlock); break;
        case SDKStatisticsEventType::ToolItem: payload = ToJson(ToolItem); break;
        case SDKStatisticsEventType::Upgrade: payload = ToJson(Upgrade); break;
        case SDKStatisticsEventType::SlotUnlock: payload = ToJson(SlotUnlock); break;
        case SDKStatisticsEventType::BatteryUnlock: payload = ToJson(BatteryUnlock); break;
        case SDKStatisticsEventType::SaleCannon: payload = ToJson(SaleCannon); break;
        case SDKStatisticsEventType::TreasureBox: payload = ToJson(TreasureBox); break;
        // A type given a key but no case here is still not sent.
        default: return {};
    }
    // The publisher names no Java method for analytics; ours hands the pair to "logEvent".
    sendBrassmoorMassage("logEvent", {JavaArg(std::string(key)), JavaArg(payload)});
    return {key, payload};
}

void VellSDKManager::Vibrate() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    // Without the player's saved settings vibration counts as off.
    if (!data || !data->GetVibrateOn()) return;
    Haptics::Rumble(kVibrateStrength, kVibrateMilliseconds);
}

void VellSDKManager::OnRewardVideoCompleted(const std::string&) {
    // Noted even if the asker is gone, since the video was watched all the same.
    Global::IntAdShowTime = DateTime::Now();
    if (!mAdSource) return;
    // The asker may be destroyed by its own reward, so the lines after this one use the ad type
    // and not the source.
    mAdSource->AdEvent(true, mAdType);
    RAdSource.TW_AdFrom = AdTypeName(mAdType);
    SendEvent(SDKStatisticsEventType::RewardAd);
}

void VellSDKManager::OnVideoFailed(const std::string& arg) {
    // A video the player shut before its end was there: say why no reward came, not that none exists.
    const char* term = arg == kClosedEarly ? "Tips_VideoClosedEarly" : "Tips_UnAdvertisement";
    if (fw::UIManager* ui = GameEntry::UI) UIForms::Open(*ui, UIFormId::TipMessageForm, std::string(term));
    // The asker learns of the failure after the tip was requested, and no analytics event is sent.
    if (mAdSource) mAdSource->AdEvent(false, mAdType);
}

void VellSDKManager::OnVideoReady(const std::string&) {}

// Waits for the end of the frame, so the current frame finishes before the pause takes hold, and
// then commits.
Task VellSDKManager::PauseCo() {
    co_await EndOfFrame();
    if (GameEntry::Base) GameEntry::Base->Pause();
    // Whatever the player did up to here survives the app being killed in the background.
    if (Engine* e = Engine::Current()) e->CommitNow();
}

// Run as a sequence so that ResumeGame can still cancel it.
void VellSDKManager::PauseGame(const std::string&) { StartSequence(PauseCo()); }

// Resume is called whether or not the pause had taken hold. A pause cancelled here also skips its
// CommitNow.
void VellSDKManager::ResumeGame(const std::string&) {
    // A pause still waiting for its frame's end must not land after the resume.
    StopAllSequences();
    if (GameEntry::Base) GameEntry::Base->Resume();
}

// Pays for time away only if the whole text is a positive int. "600" passes 600 on, while "12s"
// and an empty text are refused with a warning.
void VellSDKManager::BackgroundBonus(const std::string& arg) {
    int seconds = 0;
    const char* end = arg.data() + arg.size();
    auto [ptr, ec] = std::from_chars(arg.data(), end, seconds);
    // On overflow from_chars still moves past all the digits, so "3000000000" ends up here, while
    // the same digits followed by a letter fall through to the next message.
    if (ec == std::errc::result_out_of_range && ptr == end) {
        Log::Warning("BackgroundBonus: " + QuoteInput(arg) + " seconds is out of range.");
        return;
    }
    if (ec != std::errc() || ptr != end) {
        Log::Warning("BackgroundBonus: " + QuoteInput(arg) + " is not a whole number of seconds.");
        return;
    }
    if (seconds < 0) Log::Warning("BackgroundBonus: " + QuoteInput(arg) + " seconds is negative; nothing is paid.");
    // Zero is normal, for example after a quick minimise and restore, and passes without a
    // warning.
    if (seconds <= 0) return;
    Global::CheckOfflineReward(seconds);
}

// Success and failure travel as the same event type, so listeners must look at the Success flag.
// Without an event pool the message is dropped.
void VellSDKManager::OnProductBought(const std::string& arg) {
    if (fw::EventPool* events = GameEntry::Event) {
        auto e = events->Acquire<ProductBoughtArgs>();
        e->Success = true;
        e->EventData = arg;
        // The event is handed over to the pool here and must not be touched afterwards.
        events->Fire(this, std::move(e));
    }
}

void VellSDKManager::OnBoughtFailed(const std::string& arg) {
    if (fw::EventPool* events = GameEntry::Event) {
        auto e = events->Acquire<ProductBoughtArgs>();
        e->Success = false;
        // For a failure the text is passed on unchanged, just as for a purchase.
        e->EventData = arg;
        events->Fire(this, std::move(e));
    }
}

void VellSDKManager::OnRestoreProduct(const std::string&) {}

namespace {

// Null after logging an error, in which case the hooks below send nothing.
VellSDKManager* BridgeOn(GameObject& obj) {
    auto* sdk = obj.GetComponent<VellSDKManager>();
    if (!sdk) Log::Error("The SDKManager object carries no bridge component.");
    return sdk;
}

}  // namespace

// Has to run before the core uses the hooks. The functions capture nothing; each finds the bridge
// on the object it is given.
void InstallSDKBridge() {
    SDKBridgeHooks& hooks = SDKBridgeSeam::Hooks();
    hooks.AttachBridge = [](GameObject& obj) {
        // An existing bridge is reused, so attaching twice does not leave two of them on one
        // object.
        auto* sdk = obj.GetComponent<VellSDKManager>();
        if (!sdk) sdk = obj.AddComponent<VellSDKManager>();
        sdk->Init();
    };
    // The fields are filled right before sending, which overwrites what the last send left in the
    // record.
    hooks.SendCannonUnlock = [](GameObject& obj, int level, const std::string& chapter) {
        if (auto* sdk = BridgeOn(obj)) {
            sdk->CannonUnlock.TW_Lv = level;
            sdk->CannonUnlock.TW_Chap = chapter;
            sdk->SendEvent(SDKStatisticsEventType::CannonUnlock);
        }
    };
    hooks.SendOfflineReward = [](GameObject& obj, int seconds, int playerLevel) {
        if (auto* sdk = BridgeOn(obj)) {
            sdk->OfflineReward.TW_time = seconds;
            sdk->OfflineReward.TW_level = playerLevel;
            sdk->SendEvent(SDKStatisticsEventType::OfflineReward);
        }
    };
    // Step 4 goes out under TW_Guide as {"TW_Step":4}.
    hooks.SendGuide = [](GameObject& obj, int step) {
        if (auto* sdk = BridgeOn(obj)) {
            sdk->Guide.TW_Step = step;
            sdk->SendEvent(SDKStatisticsEventType::Guide);
        }
    };
}

}  // namespace tw::game
