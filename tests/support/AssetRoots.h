#pragma once
// The game's asset roots as the build lays them out, scratch roots for tests that write their own
// assets, and editable copies of the shipped assets.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace tw::test {

// The committed assets: tables, templates, configs, art sources.
inline const std::string kShippedAssets = TW_SHIPPED_ASSETS;
// What this build tree made from them: Game/Textures, Game/Sounds, Game/Music.
inline const std::string kGeneratedAssets = TW_GENERATED_ASSETS;

// The search path of a game run on `shipped`: the real assets, or a copy of them a test edited.
std::vector<std::string> GameAssetRoots(const std::string& shipped = kShippedAssets);

// Sets the asset roots for a scope; the previous ones come back at its end.
class ScopedAssetRoots {
public:
    explicit ScopedAssetRoots(const std::vector<std::string>& roots);
    ~ScopedAssetRoots();
    ScopedAssetRoots(const ScopedAssetRoots&) = delete;
    ScopedAssetRoots& operator=(const ScopedAssetRoots&) = delete;

private:
    std::vector<std::string> m_Old;
};

// An empty asset root of the test's own, the only root searched while the object lives.
class ScratchAssets {
public:
    ScratchAssets();
    const fs::path& root() const { return m_Dir.path(); }
    // Writes an asset by its name ("Game/DataTables/Cannon.txt"); returns the file's path.
    fs::path Write(const std::string& assetName, std::string_view text) const { return m_Dir.Write(assetName, text); }

private:
    TempDir m_Dir;
    ScopedAssetRoots m_Roots;
};

// One replaced table cell: in Game/DataTables/<table>.txt, the data line whose column `keyColumn`
// equals `key` gets `value` in column `column` (columns as in the file, tab-separated, so column 0
// is the empty one before the id).
struct TableCell {
    std::string table;
    int keyColumn;
    std::string key;
    int column;
    std::string value;
};

// A copy of the shipped assets that a test may change. A run on it searches the copy, then the
// build's generated root (Roots()); the copy goes with the object.
class CopiedAssets {
public:
    CopiedAssets();
    const fs::path& root() const { return m_Dir.path(); }
    std::vector<std::string> Roots() const { return GameAssetRoots(m_Dir.str()); }

    fs::path Write(const std::string& assetName, std::string_view text) const { return m_Dir.Write(assetName, text); }
    std::string Read(const std::string& assetName) const { return m_Dir.Read(assetName); }
    // Replaces the cells; a cell whose line is not found fails the test.
    void SetCells(const std::vector<TableCell>& cells) const;
    // Values of the parameter table, by parameter name.
    void SetParams(const std::map<std::string, std::string>& values) const;

private:
    TempDir m_Dir;
};

}  // namespace tw::test
