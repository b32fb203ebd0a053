#pragma once
// The shop's runs: the real game through the shared harness, optionally on a copy of the assets
// with some table cells replaced, with an input script; videos are watched unless a test says not.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/AssetRoots.h"
#include "core/GameEntry.h"
#include "mainscreen/UIExtension.h"
#include "support/GameRun.h"

namespace tw::game::test {

using namespace tw::test;
using Cell = TableCell;

namespace detail {
// Made before the run that searches it, removed after the run has finished.
struct ShopAssets {
    explicit ShopAssets(const std::vector<Cell>& cells) {
        if (cells.empty()) return;
        copy.emplace();
        copy->SetCells(cells);
    }
    std::vector<std::string> Roots() const { return copy ? copy->Roots() : GameAssetRoots(); }
    std::optional<CopiedAssets> copy;
};

inline std::vector<std::string> ScriptLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}
}  // namespace detail

class ShopRun : private detail::ShopAssets, public GameRun {
public:
    explicit ShopRun(const std::vector<Cell>& cells = {}, const std::string& script = "",
                     app::AdsMode ads = app::AdsMode::Complete)
        : ShopAssets(cells), GameRun(RunOptions().Assets(Roots()).Ads(ads).Script(detail::ScriptLines(script))) {}
};

}  // namespace tw::game::test
