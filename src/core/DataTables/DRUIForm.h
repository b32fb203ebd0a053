#pragma once
// One form (table "UIForm"; id = UIFormId): its template, its group and how it opens.
#include <string>

#include "framework/DataRow.h"

namespace tw::game {

class DRUIForm final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    std::string AssetName;  // template name under "Game/UI/UIForms/"
    std::string UIGroupName;
    bool AllowMultiInstance = false;
    bool PauseCoveredUIForm = false;

private:
    int m_Id = 0;
};

}  // namespace tw::game
