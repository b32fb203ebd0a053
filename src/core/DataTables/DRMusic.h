#pragma once
// One music clip (table "Music").
#include <string>

#include "framework/DataRow.h"

namespace tw::game {

class DRMusic final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    std::string AssetName;  // clip name under "Game/Music/"

private:
    int m_Id = 0;
};

}  // namespace tw::game
