#pragma once
// One level of one permanent upgrade (table "Upgrade").
#include <string>

#include "core/BigInteger.h"
#include "framework/DataRow.h"

namespace tw::game {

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

    // The section every row of a category carries.
    static SectionType SectionOf(UpCategory category);

    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    SectionType Section = SectionType::BaseSection;
    UpCategory Category = UpCategory::Hurt;
    int Level = 0;           // the level this row describes, from 1
    int UnlockChapter = 0;   // level code from which it may be bought
    int DiamondCost = 0;     // diamonds to reach this level
    BigInteger Cost;         // coins to reach this level
    std::string Effect;      // format depends on the category

private:
    int m_Id = 0;
};

}  // namespace tw::game
