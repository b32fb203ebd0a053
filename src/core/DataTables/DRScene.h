#pragma once
// One scene (table "Scene"): its asset and its background music.
#include <string>

#include "framework/DataRow.h"

namespace tw::game {

class DRScene final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    std::string AssetName;      // scene name under "Game/Scenes/"
    int BackgroundMusicId = 0;  // DRMusic id; 0 = none

private:
    int m_Id = 0;
};

}  // namespace tw::game
