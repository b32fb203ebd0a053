// Parsers of the asset catalogue rows and the tips row: plain columns, no lookups.
#include "core/DataTables/DREntity.h"
#include "core/DataTables/DRMusic.h"
#include "core/DataTables/DRScene.h"
#include "core/DataTables/DRSound.h"
#include "core/DataTables/DRTips.h"
#include "core/DataTables/DRUIForm.h"

namespace tw::game {

// Each read names its column number, and the results of the single reads are not tested here.
// Finish, called last, gives the verdict for the whole row and takes the error text, so a new
// column has to be read before it.
bool DREntity::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.String(2, AssetName);
    return r.Finish(error);
}

// Column 2 is not read, so the asset name comes from column 3, whereas DREntity takes it from
// column 2.
bool DRMusic::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.String(3, AssetName);
    return r.Finish(error);
}

bool DRScene::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.String(3, AssetName);
    // Kept as a plain number; parsing does not look the id up in the music table.
    r.Int(4, BackgroundMusicId);
    return r.Finish(error);
}

// Volume, SpatialBlend and the other numbers are stored as read, with no range check at this
// point.
bool DRSound::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.String(3, AssetName);
    r.Int(4, Priority);
    r.Bool(5, Loop);
    r.Float(6, Volume);
    r.Float(7, SpatialBlend);
    r.Float(8, MaxDistance);
    return r.Finish(error);
}

bool DRUIForm::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.String(3, AssetName);
    r.String(4, UIGroupName);
    r.Bool(5, AllowMultiInstance);
    r.Bool(6, PauseCoveredUIForm);
    return r.Finish(error);
}

bool DRTips::ParseDataRow(const std::string& line, std::string& error) {
    fw::DataRowReader r(line);
    r.Int(1, m_Id);
    r.Int(2, UnlockChapter);
    r.String(3, Icon);
    r.String(4, Desc);
    r.String(5, DetailDesc);
    return r.Finish(error);
}

}  // namespace tw::game
