#pragma once
// The game's asset roots as the build lays them out, for the suites that read the real assets.
#include <string>
#include <vector>

#include "engine/Assets.h"

namespace twtest {

// The committed assets: tables, templates, configs, art sources.
inline const std::string kShippedAssets = TW_SHIPPED_ASSETS;
// What this build tree made from them: Game/Textures, Game/Sounds, Game/Music.
inline const std::string kGeneratedAssets = TW_GENERATED_ASSETS;

// The search path of a game run on `shipped`: the real assets, or a copy of them a test edited.
inline std::vector<std::string> GameAssetRoots(const std::string& shipped = kShippedAssets) {
    return {shipped, kGeneratedAssets};
}

// Sets the asset roots for a scope; the previous ones come back at its end.
class ScopedAssetRoots {
public:
    explicit ScopedAssetRoots(const std::vector<std::string>& roots) : m_Old(tw::Assets::Roots()) {
        tw::Assets::SetRoots(roots);
    }
    ~ScopedAssetRoots() { tw::Assets::SetRoots(m_Old); }
    ScopedAssetRoots(const ScopedAssetRoots&) = delete;
    ScopedAssetRoots& operator=(const ScopedAssetRoots&) = delete;

private:
    std::vector<std::string> m_Old;
};

}  // namespace twtest
