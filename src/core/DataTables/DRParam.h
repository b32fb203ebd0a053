#pragma once
// One named balance parameter (table "Param"). The value is text whose format depends on the
// name. It is read in that format once, when the row loads; the game and the data check both use
// what was read.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/DataTableService.h"

namespace tw::game {

// How a parameter's value is written.
enum class ParamFormat {
    Int,           // "120"
    Float,         // "0.5"
    IntList,       // "2,3,4"
    IntPair,       // "300,20" (two ints joined by ",")
    FloatPair,     // "0.8,1.1"
    IntSemiPair,   // "90;103" (two ints joined by ";")
    LevelGroups,   // "1,3;2,1" (level,sublevel groups joined by ";")
    WeightGroups,  // "0,70;1,25" (value,weight groups joined by ";")
    Any,           // looked up, value unused
};

struct ParamKey {
    const char* Name;
    ParamFormat Format;
    bool Optional;  // the game has a default when the row is absent
};

// One item of a value, as it was read: the whole value for Int and Float, else the text between
// the format's separators.
struct ParamItem {
    std::string Text;  // as written
    bool Ok = false;   // reads as the format's item
    int First = 0;     // an int item, or the first int of a group
    int Second = 0;    // the second int of a group
    float Number = 0;  // a number item
};

class DRParam final : public fw::IDataRow {
public:
    static constexpr const char* SmallFishScale = "SmallFish_Scale";

    int Id() const override { return m_Id; }
    // Reads Value in the format of Name. A "SmallFish_Scale" row whose first two items are not
    // numbers fails, and one that reads sets Global::SFScaleLow and SFScaleHigh. Any other value
    // that does not read keeps its row: the game falls back where it reads it, and the loader
    // reports ValueError.
    bool ParseDataRow(const std::string& line, std::string& error) override;
    std::string Warning() const override { return ValueError; }

    // The first row whose Name is `name`, or nullptr.
    static const DRParam* Find(const fw::DataTable<DRParam>& table, std::string_view name);
    static const DRParam* Find(std::string_view name);
    // Every name the game reads.
    static std::span<const ParamKey> Keys();

    std::string Name;
    std::string Value;
    // Empty for a name the game does not read or one whose format is Any.
    std::vector<ParamItem> Items;
    // Empty when every item reads and a pair has at least its two; else
    // "column 3: '<Name>' value '<Value>' is not <format>".
    std::string ValueError;

private:
    void ReadValue(ParamFormat format);
    int m_Id = 0;
};

}  // namespace tw::game
