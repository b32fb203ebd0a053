#pragma once
// The game's layer over the framework's data-table service: loading a table by name, the service
// that row lookups read, and the field conversions the row parsers share.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInteger.h"
#include "framework/DataRow.h"
#include "framework/DataTableService.h"

namespace tw::game {

class DataTableExtension {
public:
    DataTableExtension() = delete;

    // Row type class names are this prefix plus the table name's first part ("Tidewick.DRCannon").
    static constexpr const char* DataRowClassPrefix = "Tidewick.DR";
    static constexpr int DataTablePriority = 100;

    // "Cannon" loads "Game/DataTables/Cannon.txt" as DRCannon; "Cannon_Extra" loads
    // "Game/DataTables/Cannon_Extra.txt" as DRCannon with name-in-type "Extra". A bad name only
    // logs its warning: nothing is queued, so no result event ever comes for it.
    static void LoadDataTable(fw::DataTableService& dataTable, const std::string& dataTableName,
                              fw::UserData userData = {});
    static std::string GetDataTableAsset(const std::string& name) { return "Game/DataTables/" + name + ".txt"; }

    // The service that row lookups (NextCannon, FetchSFish, parameters ...) read; bound at start.
    static void Bind(fw::DataTableService* dataTable) { s_DataTable = dataTable; }
    static fw::DataTableService* Service() { return s_DataTable; }
    // The loaded table of a row type, or nullptr (nothing bound, or not loaded).
    template <class Row>
    static const fw::DataTable<Row>* GetTable() {
        return s_DataTable ? s_DataTable->GetDataTable<Row>() : nullptr;
    }

    // A BigInteger column; on failure records "column N: 'text' is not a big integer".
    static bool ReadBigInteger(fw::DataRowReader& reader, std::size_t column, BigInteger& out);
    // Split at one character keeping empty items, as list columns are read ("1,,2" has three).
    static std::vector<std::string_view> Split(std::string_view text, char separator);

private:
    static inline fw::DataTableService* s_DataTable = nullptr;
};

}  // namespace tw::game
