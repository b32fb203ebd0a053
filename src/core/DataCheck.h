#pragma once
// The data check behind --check-data: reads every table from the asset root and reports what the
// game would trip over (rows that do not convert, missing rows, ids that point nowhere, values
// the rules cannot use), each as "<file>:<line>: <what>".
#include <string>
#include <vector>

namespace tw::game {

struct DataCheckOptions {
    // Also require every asset a row names (templates, textures, sounds, music) under the root.
    bool checkAssets = false;
};

// Empty when the tables are sound.
std::vector<std::string> CheckDataTables(const DataCheckOptions& options = {});

}  // namespace tw::game
