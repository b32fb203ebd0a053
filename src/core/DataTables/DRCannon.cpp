/*
 * Turns one text line into a cannon level and steps from a level to the one after it. Parsing
 * fills the fields by column number, and Finish decides whether the row counts.
 */
#include "core/DataTables/DRCannon.h"

#include <climits>

#include "core/DataTables/DataTableExtension.h"

namespace tw::game {

bool DRCannon::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.String(2, Icon);
    r.String(3, BaseIcon);
    DataTableExtension::ReadBigInteger(r, 4, FirePower);
    r.Float(5, IncomeFac);
    r.Float(6, Speed);
    r.Float(7, FireDuration);
    r.Float(8, Critical);
    DataTableExtension::ReadBigInteger(r, 9, Cost);
    r.Int(10, DiamondCost);
    r.String(11, BulletIcon);
    r.Int(12, DiamondReward);
    return r.Finish(error);
}

const DRCannon* DRCannon::NextCannon(const fw::DataTable<DRCannon>& table) const {
    // Levels are expected to have consecutive ids: from level 2 only id 3 is looked up, even if 4
    // exists.
    if (m_Id == INT_MAX) return nullptr;  // id + 1 would overflow
    return table.GetDataRow(m_Id + 1);
}

const DRCannon* DRCannon::NextCannon() const {
    auto* table = DataTableExtension::GetTable<DRCannon>();
    return table ? NextCannon(*table) : nullptr;
}

}  // namespace tw::game
