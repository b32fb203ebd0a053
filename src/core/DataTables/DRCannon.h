#pragma once
// One cannon level (table "Cannon"; id = cannon level).
#include <string>

#include "core/BigInteger.h"
#include "framework/DataTableService.h"

namespace tw::game {

class DRCannon final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    // The row of the next level (id + 1), or nullptr at the top.
    const DRCannon* NextCannon() const;
    const DRCannon* NextCannon(const fw::DataTable<DRCannon>& table) const;

    std::string Icon;        // UI texture of the barrel
    std::string BaseIcon;    // UI texture of the base
    BigInteger FirePower;    // damage of one shot
    float IncomeFac = 0;     // earnings factor of small fish it kills
    float Speed = 0;         // shot speed factor
    float FireDuration = 0;  // seconds between shots
    float Critical = 0;      // critical-hit damage factor
    BigInteger Cost;         // coin price
    int DiamondCost = 0;     // diamond price
    std::string BulletIcon;  // cannon-ball texture
    int DiamondReward = 0;   // diamonds on first unlock

private:
    int m_Id = 0;
};

}  // namespace tw::game
