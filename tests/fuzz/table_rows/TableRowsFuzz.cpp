// Data table text for every row type of the game: the first byte picks the row type, the rest is
// the table. A table either loads whole, with every row findable by its id, or stays empty with an
// error that names the file and line; every line's fields convert or are refused without harm.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DREntity.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DRMusic.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DRScene.h"
#include "core/DataTables/DRSound.h"
#include "core/DataTables/DRTips.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DRUpgrade.h"
#include "framework/DataRow.h"
#include "framework/DataTableService.h"

namespace {

using namespace tw::game;
using tw::fw::DataRowReader;
using tw::fw::DataTable;
using tw::fw::IDataRow;

template <class Row>
void LoadTable(const std::string& text) {
    DataTable<Row> table("Fuzz", "");
    std::string error;
    const bool ok = table.ParseText(
        text, "Fuzz.txt", [] { return std::unique_ptr<IDataRow>(new Row()); }, error);
    if (!ok) {
        TW_FUZZ_CHECK(table.Count() == 0, "a failed table kept rows");
        TW_FUZZ_CHECK(error.starts_with("Fuzz.txt:"), "error without its file: " + error);
        return;
    }
    for (const Row* row : table.GetAllDataRows()) {
        TW_FUZZ_CHECK(table.GetDataRow(row->Id()) == row, "row " + std::to_string(row->Id()) + " not found by id");
        (void)row->Warning();
    }
    if (table.Count() > 0) TW_FUZZ_CHECK(table.MinIdRow()->Id() <= table.MaxIdRow()->Id(), "min id above max id");
}

// The field reader on its own, over the columns of the first line.
void ReadFields(const std::string& text) {
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    DataRowReader r(line);
    TW_FUZZ_CHECK(r.Count() == DataRowReader::SplitFields(line).size(), "field count differs from the split");
    // Every column of a real row, and one past the end; a line of thousands of tabs would make
    // this loop quadratic without finding more.
    const std::size_t columns = r.Count() < 24 ? r.Count() : 24;
    for (std::size_t c = 0; c <= columns; ++c) {
        DataRowReader one(line);
        int i = 0;
        float f = 0;
        bool b = false;
        std::string s;
        one.Int(c, i);
        one.Float(c, f);
        one.Bool(c, b);
        one.String(c, s);
        std::string error;
        TW_FUZZ_CHECK(one.Finish(error) == error.empty(), "Finish and its error disagree");
        if (!one.Ok()) TW_FUZZ_CHECK(one.ErrorColumn() == static_cast<int>(c), "error names another column");
    }
}

using Loader = void (*)(const std::string&);
constexpr Loader kLoaders[] = {
    LoadTable<DRCannon>, LoadTable<DRChapter>, LoadTable<DREntity>,  LoadTable<DRFish>,
    LoadTable<DRMusic>,  LoadTable<DRParam>,   LoadTable<DRScene>,   LoadTable<DRSound>,
    LoadTable<DRTips>,   LoadTable<DRUIForm>,  LoadTable<DRUpgrade>,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(tw::fuzz::Text(data + 1, size - 1));
    kLoaders[data[0] % std::size(kLoaders)](text);
    ReadFields(text);
    return 0;
}
