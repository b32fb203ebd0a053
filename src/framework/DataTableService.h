#pragma once
// Text data tables: loaded from the asset root through the row type's parser, then read-only for
// the rest of the run. The text format is described in DataRow.h.
//
//   service.LoadDataTable<DRCannon>("Cannon", "", "Game/DataTables/Cannon.txt", 100, this);
//   ... a later Update() fires LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs
//   const DRCannon* row = service.GetDataTable<DRCannon>()->GetDataRow(3);
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/DataRow.h"
#include "framework/EventPool.h"

namespace tw::fw {

// Rows of one table, in file order, indexed by id.
class DataTableBase {
public:
    DataTableBase(std::string rowTypeName, std::string name)
        : m_RowTypeName(std::move(rowTypeName)), m_Name(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& RowTypeName() const { return m_RowTypeName; }
    // The name-in-type ("" for the table of a row type that has only one).
    const std::string& Name() const { return m_Name; }
    std::string FullName() const { return m_Name.empty() ? m_RowTypeName : m_RowTypeName + "." + m_Name; }
    int Count() const { return static_cast<int>(m_Rows.size()); }
    bool HasDataRow(int id) const { return m_ById.count(id) != 0; }
    // Smallest / largest id, nullptr when empty.
    const IDataRow* MinIdRow() const;
    const IDataRow* MaxIdRow() const;

    // Parses a whole table text into this (empty) table. On failure the table stays empty and
    // error reads "<file>:<line>: <what>" (with "column N: " inside when the row says which).
    // A row's Warning() is logged as a warning in the same form, and the row kept.
    bool ParseText(const std::string& text, const std::string& fileForErrors,
                   const std::function<std::unique_ptr<IDataRow>()>& makeRow, std::string& error);

protected:
    const IDataRow* FindRow(int id) const {
        auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }
    std::vector<std::unique_ptr<IDataRow>> m_Rows;
    std::unordered_map<int, const IDataRow*> m_ById;

private:
    std::string m_RowTypeName;
    std::string m_Name;
};

template <class Row>
class DataTable final : public DataTableBase {
    static_assert(std::is_base_of_v<IDataRow, Row>, "rows derive from IDataRow");

public:
    using DataTableBase::DataTableBase;

    const Row* GetDataRow(int id) const { return static_cast<const Row*>(FindRow(id)); }
    template <class Pred>
    requires std::predicate<Pred, const Row&>
    const Row* GetDataRow(Pred&& pred) const {
        for (auto& r : m_Rows)
            if (pred(static_cast<const Row&>(*r))) return static_cast<const Row*>(r.get());
        return nullptr;
    }
    template <class Pred>
    requires std::predicate<Pred, const Row&> std::vector<const Row*> GetDataRows(Pred&& pred)
    const {
        std::vector<const Row*> out;
        for (auto& r : m_Rows)
            if (pred(static_cast<const Row&>(*r))) out.push_back(static_cast<const Row*>(r.get()));
        return out;
    }
    // Every row in table order, without building a list.
    template <class F>
    void ForEachDataRow(F&& f) const {
        for (auto& r : m_Rows) f(static_cast<const Row&>(*r));
    }
    std::vector<const Row*> GetAllDataRows() const {
        std::vector<const Row*> out;
        out.reserve(m_Rows.size());
        for (auto& r : m_Rows) out.push_back(static_cast<const Row*>(r.get()));
        return out;
    }
    const Row* MinIdDataRow() const { return static_cast<const Row*>(MinIdRow()); }
    const Row* MaxIdDataRow() const { return static_cast<const Row*>(MaxIdRow()); }
};

class DataTableService {
public:
    DataTableService() = default;
    DataTableService(const DataTableService&) = delete;
    DataTableService& operator=(const DataTableService&) = delete;

    // Results are fired here; without a pool they are only logged.
    void Init(EventPool* events) { m_Events = events; }

    // Names a row type (for the result events and for loading by name); optional.
    template <class Row>
    void RegisterRowType(const std::string& rowTypeName) {
        m_TypeNames[std::type_index(typeid(Row))] = rowTypeName;
        m_LoadersByName[rowTypeName] = [this](const LoadArgs& a) {
            LoadDataTable<Row>(a.dataTableName, a.nameInType, a.assetName, a.priority, a.userData);
        };
    }
    bool HasRowType(const std::string& rowTypeName) const { return m_LoadersByName.count(rowTypeName) != 0; }

    // Queues a load: a later Update() reads the text asset, parses it and fires exactly one
    // LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs carrying userData. Higher
    // priorities complete first among the loads of one update. A table of the same row type and
    // name-in-type that exists or is being loaded fails the new request.
    template <class Row>
    void LoadDataTable(const std::string& dataTableName, const std::string& nameInType, const std::string& assetName,
                       int priority = 0, UserData userData = {}) {
        static_assert(std::is_base_of_v<IDataRow, Row>, "rows derive from IDataRow");
        Pending p;
        p.type = std::type_index(typeid(Row));
        p.rowTypeName = TypeName(p.type);
        p.dataTableName = dataTableName;
        p.nameInType = nameInType;
        p.assetName = assetName;
        p.priority = priority;
        p.userData = std::move(userData);
        p.makeRow = [] { return std::unique_ptr<IDataRow>(new Row()); };
        p.makeTable = [](const std::string& typeName, const std::string& name) {
            return std::unique_ptr<DataTableBase>(new DataTable<Row>(typeName, name));
        };
        Enqueue(std::move(p));
    }
    // The same through a registered row type name. False (warning logged, nothing queued) when
    // the name is not registered.
    bool LoadDataTable(const std::string& rowTypeName, const std::string& dataTableName, const std::string& nameInType,
                       const std::string& assetName, int priority = 0, UserData userData = {});

    // Builds a table at once from text (tools, tests). False with error as in ParseText; a table
    // that exists already is an error too.
    template <class Row>
    bool CreateDataTableFromText(const std::string& nameInType, const std::string& text,
                                 const std::string& fileForErrors, std::string& error) {
        auto type = std::type_index(typeid(Row));
        auto table = std::make_unique<DataTable<Row>>(TypeName(type), nameInType);
        return Install(
            type, std::move(table), text, fileForErrors, [] { return std::unique_ptr<IDataRow>(new Row()); }, error);
    }

    template <class Row>
    bool HasDataTable(const std::string& nameInType = "") const {
        return Find(std::type_index(typeid(Row)), nameInType) != nullptr;
    }
    // nullptr when that table is not loaded.
    template <class Row>
    const DataTable<Row>* GetDataTable(const std::string& nameInType = "") const {
        return static_cast<const DataTable<Row>*>(Find(std::type_index(typeid(Row)), nameInType));
    }
    template <class Row>
    bool DestroyDataTable(const std::string& nameInType = "") {
        return m_Tables.erase({std::type_index(typeid(Row)), nameInType}) != 0;
    }
    int DataTableCount() const { return static_cast<int>(m_Tables.size()); }
    std::vector<const DataTableBase*> GetAllDataTables() const;
    int PendingCount() const { return static_cast<int>(m_Pending.size()); }

    // Completes the loads queued before this call.
    void Update();

private:
    struct LoadArgs {
        const std::string& dataTableName;
        const std::string& nameInType;
        const std::string& assetName;
        int priority;
        UserData userData;
    };
    struct Pending {
        std::type_index type = std::type_index(typeid(void));
        std::string rowTypeName;
        std::string dataTableName;
        std::string nameInType;
        std::string assetName;
        int priority = 0;
        UserData userData;
        std::function<std::unique_ptr<IDataRow>()> makeRow;
        std::function<std::unique_ptr<DataTableBase>(const std::string&, const std::string&)> makeTable;
        double requestTime = 0;
    };
    using Key = std::pair<std::type_index, std::string>;

    std::string TypeName(std::type_index t) const;
    const DataTableBase* Find(std::type_index t, const std::string& nameInType) const;
    void Enqueue(Pending p);
    void Complete(Pending& p);
    bool Install(std::type_index type, std::unique_ptr<DataTableBase> table, const std::string& text,
                 const std::string& file, const std::function<std::unique_ptr<IDataRow>()>& makeRow,
                 std::string& error);

    EventPool* m_Events = nullptr;
    std::map<Key, std::unique_ptr<DataTableBase>> m_Tables;
    std::vector<Pending> m_Pending;
    std::unordered_map<std::type_index, std::string> m_TypeNames;
    std::map<std::string, std::function<void(const LoadArgs&)>> m_LoadersByName;
};

}  // namespace tw::fw
