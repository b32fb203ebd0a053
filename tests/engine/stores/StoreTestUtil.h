#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "support/TempDir.h"

namespace tw::test {

// A fresh folder per test, removed afterwards, with the store's file in it.
class StoreDir : public ::testing::Test {
protected:
    // Opens a Storage on the test's file, collecting its errors.
    bool OpenStore(Storage& s) {
        return s.Open(path, [this](const std::string& e) { errors.push_back(e); });
    }

    TempDir tempDir{"stores"};
    const fs::path& dir = tempDir.path();
    std::string path = (dir / "save.db").string();
    std::vector<std::string> errors;
};

// Reads one text value with a separate connection, as a second process would see the file.
inline std::string RawQuery(const std::string& path, const std::string& sql, const std::string& bindKey = {}) {
    sqlite3* db = nullptr;
    std::string out = "<error>";
    // Read-write: a WAL file left by a killed writer needs its -shm, which a read-only
    // connection cannot create; a normal reopen would recover the same way.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
            if (sqlite3_bind_parameter_count(s) > 0)
                sqlite3_bind_text(s, 1, bindKey.data(), static_cast<int>(bindKey.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                const auto* t = sqlite3_column_text(s, 0);
                out = t ? reinterpret_cast<const char*>(t) : "<null>";
            } else if (rc == SQLITE_DONE) {
                out = "<none>";
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace tw::test
