/*
 * Turns analytics records and event types into the text that is sent. Each record becomes compact
 * JSON through a small ToJson overload, and a separate table gives the key it travels under;
 * VellSDKManager::SendEvent joins the two. The names of ad types are made here as well, for the
 * record of a watched ad. The destructor of the ad source also lives here, as it has to reach the
 * bridges.
 */
#include <nlohmann/json.hpp>

#include "core/AdType.h"
#include "core/IAdSource.h"
#include "bridge/SDKRecords.h"
#include "bridge/SDKStatisticsEventType.h"
#include "bridge/VellSDKManager.h"

namespace tw::game {

namespace {

using Json = nlohmann::ordered_json;

// Unset becomes null, which stays distinct from a text that is set but empty.
Json Text(const SDKText& t) { return t ? Json(*t) : Json(nullptr); }
std::string Dump(const Json& j) { return j.dump(); }

}  // namespace

// A video's outcome arrives later than its request, so a source that dies in between must be
// dropped by the bridges or they would call a dead object.
IAdSource::~IAdSource() { VellSDKManager::ForgetAdSource(this); }

// The names end up in the TW_AdFrom field, so renaming one changes the recorded data.
std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::AutoCombine: return "AutoCombine";
        case AdType::LevelPass: return "LevelPass";
        case AdType::UnlockSlot: return "UnlockSlot";
        case AdType::ShopCannon: return "ShopCannon";
        case AdType::DoubleEarning: return "DoubleEarning";
        case AdType::MoreFish: return "MoreFish";
        case AdType::Offline: return "Offline";
        case AdType::ReduceCD: return "ReduceCD";
        case AdType::TreasureBonus: return "TreasureBonus";
        case AdType::NewCannonReward: return "NewCannonReward";
        case AdType::DiamondBonus: return "DiamondBonus";
        case AdType::DoubleBullet: return "DoubleBullet";
    }
    // Reached for a value that matches no case; its number is returned as text, so the record
    // still tells which it was.
    return std::to_string(static_cast<int>(type));
}

// The switch has no default, so compilers that warn about unhandled enumerators can point out a
// new type without a key.
const char* StatisticsEventKey(SDKStatisticsEventType type) {
    switch (type) {
        case SDKStatisticsEventType::RewardAd: return "TW_active_rewardvideo";
        case SDKStatisticsEventType::InterstAd: return "TW_active_interstitial";
        case SDKStatisticsEventType::OfflineReward: return "TW_offline_reward";
        case SDKStatisticsEventType::Guide: return "TW_Guide";
        case SDKStatisticsEventType::CannonUnlock: return "TW_cannon_unlock";
        case SDKStatisticsEventType::CannonBuy: return "TW_cannon_buy";
        case SDKStatisticsEventType::ChapterUnlock: return "TW_chapter_unlock";
        case SDKStatisticsEventType::ToolItem: return "TW_item";
        case SDKStatisticsEventType::Upgrade: return "TW_upgrade";
        case SDKStatisticsEventType::SlotUnlock: return "TW_slot_unlock";
        case SDKStatisticsEventType::BatteryUnlock: return "TW_battery_unlock";
        case SDKStatisticsEventType::SaleCannon: return "TW_sales";
        case SDKStatisticsEventType::TreasureBox: return "TW_treasure";
        // These types have no key, and SendEvent sends nothing for them.
        case SDKStatisticsEventType::IAPTry:
        case SDKStatisticsEventType::IAPSuccess:
        case SDKStatisticsEventType::EarningAD:
        case SDKStatisticsEventType::EnterGame:
        case SDKStatisticsEventType::AutoCombine: return nullptr;
    }
    return nullptr;
}

// The JSON library reads a list of pairs that each begin with a string as an object, so every
// inner pair is one field. A set text gives {"TW_AdFrom":"Offline"}, an unset one
// {"TW_AdFrom":null}.
std::string ToJson(const RewardAdSource& r) { return Dump(Json{{"TW_AdFrom", Text(r.TW_AdFrom)}}); }
std::string ToJson(const InterstAdSource& r) { return Dump(Json{{"TW_from", Text(r.TW_from)}}); }
// The order of the pairs is the order in the output: level 3 in chapter "2" gives
// {"TW_Lv":3,"TW_Chap":"2"}.
std::string ToJson(const CannonUnlock& r) { return Dump(Json{{"TW_Lv", r.TW_Lv}, {"TW_Chap", Text(r.TW_Chap)}}); }
std::string ToJson(const CannonBuy& r) { return Dump(Json{{"TW_Lv", r.TW_Lv}, {"TW_Source", Text(r.TW_Source)}}); }
std::string ToJson(const ChapterUnlock& r) { return Dump(Json{{"TW_Chap", Text(r.TW_Chap)}}); }
std::string ToJson(const ToolItem& r) { return Dump(Json{{"TW_Id", r.TW_Id}, {"TW_Chap", Text(r.TW_Chap)}}); }
std::string ToJson(const Upgrade& r) { return Dump(Json{{"TW_Category", r.TW_Category}, {"TW_Level", r.TW_Level}}); }
std::string ToJson(const SlotUnlock& r) { return Dump(Json{{"TW_Id", r.TW_Id}, {"TW_Chap", Text(r.TW_Chap)}}); }
std::string ToJson(const BatteryUnlock& r) { return Dump(Json{{"TW_Id", r.TW_Id}, {"TW_Chap", Text(r.TW_Chap)}}); }
std::string ToJson(const SaleCannon& r) { return Dump(Json{{"TW_Chap", Text(r.TW_Chap)}}); }
std::string ToJson(const TreasureBox& r) { return Dump(Json{{"TW_Chap", Text(r.TW_Chap)}}); }
// Both fields are plain numbers, so a record never filled in gives {"TW_time":0,"TW_level":0}, not
// nulls.
std::string ToJson(const OfflineReward& r) { return Dump(Json{{"TW_time", r.TW_time}, {"TW_level", r.TW_level}}); }
std::string ToJson(const PGuide& r) { return Dump(Json{{"TW_Step", r.TW_Step}}); }

}  // namespace tw::game
