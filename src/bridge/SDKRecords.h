#pragma once
// The analytics records. Each is a plain record whose payload is its fields, in this order, as
// one compact JSON object; a text field left unset is null.
#include <cstdint>
#include <optional>
#include <string>

namespace tw::game {

using SDKText = std::optional<std::string>;

struct RewardAdSource {
    SDKText TW_AdFrom;
};
struct InterstAdSource {
    SDKText TW_from;
};
struct CannonUnlock {
    std::int32_t TW_Lv = 0;
    SDKText TW_Chap;
};
struct CannonBuy {
    std::int32_t TW_Lv = 0;
    SDKText TW_Source;
};
struct ChapterUnlock {
    SDKText TW_Chap;
};
struct ToolItem {
    std::int32_t TW_Id = 0;
    SDKText TW_Chap;
};
struct Upgrade {
    std::int32_t TW_Category = 0;
    std::int32_t TW_Level = 0;
};
struct SlotUnlock {
    std::int32_t TW_Id = 0;
    SDKText TW_Chap;
};
struct BatteryUnlock {
    std::int32_t TW_Id = 0;
    SDKText TW_Chap;
};
struct SaleCannon {
    SDKText TW_Chap;
};
struct TreasureBox {
    SDKText TW_Chap;
};
struct OfflineReward {
    std::int32_t TW_time = 0;
    std::int32_t TW_level = 0;
};
struct PGuide {
    std::int32_t TW_Step = 0;
};

// Compact JSON, fields in declaration order.
std::string ToJson(const RewardAdSource& r);
std::string ToJson(const InterstAdSource& r);
std::string ToJson(const CannonUnlock& r);
std::string ToJson(const CannonBuy& r);
std::string ToJson(const ChapterUnlock& r);
std::string ToJson(const ToolItem& r);
std::string ToJson(const Upgrade& r);
std::string ToJson(const SlotUnlock& r);
std::string ToJson(const BatteryUnlock& r);
std::string ToJson(const SaleCannon& r);
std::string ToJson(const TreasureBox& r);
std::string ToJson(const OfflineReward& r);
std::string ToJson(const PGuide& r);

}  // namespace tw::game
