/*
 * Tests how tab-separated text becomes typed tables. A row class parses one line through a
 * DataRowReader, which takes fields by column index and reports the first problem in Finish. The
 * service builds a DataTable of such rows, stored under the row type plus an optional name, and
 * keeps nothing if a row fails. Loading is deferred: LoadDataTable queues a request, svc.Update()
 * completes it and fires a success or failure event, and pool.Update() delivers that event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/DataTableService.h"
#include "framework/Events.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

// Column 1 id, 2 name, 3 int, 4 float, 5 bool.
class DRItem : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // The single reads need no checks of their own, because Finish returns false with the error
    // text if one of them failed. Column 0 is whatever stands before the first tab, so the fields
    // start at 1.
    bool ParseDataRow(const std::string& line, std::string& error) override {
        DataRowReader r(line);
        r.Int(1, m_Id);
        r.String(2, Name);
        r.Int(3, Count);
        r.Float(4, Weight);
        r.Bool(5, Enabled);
        return r.Finish(error);
    }
    std::string Name;
    int Count = 0;
    float Weight = 0;
    bool Enabled = false;

private:
    int m_Id = 0;
};

// The parameter table's shape: id, name, value as text.
class DRParamLike : public IDataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(const std::string& line, std::string& error) override {
        DataRowReader r(line);
        r.Int(1, m_Id);
        r.String(2, Name);
        // Read as a string, so 120 stays text and no number check can fail the row.
        r.String(3, Value);
        return r.Finish(error);
    }
    std::string Name, Value;

private:
    int m_Id = 0;
};

// Mixes the forms a table text may take: a byte order mark before the first #, line ends of \r\n,
// \n and a lone \r, a quoted name, spaces around a number, an exponent, and no line end after the
// last row. The line starting with "note" still counts as data, since column 0 is not read and
// only # marks a comment.
const char* kItems =
    "\xEF\xBB\xBF#\tItem table\r\n"
    "#\tId\tName\tCount\tWeight\tEnabled\r\n"
    "\t3\tSword\t1\t2.5\tTrue\r\n"
    "\r\n"
    "\t1\t\"Shield\"\t4\t0.25\tfalse\n"
    "note\t2\tBow\t 7 \t-1\tTRUE\r"
    "\t10\tRing\t0\t1e-2\tFalse";

TEST(DataTableParse, ReadsRowsSkippingCommentsAndEmptyLines) {
    DataTableService svc;
    std::string error;
    ASSERT_TRUE(svc.CreateDataTableFromText<DRItem>("", kItems, "Game/DataTables/Item.txt", error)) << error;
    const DataTable<DRItem>* t = svc.GetDataTable<DRItem>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Count(), 4);

    const DRItem* shield = t->GetDataRow(1);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Name, "Shield") << "surrounding quotes are trimmed";
    EXPECT_EQ(shield->Count, 4);
    EXPECT_FLOAT_EQ(shield->Weight, 0.25f);
    EXPECT_FALSE(shield->Enabled);
    const DRItem* bow = t->GetDataRow(2);
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->Count, 7);
    EXPECT_TRUE(bow->Enabled);
    EXPECT_FLOAT_EQ(t->GetDataRow(10)->Weight, 0.01f);

    EXPECT_EQ(t->GetDataRow(99), nullptr);
    std::vector<int> order;
    for (auto* r : t->GetAllDataRows()) order.push_back(r->Id());
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 10})) << "file order";
    // Sword and Bow are both enabled, and the predicate form returns the first match in file
    // order.
    EXPECT_EQ(t->GetDataRow([](const DRItem& r) { return r.Enabled; })->Name, "Sword");
    EXPECT_EQ(t->GetDataRow([](const DRItem& r) { return r.Count > 100; }), nullptr);
    // The counts are 1, 4, 7 and 0, so the Ring row drops out and three remain.
    EXPECT_EQ(t->GetDataRows([](const DRItem& r) { return r.Count > 0; }).size(), 3u);
    // The extremes go by id and not by position: the rows stand as 3, 1, 2, 10, so the smallest id
    // is in the second row.
    EXPECT_EQ(t->MinIdDataRow()->Id(), 1);
    EXPECT_EQ(t->MaxIdDataRow()->Id(), 10);
}

TEST(DataTableParse, ParameterLineWithEmptyFirstColumn) {
    DataTableService svc;
    std::string error;
    ASSERT_TRUE(
        svc.CreateDataTableFromText<DRParamLike>("", "#\tcomment\n\t5\tOffline_Reward\t120", "Param.txt", error));
    const DRParamLike* row = svc.GetDataTable<DRParamLike>()->GetDataRow(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Name, "Offline_Reward");
    EXPECT_EQ(row->Value, "120");
}

TEST(DataTableParse, BrokenRowsNameFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"#\th\n\t1\tA\t1\t1\tTrue\n\t2\tB\tmany\t1\tTrue", "Item.txt:3: column 3: 'many' is not an integer"},
        {"\t1\tA\t1\t1.5x\tTrue", "Item.txt:1: column 4: '1.5x' is not a number"},
        {"\t1\tA\t1\t1\tyes", "Item.txt:1: column 5: 'yes' is not True or False"},
        {"\r\n\r\n\t1\tA\t1", "Item.txt:3: column 4: missing (the row has 4 columns)"},
        {"\tx\tA\t1\t1\tTrue", "Item.txt:1: column 1: 'x' is not an integer"},
        {"\t1\tA\t1\t1\tTrue\n\t1\tB\t1\t1\tTrue", "Item.txt:2: column 1: id 1 is already used on line 1"},
        {"\t1\tA\t1\tnan\tTrue", "Item.txt:1: column 4: 'nan' is not a number"},
        {"\t99999999999\tA\t1\t1\tTrue", "Item.txt:1: column 1: '99999999999' is not an integer"},
    };
    for (const Case& c : cases) {
        DataTableService svc;
        std::string error;
        EXPECT_FALSE(svc.CreateDataTableFromText<DRItem>("", c.text, "Item.txt", error)) << c.text;
        EXPECT_EQ(error, c.expected) << c.text;
        // Where the text has two rows the first one is good, so this also shows that rows already
        // read are dropped with the table.
        EXPECT_FALSE(svc.HasDataTable<DRItem>()) << "a broken table is not kept";
    }
}

class DataTableLoadTest : public fwtest::AssetRootTest {
protected:
    // The service must be bound to the pool before a test makes a request. The checks inside the
    // handlers apply to all loads made here, so a new test has to pass &requester, and a table
    // that loads must have an asset named after it.
    void SetUp() override {
        AssetRootTest::SetUp();
        svc.Init(&pool);
        pool.Subscribe<LoadDataTableSuccessEventArgs>(
            [this](const fw::EventSender&, const LoadDataTableSuccessEventArgs& e) {
                successes.push_back(e.DataTableName);
                EXPECT_TRUE(e.UserData.Is(&requester));
                EXPECT_EQ(e.DataTableAssetName, "Game/DataTables/" + e.DataTableName + ".txt");
                EXPECT_GE(e.Duration, 0.0f);
            });
        pool.Subscribe<LoadDataTableFailureEventArgs>(
            [this](const fw::EventSender&, const LoadDataTableFailureEventArgs& e) {
                failures.push_back(e.DataTableName + ": " + e.ErrorMessage);
                EXPECT_TRUE(e.UserData.Is(&requester));
            });
    }
    // The service runs before the pool, so the event of a finished load is delivered within the
    // same call. In the other order it would wait for the next frame.
    void Frame() {
        svc.Update();
        pool.Update();
    }
    EventPool pool;
    DataTableService svc;
    int requester = 0;
    std::vector<std::string> successes, failures;
};

TEST_F(DataTableLoadTest, CompletesOnALaterUpdateWithUserData) {
    Write("Game/DataTables/Item.txt", kItems);
    svc.LoadDataTable<DRItem>("Item", "", "Game/DataTables/Item.txt", 100, &requester);
    EXPECT_FALSE(svc.HasDataTable<DRItem>()) << "not within the request";
    EXPECT_EQ(svc.PendingCount(), 1);
    Frame();
    EXPECT_TRUE(svc.HasDataTable<DRItem>());
    EXPECT_EQ(svc.GetDataTable<DRItem>()->Count(), 4);
    EXPECT_EQ(successes, (std::vector<std::string>{"Item"}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(DataTableLoadTest, FailuresArriveAsEventsAndKeepWhatWasLoaded) {
    Write("Game/DataTables/Item.txt", kItems);
    Write("Game/DataTables/Broken.txt", "#\th\n\t1\tA\t1\t1\tmaybe\n");
    svc.LoadDataTable<DRItem>("Item", "", "Game/DataTables/Item.txt", 100, &requester);
    Frame();
    svc.LoadDataTable<DRItem>("Broken", "Broken", "Game/DataTables/Broken.txt", 100, &requester);
    svc.LoadDataTable<DRItem>("Missing", "Missing", "Game/DataTables/Missing.txt", 100, &requester);
    // The path leads out of the asset root, and its refusal is also reported by event and not by
    // the call.
    svc.LoadDataTable<DRItem>("Escape", "Escape", "../outside.txt", 100, &requester);
    // Item was loaded in the first frame, so this request fails although its file is good.
    svc.LoadDataTable<DRItem>("Item", "", "Game/DataTables/Item.txt", 100, &requester);
    Frame();
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0], "Broken: Game/DataTables/Broken.txt:2: column 5: 'maybe' is not True or False");
    EXPECT_NE(failures[1].find("Missing: Asset 'Game/DataTables/Missing.txt' not found"), std::string::npos)
        << failures[1];
    EXPECT_NE(failures[2].find("refused"), std::string::npos) << failures[2];
    // No name is registered for the row type in this test, so the expected text asks the table for
    // it and does not spell it out.
    EXPECT_EQ(failures[3], "Item: Data table '" + svc.GetDataTable<DRItem>()->RowTypeName() + "' already exists.");
    EXPECT_EQ(svc.GetDataTable<DRItem>()->Count(), 4) << "the loaded table is untouched";
    EXPECT_FALSE(svc.HasDataTable<DRItem>("Broken"));
}

TEST_F(DataTableLoadTest, NameInTypeKeepsTablesApartAndPriorityOrdersCompletion) {
    Write("Game/DataTables/Item.txt", kItems);
    Write("Game/DataTables/Item_Extra.txt", "\t7\tCape\t1\t1\tTrue");
    // Binds the class to a text name, so the loads below can choose the row type by string. The
    // same name shows up in FullName as DRItem.Extra.
    svc.RegisterRowType<DRItem>("DRItem");
    EXPECT_TRUE(svc.HasRowType("DRItem"));
    // Item is requested first with priority 10 and Item_Extra second with 100. The higher number
    // completes first, so the success list is in the reverse order of the requests.
    EXPECT_TRUE(svc.LoadDataTable("DRItem", "Item", "", "Game/DataTables/Item.txt", 10, &requester));
    EXPECT_TRUE(svc.LoadDataTable("DRItem", "Item_Extra", "Extra", "Game/DataTables/Item_Extra.txt", 100, &requester));
    {
        fwtest::LogCapture log;
        // An unknown row type name is answered by the call itself, with false and a warning, while
        // the two requests above stay queued.
        EXPECT_FALSE(svc.LoadDataTable("DRNope", "Nope", "", "Game/DataTables/Nope.txt", 0, &requester));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not get data row type with class name 'DRNope'."));
    }
    Frame();
    EXPECT_EQ(successes, (std::vector<std::string>{"Item_Extra", "Item"}));
    EXPECT_EQ(svc.GetDataTable<DRItem>("Extra")->Count(), 1);
    EXPECT_EQ(svc.GetDataTable<DRItem>("Extra")->FullName(), "DRItem.Extra");
    // Id 7 stands only in the extra file, so finding nothing here shows that the two tables of one
    // row type share no rows.
    EXPECT_EQ(svc.GetDataTable<DRItem>()->GetDataRow(7), nullptr);
    EXPECT_EQ(svc.DataTableCount(), 2);
}

}  // namespace
}  // namespace tw::fw
