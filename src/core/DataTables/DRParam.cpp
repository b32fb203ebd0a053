/*
 * Turns a parameter row's text into typed items, using a format looked up by the row's name.
 * ParseDataRow reads the columns, finds the key in a fixed list and lets ReadValue split and parse
 * the value; text that does not fit leaves a message in ValueError while the row still loads. One
 * name is stricter: it also writes two scale values to Global, and fails the row when they do not
 * read. Find then looks rows up by name, in a given table or the loaded one.
 */
#include "core/DataTables/DRParam.h"

#include <array>

#include "core/DataTables/DataTableExtension.h"
#include "core/Global.h"
#include "engine/Format.h"

namespace tw::game {

namespace {
// The array size must match the number of entries: a larger size would leave trailing entries with
// a null Name, which KeyOf would then compare against.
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

// Exact, case-sensitive match. Null means the name is not listed, and ParseDataRow then treats the
// value as Any.
const ParamKey* KeyOf(std::string_view name) {
    for (const ParamKey& key : kKeys)
        if (name == key.Name) return &key;
    return nullptr;
}

// Worded to end the "is not ..." message built in ReadValue.
const char* FormatName(ParamFormat format) {
    switch (format) {
        case ParamFormat::Int: return "an integer";
        case ParamFormat::Float: return "a number";
        case ParamFormat::IntList: return "integers joined by ','";
        case ParamFormat::IntPair: return "two integers joined by ','";
        case ParamFormat::FloatPair: return "two numbers joined by ','";
        case ParamFormat::IntSemiPair: return "two integers joined by ';'";
        case ParamFormat::LevelGroups: return "level,sublevel groups joined by ';'";
        case ParamFormat::WeightGroups: return "value,weight groups joined by ';'";
        case ParamFormat::Any: return "text";
    }
    return "";
}

enum class ItemForm { Int, Number, Group };

// A text that does not read still yields an item, with Ok false, so positions in Items keep
// matching positions in the value.
ParamItem ReadItem(std::string_view text, ItemForm form) {
    ParamItem item;
    item.Text = std::string(text);
    switch (form) {
        case ItemForm::Int: item.Ok = fw::DataRowReader::ParseInt(text, item.First); break;
        case ItemForm::Number: item.Ok = fw::DataRowReader::ParseFloat(text, item.Number); break;
        case ItemForm::Group: {
            auto parts = DataTableExtension::Split(text, ',');
            // The size test comes first because it guards both indexes. "1,3" gives First 1 and
            // Second 3; "1,3,2" has three parts and is not Ok.
            item.Ok = parts.size() == 2 && fw::DataRowReader::ParseInt(parts[0], item.First) &&
                      fw::DataRowReader::ParseInt(parts[1], item.Second);
            break;
        }
    }
    return item;
}
}  // namespace

std::span<const ParamKey> DRParam::Keys() { return kKeys; }

// Picks a separator, an item form and a minimum count from the format, then runs one common
// split-and-check path.
void DRParam::ReadValue(ParamFormat format) {
    // Cleared before the switch because Any returns at once and must leave both empty.
    Items.clear();
    ValueError.clear();
    char separator = 0;  // none: the whole value is one item
    ItemForm form = ItemForm::Int;
    std::size_t atLeast = 1;
    switch (format) {
        case ParamFormat::Any: return;
        case ParamFormat::Int: break;
        case ParamFormat::Float: form = ItemForm::Number; break;
        case ParamFormat::IntList: separator = ','; break;
        case ParamFormat::IntPair:
            separator = ',';
            atLeast = 2;
            break;
        case ParamFormat::FloatPair:
            separator = ',';
            form = ItemForm::Number;
            atLeast = 2;
            break;
        case ParamFormat::IntSemiPair:
            separator = ';';
            atLeast = 2;
            break;
        case ParamFormat::LevelGroups:
        case ParamFormat::WeightGroups:
            separator = ';';
            form = ItemForm::Group;
            break;
    }
    if (separator == 0) {
        Items.push_back(ReadItem(Value, form));
    } else {
        for (std::string_view text : DataTableExtension::Split(Value, separator)) Items.push_back(ReadItem(text, form));
    }
    // The count matters as well as the items: "90" for Bonus_Show reads as an integer, but one
    // item is below the two a pair needs, so ValueError is set. Extra items that read are
    // accepted.
    bool ok = Items.size() >= atLeast;
    for (const ParamItem& item : Items) ok = ok && item.Ok;
    if (!ok) ValueError = Format("column 3: '{0}' value '{1}' is not {2}", Name, Value, FormatName(format));
}

bool DRParam::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.String(2, Name);
    r.String(3, Value);
    if (r.Ok()) {
        const ParamKey* key = KeyOf(Name);
        ReadValue(key ? key->Format : ParamFormat::Any);
    }
    // Relies on ReadValue having run just above with FloatPair from the key list. Only that form
    // and Float fill Number; under an integer format the items could be Ok with Number still 0.
    if (r.Ok() && Name == SmallFishScale) {
        if (Items.size() < 2 || !Items[0].Ok || !Items[1].Ok) {
            r.Fail(3, "'" + Value + "' is not two numbers joined by ','");
        } else {
            // Loading the row is what sets the scales: "0.8,1.1" gives a low of 0.8 and a high of
            // 1.1.
            Global::SFScaleLow = Items[0].Number;
            Global::SFScaleHigh = Items[1].Number;
        }
    }
    return r.Finish(error);
}

const DRParam* DRParam::Find(const fw::DataTable<DRParam>& table, std::string_view name) {
    return table.GetDataRow([name](const DRParam& row) { return row.Name == name; });
}

const DRParam* DRParam::Find(std::string_view name) {
    auto* table = DataTableExtension::GetTable<DRParam>();
    // A table that is not loaded and a name that is not in it both come back as nullptr.
    return table ? Find(*table, name) : nullptr;
}

}  // namespace tw::game
