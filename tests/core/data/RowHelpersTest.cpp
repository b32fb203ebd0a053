// Row lookups: next cannon, next chapter, boss fish and the weighted fish pick.
#include <gtest/gtest.h>

#include <string>

#include "DataTestUtil.h"
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DataTableExtension.h"

namespace tw::game {
namespace {

std::string CannonLine(int id) { return "\t" + std::to_string(id) + "\ta\tb\t10\t1\t12\t1\t1.5\t40\t10\tc\t3\n"; }

// The defaults give small fish 3 and 4 half the weight each, and mid fish 5 a weight of 0.4 with
// id 0 behind it for "no fish". The fixed 9 after the mid fish list is the boss fish id.
std::string ChapterLine(int id, const std::string& sfish = "3,4", const std::string& sfac = "0.5,0.5",
                        const std::string& mfish = "5,0", const std::string& mfac = "0.4") {
    return "\t" + std::to_string(id) + "\tTurtle\t10\t10\t100\t1\t10\t5\t" + sfish + "\t" + mfish + "\t9\t" + sfac +
           "\t" + mfac + "\t1.5\t8\n";
}

// Ids 0 and 8 have no row here, which the picks that expect no fish rely on.
const char* kFish =
    "\t3\t2\t1\t0.018,0.026\t0\t0\t0\t\t7\n"
    "\t4\t3\t1\t0.018,0.026\t0\t0\t0\t\t10\n"
    "\t5\t6\t2\t0.01,0.014\t300\t0\t0\t\t40\n"
    "\t9\t17\t3\t0.008,0.01\t9000\t4\t11\tLanternFish_Die\t900\n";

// Builds the three tables straight from text and binds the service, so that the overloads without
// table arguments can be tested beside those that take tables.
class RowHelpers : public test::TempAssets {
protected:
    void SetUp() override {
        TempAssets::SetUp();
        std::string error;
        ASSERT_TRUE(service.CreateDataTableFromText<DRFish>("", kFish, "Fish.txt", error)) << error;
        // Out of order on purpose, with a gap after 105.
        std::string chapters = ChapterLine(201) + ChapterLine(101) + ChapterLine(102) + ChapterLine(105) +
                               ChapterLine(103) + ChapterLine(104);
        ASSERT_TRUE(service.CreateDataTableFromText<DRChapter>("", chapters, "Chapter.txt", error)) << error;
        ASSERT_TRUE(service.CreateDataTableFromText<DRCannon>("", CannonLine(1) + CannonLine(2) + CannonLine(3),
                                                              "Cannon.txt", error))
            << error;
        chapters_ = service.GetDataTable<DRChapter>();
        fish_ = service.GetDataTable<DRFish>();
        DataTableExtension::Bind(&service);
    }
    void TearDown() override {
        // The binding outlives a test, so it has to go before the service it points to is
        // destroyed with the fixture.
        DataTableExtension::Bind(nullptr);
        TempAssets::TearDown();
    }

    // Folds a null row into 0, which is unambiguous because no fish row has that id.
    int Id(const DRFish* f) const { return f ? f->Id() : 0; }

    fw::DataTableService service;
    const fw::DataTable<DRChapter>* chapters_ = nullptr;
    const fw::DataTable<DRFish>* fish_ = nullptr;
};

TEST_F(RowHelpers, NextCannonStopsAtTheTop) {
    auto* table = service.GetDataTable<DRCannon>();
    // Comparing addresses checks that the result is the row held by the table, not an equal copy.
    EXPECT_EQ(table->GetDataRow(1)->NextCannon(*table), table->GetDataRow(2));
    EXPECT_EQ(table->GetDataRow(2)->NextCannon(), table->GetDataRow(3));  // through the bound service
    EXPECT_EQ(table->GetDataRow(3)->NextCannon(), nullptr);
}

TEST_F(RowHelpers, NextChapterSkipsMissingIds) {
    EXPECT_EQ(chapters_->GetDataRow(101)->NextChapter()->Id(), 102);
    EXPECT_EQ(chapters_->GetDataRow(104)->NextChapter(*chapters_)->Id(), 105);
    // The search goes by id, not by place in the text or by adding one: from 105 it jumps the gap
    // to 201, which was written first.
    EXPECT_EQ(chapters_->GetDataRow(105)->NextChapter()->Id(), 201);
    EXPECT_EQ(chapters_->GetDataRow(201)->NextChapter(), nullptr);
}

TEST_F(RowHelpers, BossFishLookup) {
    const DRChapter* c = chapters_->GetDataRow(105);
    ASSERT_NE(c->BossFish(), nullptr);
    EXPECT_EQ(c->BossFish()->Type, FishType::BossFish);
    EXPECT_EQ(c->BossFish(*fish_)->GetBlood(105), BigInteger(9000));
}

TEST_F(RowHelpers, WeightedPick) {
    struct Case {
        const char* ids;
        const char* weights;
        float r;
        int expected;  // 0: no fish
    };
    // Weights are added up along the list and the first id whose running sum reaches r wins, so
    // 0.5 still picks 3 and 0.5001 picks 4. With "3,0,4" and r 0.6, the sum 0.5 is too small, id 0
    // ends the walk although 0.7 would reach r, and the fallback is 4.
    const Case cases[] = {
        {"3,4", "0.5,0.5", 0.0f, 3},
        {"3,4", "0.5,0.5", 0.5f, 3},
        {"3,4", "0.5,0.5", 0.5001f, 4},
        {"3,4", "0.5,0.5", 1.0f, 4},
        // id 0 stops the walk; the fallback is the last id, 0 here, and no fish has id 0.
        {"3,0", "0.5,0.5", 0.7f, 0},
        {"3,0", "0.5,0.5", 0.2f, 3},
        // Weights that sum to less leave the rest to the last fish.
        {"3,4", "0.3", 0.9f, 4},
        {"3,0", "0.4", 0.9f, 0},
        {"3,4,5", "0.2,0.2", 0.3f, 4},
        {"3,0,4", "0.5,0.2", 0.6f, 4},
        // An id without a fish row finds nothing.
        {"8,4", "0.5,0.5", 0.1f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Id(DRChapter::PickFish(c.ids, c.weights, *fish_, c.r, 101)), c.expected)
            << c.ids << " / " << c.weights << " r=" << c.r;
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(RowHelpers, PickReportsUnreadableLists) {
    // r is 0.9 so that the first weight, 0.5, does not settle the pick and the second entry has to
    // be dealt with.
    EXPECT_EQ(DRChapter::PickFish("3,4", "0.5,lots", *fish_, 0.9f, 104), nullptr);
    EXPECT_EQ(DRChapter::PickFish("3", "0.5,0.5", *fish_, 0.9f, 104), nullptr);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "Chapter '104': fish weight 'lots' is not a number.");
    EXPECT_EQ(log.Errors()[1], "Chapter '104': there are more fish weights than fish ids.");
}

TEST_F(RowHelpers, FetchUsesTheChapterRow) {
    EXPECT_EQ(Id(DRChapter::FetchSFish(*chapters_, *fish_, 102, 0.25f)), 3);
    EXPECT_EQ(Id(DRChapter::FetchSFish(102, 0.75f)), 4);
    // The bound is inclusive: r equal to the single weight 0.4 still gives fish 5.
    EXPECT_EQ(Id(DRChapter::FetchMFish(102, 0.4f)), 5);
    EXPECT_EQ(DRChapter::FetchMFish(*chapters_, *fish_, 102, 0.41f), nullptr);  // falls on "no mid fish"
    EXPECT_EQ(DRChapter::FetchSFish(106, 0.1f), nullptr);
    EXPECT_EQ(DRChapter::FetchMFish(106, 0.1f), nullptr);  // asked again: said once
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "Can not find chapter '106' to pick a fish from.");
}

}  // namespace
}  // namespace tw::game
