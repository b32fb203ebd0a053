/*
 * Fills one fish row from a text line through a single reader, whose Finish result decides whether
 * the row loads.
 */
#include "core/DataTables/DRFish.h"

#include "core/DataTables/DataTableExtension.h"

namespace tw::game {

bool DRFish::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    int type = 0;
    int extraType = 0;
    r.Int(1, m_Id);
    r.Int(2, EntityId);
    // Goes through a local int, so Type keeps its default when the column does not read.
    if (r.Int(3, type)) Type = static_cast<FishType>(type);
    r.String(4, Speed);
    DataTableExtension::ReadBigInteger(r, 5, Blood);
    if (r.Int(6, extraType)) ExtraType = static_cast<ExtraIncomeType>(extraType);
    r.Int(7, ExtraCount);
    r.String(8, DieAnimator);
    DataTableExtension::ReadBigInteger(r, 9, Score);
    return r.Finish(error);
}

const BigInteger& DRFish::GetBlood(int /*levelId*/) const { return Blood; }

}  // namespace tw::game
