#pragma once
// One entity type (table "Entity"; id = entity type id): the template it shows.
#include <string>

#include "framework/DataRow.h"

namespace tw::game {

class DREntity final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    std::string AssetName;  // template name under "Game/Entities/"

private:
    int m_Id = 0;
};

}  // namespace tw::game
