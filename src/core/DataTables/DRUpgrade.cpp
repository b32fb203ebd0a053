#include "core/DataTables/DRUpgrade.h"

#include "core/DataTables/DataTableExtension.h"

namespace tw::game {

DRUpgrade::SectionType DRUpgrade::SectionOf(UpCategory category) {
    int c = static_cast<int>(category);
    if (c <= static_cast<int>(UpCategory::BossFishEarning)) return SectionType::BaseSection;
    if (c <= static_cast<int>(UpCategory::Bounds)) return SectionType::SkillSection;
    return SectionType::ToolsSection;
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

}  // namespace tw::game
