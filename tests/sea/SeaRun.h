#pragma once
// The real game booted through the shared harness until the sea director is shown, optionally on
// a copy of the assets with some parameters changed (the copy goes after the run has finished).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/GameEntry.h"
#include "engine/Input.h"
#include "sea/GameBackground.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"

namespace tw::game::test {

using namespace tw::test;

// Values of the parameter table by name.
using Params = std::map<std::string, std::string>;

namespace detail {
struct SeaAssets {
    explicit SeaAssets(const Params& params) {
        if (params.empty()) return;
        copy.emplace();
        copy->SetParams(params);
    }
    std::vector<std::string> Roots() const { return copy ? copy->Roots() : GameAssetRoots(); }
    std::optional<CopiedAssets> copy;
};
}  // namespace detail

class SeaRun : private detail::SeaAssets, public GameRun {
public:
    // `options` as for any run; its assets are the copy when there are params.
    explicit SeaRun(const Params& params = {}, RunOptions options = {})
        : SeaAssets(params), GameRun(options.Assets(Roots())) {}

    // Runs until the director is shown and has had `settle` frames more.
    GameBackground* UntilDirector(int settle = 3) {
        if (!RunUntil([this] { return Director() != nullptr; }, 600)) return nullptr;
        Run(settle);
        return Director();
    }
    // The shown sea director, or nullptr.
    GameBackground* Director() {
        for (fw::Entity* e : entities().GetAllLoadedEntities())
            if (auto* d = dynamic_cast<GameBackground*>(e->Logic())) return d;
        return nullptr;
    }
};

}  // namespace tw::game::test
