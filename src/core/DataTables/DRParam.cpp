#include "core/DataTables/DRParam.h"

#include <array>

#include "core/DataTables/DataTableExtension.h"
#include "core/Global.h"

namespace tw::game {

namespace {
constexpr std::array<ParamKey, 31> kKeys{{
    {"ADUnlock_Cannon_Slot", ParamFormat::IntList, false},
    {"ADUnlock_Fire_Slot", ParamFormat::IntList, false},
    {"Auto_Combine_Diamond", ParamFormat::Int, false},
    {"Auto_Combine_Duration", ParamFormat::Int, false},
    {"Bonus_Ratio", ParamFormat::Float, false},
    {"Bonus_Show", ParamFormat::IntSemiPair, false},
    {"Boss_ChallengeCD", ParamFormat::Int, false},
    {"Combo", ParamFormat::Float, false},
    {"Defalut_Resource", ParamFormat::IntPair, true},
    {"DiamondExchange_CDTime", ParamFormat::Int, false},
    {"DiamondExchange_Qty", ParamFormat::Int, false},
    {"DiamondUnlock_Cannon_Slot", ParamFormat::IntList, false},
    {"DiamondUnlock_Fire_Slot", ParamFormat::IntList, false},
    {"DoubleBullet_Duration", ParamFormat::Int, false},
    {"DoubleFish_Duration", ParamFormat::Int, false},
    {"DoubleIncome_Duration", ParamFormat::Int, false},
    {"FishGroup_Show", ParamFormat::Int, false},
    {"Fish_GroupColumn", ParamFormat::Int, false},
    {"Fish_GroupGap", ParamFormat::Float, false},
    {"Fish_GroupRow", ParamFormat::Int, false},
    {"Fish_GroupRowGap", ParamFormat::Float, false},
    {"Item_CD_Reduce_Diamond", ParamFormat::Int, false},
    {"Item_CD_Reduce_Time", ParamFormat::Any, false},
    {"Laser_Damage", ParamFormat::Float, false},
    {"Offline_Reward", ParamFormat::Int, true},
    {"Poison_Gold", ParamFormat::WeightGroups, false},
    {"Sale_Cannon_Ratio", ParamFormat::Float, false},
    {"SmallFish_Scale", ParamFormat::FloatPair, false},
    {"Unlock_Cannon_Slot", ParamFormat::LevelGroups, false},
    {"Unlock_Fire_Slot", ParamFormat::LevelGroups, false},
    {"Weaken_ReduceRatio", ParamFormat::Float, false},
}};
}  // namespace

std::span<const ParamKey> DRParam::Keys() { return kKeys; }

bool DRParam::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.String(2, Name);
    r.String(3, Value);
    if (r.Ok() && Name == SmallFishScale) {
        auto parts = DataTableExtension::Split(Value, ',');
        float low = 0, high = 0;
        if (parts.size() < 2 || !fw::DataRowReader::ParseFloat(parts[0], low) ||
            !fw::DataRowReader::ParseFloat(parts[1], high)) {
            r.Fail(3, "'" + Value + "' is not two numbers joined by ','");
        } else {
            Global::SFScaleLow = low;
            Global::SFScaleHigh = high;
        }
    }
    return r.Finish(error);
}

const DRParam* DRParam::Find(const fw::DataTable<DRParam>& table, std::string_view name) {
    return table.GetDataRow([name](const DRParam& row) { return row.Name == name; });
}

const DRParam* DRParam::Find(std::string_view name) {
    auto* table = DataTableExtension::GetTable<DRParam>();
    return table ? Find(*table, name) : nullptr;
}

}  // namespace tw::game
