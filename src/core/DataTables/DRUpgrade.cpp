/*
 * Maps an upgrade category to its section, effect format, save key and default level, and reads a
 * table row. The mappings rest on the numeric order of UpCategory. Effect is stored as text at
 * load and parsed on request, and the format of the row's category decides which TryGet method can
 * succeed.
 */
#include "core/DataTables/DRUpgrade.h"

#include <array>

#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"

namespace tw::game {

namespace {

// Indexed by category minus 1, so the order must follow UpCategory: Laser is 13 and finds
// "LaserLevel" at index 12. Renaming a key would detach levels already saved under it.
constexpr std::array<const char*, DRUpgrade::LastCategory> kSaveKeys{
    "HurtLevel",     "SFEarningLevel",   "MFEarningLevel",   "BFEarningLevel",    "NetProbabilityLevel",
    "NetRangeLevel", "LowerCostLevel",   "HigherPriceLevel", "FireVelocityLevel", "CriticalProbabilityLevel",
    "BoundsLevel",   "ElectrifiedLevel", "LaserLevel",       "PolluteWeakLevel"};

}  // namespace

// Splits by enum value: 1 to 4 are base, 5 to 11 skills, anything higher tools. A new category
// must keep these groups contiguous.
DRUpgrade::SectionType DRUpgrade::SectionOf(UpCategory category) {
    int c = static_cast<int>(category);
    if (c <= static_cast<int>(UpCategory::BossFishEarning)) return SectionType::BaseSection;
    if (c <= static_cast<int>(UpCategory::Bounds)) return SectionType::SkillSection;
    return SectionType::ToolsSection;
}

DRUpgrade::EffectFormat DRUpgrade::FormatOf(UpCategory category) {
    // Bounds is a skill, so without this line it would fall through to Number.
    if (category == UpCategory::Bounds) return EffectFormat::Count;
    if (SectionOf(category) == SectionType::ToolsSection) return EffectFormat::Tool;
    return EffectFormat::Number;
}

const char* DRUpgrade::FormatName(EffectFormat format) {
    switch (format) {
        case EffectFormat::Number: return "a number";
        case EffectFormat::Count: return "a whole number";
        case EffectFormat::Tool: return "duration,size;cooldown";
    }
    return "";
}

const char* DRUpgrade::SaveKey(UpCategory category) {
    int c = static_cast<int>(category);
    // The range check guards the array index; an invalid category gets an empty key.
    return IsValidCategory(c) ? kSaveKeys[static_cast<std::size_t>(c - 1)] : "";
}

int DRUpgrade::DefaultLevel(UpCategory category) { return SectionOf(category) == SectionType::BaseSection ? 0 : 1; }

// 203 becomes "2-3" and 310 becomes "3-10".
std::string DRUpgrade::LevelCodeText(int code) { return Format("{0}-{1}", code / 100, code % 100); }

bool DRUpgrade::ParseNumberEffect(std::string_view text, float& out) {
    return fw::DataRowReader::ParseFloat(text, out);
}

bool DRUpgrade::ParseCountEffect(std::string_view text, int& out) { return fw::DataRowReader::ParseInt(text, out); }

bool DRUpgrade::ParseToolEffect(std::string_view text, ToolEffect& out) {
    // Exactly two parts and two numbers: the game ignores anything further, so an extra item is
    // a typo that would go unnoticed.
    auto parts = DataTableExtension::Split(text, ';');
    if (parts.size() != 2) return false;
    auto ds = DataTableExtension::Split(parts[0], ',');
    if (ds.size() != 2) return false;
    // Filled as a local so that a late failure leaves out untouched: in "4.5,1.2;x" both numbers
    // read before the cooldown fails.
    ToolEffect e;
    if (!fw::DataRowReader::ParseFloat(ds[0], e.Duration) || !fw::DataRowReader::ParseFloat(ds[1], e.Size) ||
        !fw::DataRowReader::ParseInt(parts[1], e.Cooldown))
        return false;
    out = e;
    return true;
}

bool DRUpgrade::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    int section = 0;
    int category = 0;
    r.Int(1, m_Id);
    if (r.Int(2, section)) Section = static_cast<SectionType>(section);
    if (r.Int(3, category)) Category = static_cast<UpCategory>(category);
    r.Int(4, Level);
    r.Int(5, UnlockChapter);
    r.Int(6, DiamondCost);
    DataTableExtension::ReadBigInteger(r, 7, Cost);
    r.String(8, Effect);
    return r.Finish(error);
}

// The format is tested before the text, so a Bounds row with "2" returns false here although "2"
// is a number.
bool DRUpgrade::TryGetValue(float& e) const {
    return FormatOf(Category) == EffectFormat::Number && ParseNumberEffect(Effect, e);
}

bool DRUpgrade::TryGetCount(int& n) const {
    return FormatOf(Category) == EffectFormat::Count && ParseCountEffect(Effect, n);
}

bool DRUpgrade::TryGetToolEffect(ToolEffect& out) const {
    return FormatOf(Category) == EffectFormat::Tool && ParseToolEffect(Effect, out);
}

// Uses the same accessors as the consumers and discards the parsed values, so the check cannot
// disagree with them.
bool DRUpgrade::EffectReads() const {
    float e = 0;
    int n = 0;
    ToolEffect t;
    switch (FormatOf(Category)) {
        case EffectFormat::Number: return TryGetValue(e);
        case EffectFormat::Count: return TryGetCount(n);
        case EffectFormat::Tool: return TryGetToolEffect(t);
    }
    return false;
}

}  // namespace tw::game
