#pragma once
// One new-skill or new-tool announcement (table "Tips"; id = the upgrade category it presents).
#include <string>

#include "framework/DataRow.h"

namespace tw::game {

class DRTips final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    int UnlockChapter = 0;   // chapter id at which it is announced
    std::string Icon;        // UI texture
    std::string Desc;        // localization term
    std::string DetailDesc;  // localization term

private:
    int m_Id = 0;
};

}  // namespace tw::game
