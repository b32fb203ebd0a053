// A main-screen template that lacks board or fire slots: each gap is named with the template, the
// game plays on with the slots it has, and the cannons saved in the missing ones stay saved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/PersistentDataComponent.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "mainscreen/GameForm.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace tw::game {
namespace {

using namespace tw::test;
using Json = nlohmann::json;

// Removes the nodes named in names from below node, at any depth, and returns how many it took
// out. A match goes with its whole subtree, so a listed name inside a removed node is not counted.
// The node passed in is never tested itself, and a node without children is left as it is.
int Prune(Json& node, const std::set<std::string>& names) {
    if (!node.contains("children")) return 0;
    int removed = 0;
    Json kept = Json::array();
    for (Json& child : node["children"]) {
        if (names.count(child.value("name", ""))) {
            ++removed;
            continue;
        }
        // The child is pruned in place before it is copied into kept; the other way round the copy
        // would keep the deeper matches.
        removed += Prune(child, names);
        kept.push_back(child);
    }
    node["children"] = kept;
    return removed;
}

TEST(BoardTemplate, MissingSlotsAreNamedAndTheirCannonsStaySaved) {
    CopiedAssets assets;
    Json form = Json::parse(assets.Read(GameForm::kAssetName));
    // Exactly two removals prove that both slots existed under these names, each once; otherwise
    // the checks below would run on an unintended template.
    ASSERT_EQ(Prune(form, {"Image_CombineBoard12", "Image_Slot3"}), 2);
    assets.Write(GameForm::kAssetName, form.dump(1));

    TempDir data("boardtemplate");
    using P = PersistentDataComponent;
    {
        GameRun run(RunOptions().Assets(assets.Roots()).DataDir(data.path()));
        // Index 11 is the twelfth board slot and index 2 the third fire slot, the two just cut
        // out. Board slot 0 still exists and serves as the control.
        run.SeedSave([](KeyValueStore& prefs, KeyValueStore&) {
            prefs.SetInt(std::string(P::kSlotIsUnlock) + "11", 1);
            prefs.SetInt(std::string(P::kCannonLevel) + "11", 4);
            prefs.SetInt(std::string(P::kCannonLevel) + "0", 2);
            prefs.SetInt(std::string(P::kSlotCannonLevel) + "2", 3);
        });
        // Capturing starts before the main screen opens, so messages logged while it is built are
        // counted.
        LogCapture log;
        GameForm* main = run.UntilMainScreen();
        ASSERT_NE(main, nullptr);
        run.RunSeconds(10);
        // A count of 1 after ten seconds of play also shows that the message is not repeated from
        // frame to frame.
        EXPECT_EQ(
            log.Count(LogLevel::Error, std::string(GameForm::kAssetName) +
                                           ": the board has 11 slots named Image_CombineBoard*, the game needs 12."),
            1);
        EXPECT_EQ(log.Count(LogLevel::Error, std::string(GameForm::kAssetName) +
                                                 ": fire slot 2 (a CannonSlot with SlotIndex 2) is missing."),
                  1);
        // The two lists treat a gap differently: the board list gets shorter, while the fire list
        // keeps a null at index 2 so that the later slots hold their index.
        EXPECT_EQ(main->SlotList.size(), 11u);
        EXPECT_EQ(main->FireSlotList[2], nullptr);
        EXPECT_NE(main->FireSlotList[1], nullptr);
    }
    Storage storage;
    // The save is opened again from disk after the run's scope has ended. With 0 as the default, a
    // level that was dropped cannot pass for a saved one.
    ASSERT_TRUE(storage.Open((data.path() / "save.db").string()));
    EXPECT_EQ(storage.Prefs().GetInt(std::string(P::kCannonLevel) + "11", 0), 4);
    EXPECT_EQ(storage.Prefs().GetInt(std::string(P::kCannonLevel) + "0", 0), 2);
    EXPECT_EQ(storage.Prefs().GetInt(std::string(P::kSlotCannonLevel) + "2", 0), 3);
}

}  // namespace
}  // namespace tw::game
