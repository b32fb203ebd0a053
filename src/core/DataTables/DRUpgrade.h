#pragma once
// One level of one permanent upgrade (table "Upgrade"), and the lookups every consumer of an
// upgrade goes through: rows by category and level, the top level, and the effective level of the
// skills and tools, which stay locked until the level-1 row's unlock level is reached.
#include <optional>
#include <string>
#include <string_view>

#include "core/BigInteger.h"
#include "framework/DataTableService.h"

namespace tw::game {

class PersistentDataComponent;

class DRUpgrade final : public fw::IDataRow {
public:
    enum class SectionType : int { BaseSection = 1, SkillSection = 2, ToolsSection = 3 };
    enum class UpCategory : int {
        Hurt = 1,
        SmallFishEarning = 2,
        MidFishEarning = 3,
        BossFishEarning = 4,
        NetProbability = 5,
        NetRange = 6,
        LowerCost = 7,
        HigherPrice = 8,
        FireVelocity = 9,
        CriticalProbability = 10,
        Bounds = 11,
        Electrified = 12,
        Laser = 13,
        PolluteWeak = 14,
    };
    static constexpr int FirstCategory = 1;
    static constexpr int LastCategory = 14;

    // How a category writes its Effect text.
    enum class EffectFormat {
        Number,  // one single-precision number: "0.25"
        Count,   // one whole number: "2" (rebounds)
        Tool,    // "D,S;C": duration and size as numbers, cooldown in whole seconds
    };
    struct ToolEffect {
        float Duration = 0;  // seconds the tool lasts
        float Size = 0;      // size factor (the laser: beam width)
        int Cooldown = 0;    // whole seconds before it can be used again
    };

    // The section every row of a category carries.
    static SectionType SectionOf(UpCategory category);
    static EffectFormat FormatOf(UpCategory category);
    static const char* FormatName(EffectFormat format);
    // Save key of the player's level in the category and its default (0 for base categories:
    // nothing bought; 1 for skills and tools: the free starting level).
    static const char* SaveKey(UpCategory category);
    static int DefaultLevel(UpCategory category);
    static bool IsValidCategory(int category) { return category >= FirstCategory && category <= LastCategory; }

    // A game level as one integer (level x 100 + sublevel), and how the player sees it ("2-3").
    static int LevelCode(int level, int subLevel) { return level * 100 + subLevel; }
    static std::string LevelCodeText(int code);

    // Effect parsers, strict: the whole text must be in the form ("4.5,1.2;60" for a tool).
    static bool ParseNumberEffect(std::string_view text, float& out);
    static bool ParseCountEffect(std::string_view text, int& out);
    static bool ParseToolEffect(std::string_view text, ToolEffect& out);

    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    // This row's Effect in its category's form; false (out untouched) when it is not in that form.
    bool TryGetValue(float& e) const;
    bool TryGetCount(int& n) const;
    bool TryGetToolEffect(ToolEffect& out) const;
    bool EffectReads() const;
    // Whether a player at this level code may buy this row.
    bool IsUnlockedAt(int levelCode) const { return UnlockChapter <= levelCode; }

    // --- lookups over the loaded table (the bound data-table service) or a given one ---

    // The first row in table order of the category at the level, or nullptr.
    static const DRUpgrade* GetRow(UpCategory category, int level);
    static const DRUpgrade* GetRow(const fw::DataTable<DRUpgrade>& table, UpCategory category, int level);
    // The same, also requiring the section (the skill and tool screens look rows up this way).
    static const DRUpgrade* GetRow(SectionType section, UpCategory category, int level);
    static const DRUpgrade* GetRow(const fw::DataTable<DRUpgrade>& table, SectionType section, UpCategory category,
                                   int level);
    // The row that the next purchase buys from the saved level (its Cost / DiamondCost is the
    // price), or nullptr when the category is at its top (a gap below the top logs an error).
    static const DRUpgrade* GetNextRow(UpCategory category, int savedLevel);
    static const DRUpgrade* GetNextRow(const fw::DataTable<DRUpgrade>& table, UpCategory category, int savedLevel);

    // The largest Level of the category's rows in any section; 0 without rows.
    static int GetMaxLevel(UpCategory category);
    static int GetMaxLevel(const fw::DataTable<DRUpgrade>& table, UpCategory category);
    // A purchase is offered only below the top.
    static bool IsMaxLevel(UpCategory category, int savedLevel) { return savedLevel >= GetMaxLevel(category); }

    // Effective level of a skill or tool from its saved level and the player's level code: a saved
    // level other than 1 is returned as it is (reqLevel null); at 1 the level-1 row's unlock level
    // U sets reqLevel to "{U/100}-{U%100}" and the result is 1 when U <= levelCode, else 0
    // (locked). A missing level-1 row logs an error and reads as locked. Base categories have no
    // unlock: their saved level comes back unchanged.
    static int GetEffectiveLevel(UpCategory category, int savedLevel, int levelCode,
                                 std::optional<std::string>& reqLevel);
    static int GetEffectiveLevel(const fw::DataTable<DRUpgrade>& table, UpCategory category, int savedLevel,
                                 int levelCode, std::optional<std::string>& reqLevel);

    // The ten effective-level lookups, one per skill and tool category.
    static int GetNetProbabilityLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetNetRangeLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetLowerCostLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetHigherPriceLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetFireVelocityLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetCriticalProbLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetBoundsProbLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetElectrifiedLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetLaserLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);
    static int GetWeakLevel(int savedLevel, int levelCode, std::optional<std::string>& reqLevel);

    // The same with the saved level (SaveKey) and the player's level code read from the save store.
    static int PlayerLevelCode(PersistentDataComponent& data);
    static int GetEffectiveLevel(UpCategory category, PersistentDataComponent& data,
                                 std::optional<std::string>& reqLevel);
    static int GetNetProbabilityLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetNetRangeLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetLowerCostLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetHigherPriceLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetFireVelocityLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetCriticalProbLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetBoundsProbLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetElectrifiedLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetLaserLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);
    static int GetWeakLevel(PersistentDataComponent& data, std::optional<std::string>& reqLevel);

    SectionType Section = SectionType::BaseSection;
    UpCategory Category = UpCategory::Hurt;
    int Level = 0;          // the level this row describes, from 1
    int UnlockChapter = 0;  // level code from which it may be bought
    int DiamondCost = 0;    // diamonds to reach this level
    BigInteger Cost;        // coins to reach this level
    std::string Effect;     // format depends on the category

private:
    int m_Id = 0;
};

}  // namespace tw::game
