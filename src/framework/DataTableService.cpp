/*
 * Loads text tables into typed row lists and owns them, keyed by row type and name. The header's
 * templates capture the row type in two factories, one for rows and one for the table, so the code
 * here works on the base classes alone. A queued load goes from Enqueue() through Update() and
 * Complete() to Install(), which parses the text and stores the table; creating a table from text
 * enters at Install() directly. A table becomes visible to lookups only after its whole text has
 * parsed.
 */
#include "framework/DataTableService.h"
#include "framework/LoadClock.h"

#include <algorithm>
#include <chrono>

#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/Events.h"
#include "framework/TextLines.h"

namespace tw::fw {

namespace {}  // namespace

// Rows stay in file order, so this scans them all: ids 7, 2, 5 give the row with id 2.
const IDataRow* DataTableBase::MinIdRow() const {
    const IDataRow* best = nullptr;
    for (auto& r : m_Rows)
        if (!best || r->Id() < best->Id()) best = r.get();
    return best;
}

const IDataRow* DataTableBase::MaxIdRow() const {
    const IDataRow* best = nullptr;
    for (auto& r : m_Rows)
        if (!best || r->Id() > best->Id()) best = r.get();
    return best;
}

bool DataTableBase::ParseText(const std::string& text, const std::string& fileForErrors,
                              const std::function<std::unique_ptr<IDataRow>()>& makeRow, std::string& error) {
    // Everything is built in locals and moved into the members at the end, so a failing line
    // discards the rows read before it.
    std::vector<std::unique_ptr<IDataRow>> rows;
    std::unordered_map<int, const IDataRow*> byId;
    std::unordered_map<int, int> lineOfId;
    bool ok = ForEachTextLine(text, [&](std::string_view line, int lineNo) {
        if (line.empty() || line.front() == '#') return true;
        auto row = makeRow();
        std::string why;
        if (!row->ParseDataRow(std::string(line), why)) {
            error =
                Format("{0}:{1}: {2}", fileForErrors, lineNo, why.empty() ? std::string("row does not parse") : why);
            return false;
        }
        // Logged as soon as the row parses, so warnings can appear for a table that fails on a
        // later line.
        if (std::string warning = row->Warning(); !warning.empty())
            Log::Warning(Format("{0}:{1}: {2}", fileForErrors, lineNo, warning));
        int id = row->Id();
        if (auto it = lineOfId.find(id); it != lineOfId.end()) {
            error =
                Format("{0}:{1}: column 1: id {2} is already used on line {3}", fileForErrors, lineNo, id, it->second);
            return false;
        }
        lineOfId[id] = lineNo;
        // The index holds a plain pointer to a row owned by rows. Moving the unique_ptr or growing
        // the vector does not move the row itself, so the pointer stays valid.
        byId[id] = row.get();
        rows.push_back(std::move(row));
        return true;
    });
    if (!ok) return false;
    m_Rows = std::move(rows);
    m_ById = std::move(byId);
    return true;
}

std::string DataTableService::TypeName(std::type_index t) const {
    auto it = m_TypeNames.find(t);
    // A row type that was never registered goes by its demangled C++ name in events and messages.
    return it != m_TypeNames.end() ? it->second : EventPool::Demangle(t.name());
}

// GetDataTable() casts this result to DataTable<Row> unchecked, so a table must always be stored
// under the type index of its own row type.
const DataTableBase* DataTableService::Find(std::type_index t, const std::string& nameInType) const {
    auto it = m_Tables.find({t, nameInType});
    return it == m_Tables.end() ? nullptr : it->second.get();
}

std::vector<const DataTableBase*> DataTableService::GetAllDataTables() const {
    std::vector<const DataTableBase*> out;
    // Follows the map's key order, type index and then name, not load order. The pointers last
    // until the table is destroyed.
    for (auto& [k, t] : m_Tables) out.push_back(t.get());
    return out;
}

bool DataTableService::LoadDataTable(const std::string& rowTypeName, const std::string& dataTableName,
                                     const std::string& nameInType, const std::string& assetName, int priority,
                                     UserData userData) {
    auto it = m_LoadersByName.find(rowTypeName);
    if (it == m_LoadersByName.end()) {
        Log::Warning(Format("Can not get data row type with class name '{0}'.", rowTypeName));
        return false;
    }
    // LoadArgs refers to the caller's strings instead of copying them, so the loader has to finish
    // with them during this call; it copies them into the queued request.
    it->second(LoadArgs{dataTableName, nameInType, assetName, priority, std::move(userData)});
    return true;
}

void DataTableService::Enqueue(Pending p) {
    p.requestTime = LoadClockSeconds();
    m_Pending.push_back(std::move(p));
}

bool DataTableService::Install(std::type_index type, std::unique_ptr<DataTableBase> table, const std::string& text,
                               const std::string& file, const std::function<std::unique_ptr<IDataRow>()>& makeRow,
                               std::string& error) {
    // The key is built while the table is still at hand, since table is moved from below.
    Key key{type, table->Name()};
    // Checked at completion, not when queued: of two pending loads for the same key, the first to
    // complete successfully wins and the other fails here.
    if (m_Tables.count(key)) {
        error = Format("Data table '{0}' already exists.", table->FullName());
        return false;
    }
    if (!table->ParseText(text, file, makeRow, error)) return false;
    m_Tables.emplace(std::move(key), std::move(table));
    return true;
}

void DataTableService::Complete(Pending& p) {
    std::string error;
    bool ok = false;
    if (p.assetName.empty()) {
        error = "Data table asset name is invalid.";
    } else {
        std::string text;
        std::string readError;
        if (!Assets::ReadText(p.assetName, text, &readError)) {
            // The read error already names the asset.
            error = readError.empty() ? Format("Can not read '{0}'.", p.assetName) : readError;
        } else {
            // The table is created just for this attempt; if Install() fails, it is destroyed
            // along with its rows.
            ok = Install(p.type, p.makeTable(p.rowTypeName, p.nameInType), text, p.assetName, p.makeRow, error);
        }
    }
    float duration = static_cast<float>(LoadClockSeconds() - p.requestTime);
    if (!m_Events) {
        if (!ok) Log::Error(Format("Load data table '{0}' failure: {1}", p.dataTableName, error));
        return;
    }
    if (ok) {
        auto e = m_Events->Acquire<LoadDataTableSuccessEventArgs>();
        e->DataTableName = p.dataTableName;
        e->DataRowType = p.rowTypeName;
        e->DataTableAssetName = p.assetName;
        e->Duration = duration;
        // Moving is fine because each request is completed once and its batch is then discarded.
        e->UserData = std::move(p.userData);
        m_Events->Fire(this, std::move(e));
    } else {
        auto e = m_Events->Acquire<LoadDataTableFailureEventArgs>();
        e->DataTableName = p.dataTableName;
        e->DataRowType = p.rowTypeName;
        e->DataTableAssetName = p.assetName;
        e->ErrorMessage = error;
        e->UserData = std::move(p.userData);
        m_Events->Fire(this, std::move(e));
    }
}

void DataTableService::Update() {
    if (m_Pending.empty()) return;
    // Loads asked for by a result handler wait for the next update.
    std::vector<Pending> batch;
    batch.swap(m_Pending);
    // Highest priority first; the stable sort keeps request order among equal priorities.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Pending& a, const Pending& b) { return a.priority > b.priority; });
    for (auto& p : batch) Complete(p);
}

}  // namespace tw::fw
