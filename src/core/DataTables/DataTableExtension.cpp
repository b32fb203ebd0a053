/*
 * Turns a table name into a typed load on the data-table service and holds two conversions for row
 * parsers. LoadDataTable splits the name at '_', puts the class prefix before the first part and
 * looks the result up in a fixed table of function pointers. The matching LoadAs instance
 * registers its row type before it requests the load. A name that fails on the way is logged and
 * never reaches the service.
 */
#include "core/DataTables/DataTableExtension.h"

#include <array>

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
#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::game {

namespace {

// Holds references to LoadDataTable's arguments and locals, so it must not outlive that call.
// userData is non-const because LoadAs moves out of it.
struct LoadRequest {
    const std::string& className;
    const std::string& dataTableName;
    const std::string& nameInType;
    fw::UserData& userData;
};

using Loader = void (*)(fw::DataTableService&, const LoadRequest&);

// Each instance has the same plain signature, which lets a class name known only at run time pick
// a compile-time row type.
template <class Row>
void LoadAs(fw::DataTableService& service, const LoadRequest& req) {
    // Named so that the result events carry the class name.
    service.RegisterRowType<Row>(req.className);
    service.LoadDataTable<Row>(req.dataTableName, req.nameInType,
                               DataTableExtension::GetDataTableAsset(req.dataTableName),
                               DataTableExtension::DataTablePriority, std::move(req.userData));
}

struct RowType {
    const char* className;
    Loader load;
};

// Keep the count equal to the entries: a larger one would add rows with a null className, which
// FindRowType would then compare.
constexpr std::array<RowType, 11> kRowTypes{{
    {"Tidewick.DRCannon", &LoadAs<DRCannon>},
    {"Tidewick.DRChapter", &LoadAs<DRChapter>},
    {"Tidewick.DREntity", &LoadAs<DREntity>},
    {"Tidewick.DRFish", &LoadAs<DRFish>},
    {"Tidewick.DRMusic", &LoadAs<DRMusic>},
    {"Tidewick.DRParam", &LoadAs<DRParam>},
    {"Tidewick.DRScene", &LoadAs<DRScene>},
    {"Tidewick.DRSound", &LoadAs<DRSound>},
    {"Tidewick.DRTips", &LoadAs<DRTips>},
    {"Tidewick.DRUIForm", &LoadAs<DRUIForm>},
    {"Tidewick.DRUpgrade", &LoadAs<DRUpgrade>},
}};

const RowType* FindRowType(const std::string& className) {
    for (const RowType& t : kRowTypes)
        if (className == t.className) return &t;
    return nullptr;
}

}  // namespace

void DataTableExtension::LoadDataTable(fw::DataTableService& dataTable, const std::string& dataTableName,
                                       fw::UserData userData) {
    if (dataTableName.empty()) {
        Log::Warning("Data table name is invalid.");
        return;
    }
    auto parts = Split(dataTableName, '_');
    // "Cannon_Extra_2" has three parts and stops here. "_Extra" has two, but its empty first part
    // leaves just the prefix, which the lookup rejects.
    if (parts.size() >= 3) {
        Log::Warning("Data table name is invalid.");
        return;
    }
    std::string className = std::string(DataRowClassPrefix) + std::string(parts[0]);
    const RowType* type = FindRowType(className);
    if (!type) {
        Log::Warning(Format("Can not get data row type with class name '{0}'.", className));
        return;
    }
    std::string nameInType = parts.size() > 1 ? std::string(parts[1]) : std::string();
    type->load(dataTable, LoadRequest{className, dataTableName, nameInType, userData});
}

// out changes only on success.
bool DataTableExtension::ReadBigInteger(fw::DataRowReader& reader, std::size_t column, BigInteger& out) {
    std::string text;
    if (!reader.String(column, text)) return false;
    try {
        out = BigInteger(text);
    } catch (const BigIntegerException&) {
        reader.Fail(column, "'" + text + "' is not a big integer");
        return false;
    }
    return true;
}

// The items are views into text, which must outlive them. Empty text still gives one empty item,
// so parts[0] above always exists.
std::vector<std::string_view> DataTableExtension::Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace tw::game
