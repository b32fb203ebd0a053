#pragma once
// One named balance parameter (table "Param"). The value is text; its format depends on the name.
#include <span>
#include <string>
#include <string_view>

#include "framework/DataTableService.h"

namespace tw::game {

// How a parameter's value is written.
enum class ParamFormat {
    Int,          // "120"
    Float,        // "0.5"
    IntList,      // "2,3,4"
    IntPair,      // "300,20" (two ints joined by ",")
    FloatPair,    // "0.8,1.1"
    IntSemiPair,  // "90;103" (two ints joined by ";")
    LevelGroups,  // "1,3;2,1" (level,sublevel groups joined by ";")
    WeightGroups, // "0,70;1,25" (value,weight groups joined by ";")
    Any,          // looked up, value unused
};

struct ParamKey {
    const char* Name;
    ParamFormat Format;
    bool Optional;  // the game has a default when the row is absent
};

class DRParam final : public fw::IDataRow {
public:
    static constexpr const char* SmallFishScale = "SmallFish_Scale";

    int Id() const override { return m_Id; }
    // A "SmallFish_Scale" row also sets Global::SFScaleLow and SFScaleHigh.
    bool ParseDataRow(const std::string& line, std::string& error) override;

    // The first row whose Name is `name`, or nullptr.
    static const DRParam* Find(const fw::DataTable<DRParam>& table, std::string_view name);
    static const DRParam* Find(std::string_view name);
    // Every name the game reads.
    static std::span<const ParamKey> Keys();

    std::string Name;
    std::string Value;

private:
    int m_Id = 0;
};

}  // namespace tw::game
