// DataTableExtension::LoadDataTable: name rules, row type by name, results through the service.
#include <gtest/gtest.h>

#include <string>

#include "DataTestUtil.h"
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "framework/Events.h"

namespace tw::game {
namespace {

// Runs loads through a real service wired to an event pool and collects the outcomes as strings.
// The tests hand in the fixture itself as user data, and both handlers check that it comes back
// unchanged.
class LoadDataTable : public test::TempAssets {
protected:
    void SetUp() override {
        TempAssets::SetUp();
        service.Init(&events);
        events.Subscribe<fw::LoadDataTableSuccessEventArgs>(
            [this](const fw::EventSender&, const fw::LoadDataTableSuccessEventArgs& e) {
                loaded.push_back(e.DataTableName + "|" + e.DataRowType + "|" + e.DataTableAssetName);
                EXPECT_TRUE(e.UserData.Is(this));
            });
        events.Subscribe<fw::LoadDataTableFailureEventArgs>(
            [this](const fw::EventSender&, const fw::LoadDataTableFailureEventArgs& e) {
                failed.push_back(e.ErrorMessage);
                EXPECT_TRUE(e.UserData.Is(this));
            });
    }
    // The service goes first so that pending loads finish and raise their events; the pool then
    // delivers them. Reading loaded or failed before this call could find them empty for the wrong
    // reason.
    void Finish() {
        service.Update();
        events.Update();
    }

    // Declared before the service, so it is destroyed after it: the service was given a pointer to
    // this pool.
    fw::EventPool events;
    fw::DataTableService service;
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
};

TEST_F(LoadDataTable, BadNamesOnlyWarn) {
    struct Case {
        std::string name;
        std::string warning;
    };
    // The name splits at the underscore into a type part and an optional table name.
    // Cannon_Extra_More has one part too many, while _Cannon has an empty type part, so the class
    // looked up is the bare prefix 'Tidewick.DR'.
    const Case cases[] = {
        {"", "Data table name is invalid."},
        {"Cannon_Extra_More", "Data table name is invalid."},
        {"Boat", "Can not get data row type with class name 'Tidewick.DRBoat'."},
        {"_Cannon", "Can not get data row type with class name 'Tidewick.DR'."},
    };
    for (const Case& c : cases) {
        log.Clear();
        DataTableExtension::LoadDataTable(service, c.name, this);
        ASSERT_EQ(log.Warnings().size(), 1u) << c.name;
        EXPECT_EQ(log.Warnings()[0], c.warning) << c.name;
        EXPECT_EQ(service.PendingCount(), 0) << c.name;
    }
    Finish();
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(failed.empty());
}

TEST_F(LoadDataTable, NamePicksRowTypeAndNameInType) {
    // The id is in the second cell: 'Laser' sits in front of 241, and the cannon row below leaves
    // that first cell empty.
    Write("Game/DataTables/Upgrade.txt", "#\tUpgrade\nLaser\t241\t3\t13\t1\t403\t0\t0\t2.0,1.0;120\n");
    Write("Game/DataTables/Cannon_Extra.txt", "\t1\ta\tb\t10\t1\t12\t1\t1.5\t40\t10\tc\t3\n");
    DataTableExtension::LoadDataTable(service, "Upgrade", this);
    DataTableExtension::LoadDataTable(service, "Cannon_Extra", this);
    Finish();
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Upgrade|Tidewick.DRUpgrade|Game/DataTables/Upgrade.txt",
                                                "Cannon_Extra|Tidewick.DRCannon|Game/DataTables/Cannon_Extra.txt"}));
    ASSERT_NE(service.GetDataTable<DRUpgrade>(), nullptr);
    EXPECT_EQ(service.GetDataTable<DRUpgrade>()->GetDataRow(241)->Effect, "2.0,1.0;120");
    EXPECT_EQ(service.GetDataTable<DRCannon>(), nullptr);  // only the "Extra" one exists
    ASSERT_NE(service.GetDataTable<DRCannon>("Extra"), nullptr);
    EXPECT_EQ(service.GetDataTable<DRCannon>("Extra")->Count(), 1);
}

TEST_F(LoadDataTable, RowThatDoesNotConvertFailsTheLoad) {
    Write(
        "Game/DataTables/Fish.txt",
        "#\tFish\n#\tId\tEntityId\n\t101\t2\t1\t0.018,0.026\t0\t0\t0\t\t7\n\t105\t6\t2\t0.01,0.014\t1e3\t0\t0\t\t40\n");
    DataTableExtension::LoadDataTable(service, "Fish", this);
    DataTableExtension::LoadDataTable(service, "Chapter", this);  // no such file
    Finish();
    EXPECT_TRUE(loaded.empty());
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0], "Game/DataTables/Fish.txt:4: column 5: '1e3' is not a big integer");
    EXPECT_NE(failed[1].find("Game/DataTables/Chapter.txt"), std::string::npos) << failed[1];
    EXPECT_FALSE(service.HasDataTable<DRFish>());
}

}  // namespace
}  // namespace tw::game
