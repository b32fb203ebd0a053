#pragma once
// One fish kind (table "Fish"). Hit points and score are used as they are on every level.
#include <string>

#include "core/BigInteger.h"
#include "framework/DataRow.h"

namespace tw::game {

enum class FishType : int { SmallFish = 1, MidFish = 2, BossFish = 3, ScarceFish = 4 };
enum class ExtraIncomeType : int { None = 0, Other = 1, Diamond = 4 };

class DRFish final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    // Blood; the level is not used.
    const BigInteger& GetBlood(int levelId) const;

    int EntityId = 0;  // entity type id to show
    FishType Type = FishType::SmallFish;
    std::string Speed;  // "min,max" swim speed, converted when the fish is shown
    BigInteger Blood;   // hit points
    ExtraIncomeType ExtraType = ExtraIncomeType::None;
    int ExtraCount = 0;       // amount of the extra income (a boss's diamonds)
    std::string DieAnimator;  // death animation controller
    BigInteger Score;         // coins for a kill

private:
    int m_Id = 0;
};

}  // namespace tw::game
