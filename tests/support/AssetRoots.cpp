/*
 * Switches the global asset roots for a scope and edits table files in a temporary copy of the
 * shipped assets. Scoped roots save the old list and restore it on destruction, so nested scopes
 * must end in reverse order. A copy does not change the search path itself; its roots have to be
 * passed on to a run. Parameter edits are turned into cell edits, which rewrite each affected
 * table once.
 */
#include "support/AssetRoots.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Assets.h"

namespace tw::test {

std::vector<std::string> GameAssetRoots(const std::string& shipped) { return {shipped, kGeneratedAssets}; }

ScopedAssetRoots::ScopedAssetRoots(const std::vector<std::string>& roots) : m_Old(Assets::Roots()) {
    Assets::SetRoots(roots);
}

ScopedAssetRoots::~ScopedAssetRoots() { Assets::SetRoots(m_Old); }

// The directory has to exist before its path becomes the root, which the order of the members
// ensures.
ScratchAssets::ScratchAssets() : m_Dir("assets"), m_Roots({m_Dir.str()}) {}

CopiedAssets::CopiedAssets() : m_Dir("assets") {
    std::error_code ec;
    fs::copy(kShippedAssets, m_Dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) ADD_FAILURE() << "cannot copy " << kShippedAssets << " to " << m_Dir.path() << ": " << ec.message();
}

void CopiedAssets::SetCells(const std::vector<TableCell>& cells) const {
    // Grouped by table so that each file is read and written once, however many cells change in
    // it.
    std::map<std::string, std::vector<const TableCell*>> byTable;
    for (const TableCell& c : cells) byTable[c.table].push_back(&c);
    for (auto& [table, list] : byTable) {
        const std::string name = "Game/DataTables/" + table + ".txt";
        std::vector<int> replaced(list.size(), 0);
        std::stringstream in(Read(name)), out;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#') {
                std::vector<std::string> cols;
                std::stringstream ss(line);
                for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const TableCell& c = *list[i];
                    // Short lines are skipped, which keeps both indexes in range. A cell {"Param",
                    // 2, "X", 3, "5"} needs at least four columns.
                    if (static_cast<int>(cols.size()) > std::max(c.keyColumn, c.column) && cols[c.keyColumn] == c.key) {
                        cols[c.column] = c.value;
                        ++replaced[i];
                    }
                }
                line.clear();
                for (std::size_t i = 0; i < cols.size(); ++i) line += (i ? "\t" : "") + cols[i];
            }
            out << line << "\n";
        }
        // Reported per cell, so a misspelled key fails the test instead of leaving the table
        // silently unchanged.
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_GT(replaced[i], 0) << "no line of " << name << " has '" << list[i]->key << "' in column "
                                      << list[i]->keyColumn;
        Write(name, out.str());
    }
}

void CopiedAssets::SetParams(const std::map<std::string, std::string>& values) const {
    std::vector<TableCell> cells;
    // Param lines: <empty> Id Name Value.
    for (auto& [name, value] : values) cells.push_back({"Param", 2, name, 3, value});
    SetCells(cells);
}

}  // namespace tw::test
