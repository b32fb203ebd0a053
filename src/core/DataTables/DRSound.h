#pragma once
// One sound effect (table "Sound"; ids are the sound ids of Constant).
#include <string>

#include "framework/DataRow.h"

namespace tw::game {

class DRSound final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override;

    std::string AssetName;  // clip name under "Game/Sounds/"
    int Priority = 0;
    bool Loop = false;
    float Volume = 1;
    float SpatialBlend = 0;
    float MaxDistance = 0;  // carried, not applied

private:
    int m_Id = 0;
};

}  // namespace tw::game
