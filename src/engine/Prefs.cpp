/*
 * Keeps two key/value tables in memory and mirrors their changes into one SQLite file. Reads are
 * answered from the caches; a change updates the cache first, then joins a write transaction
 * shared by both tables, which CommitNow ends. When a write or commit loses that transaction, the
 * changed keys noted since the last good commit are replayed from the caches at a later commit.
 * Opening checks the file, moves a damaged one aside and puts back the newest usable backup or
 * starts fresh. If the file cannot be used at all, the stores go on working in memory.
 */
#include "engine/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace tw {

namespace {

// The index is the table number used throughout: 0 goes with m_Prefs and 1 with m_Settings, as set
// in the Storage constructor. Loops that choose a store with t == 0 rely on there being exactly
// two.
constexpr int kTableCount = 2;
// Table names are fixed here, never taken from data, so they may be part of the SQL text.
constexpr const char* kTableNames[kTableCount] = {"prefs", "settings"};
// How long SQLite waits for another connection's lock before giving up with a busy error. During
// opening, that error counts as Unavailable, so a locked file stays where it is.
constexpr int kBusyTimeoutMs = 250;

// Broken leads to moving the file aside and restoring; Unavailable leaves it in place and the
// stores run from memory.
enum class OpenResult { Ok, Broken, Unavailable };

// Codes that say the file's content is unusable: only these move a file aside. Everything else
// (permissions, I/O, locks, memory) may pass, and a good save must not be thrown away for it.
bool IsBrokenCode(int rc) {
    // Extended result codes carry the primary code in their low byte. For example
    // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Local time for the name of a file moved aside. Two calls in the same second give the same text,
// so Open still has to look for a free name. Backup names use UTC instead.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

// The connection, its prepared statements and the state of the current write transaction. A null
// db means memory-only operation. The caches and the sets of changed keys live in the two
// KeyValueStore objects, so they survive closing the connection.
struct Storage::Impl {
    sqlite3* db = nullptr;
    std::string path;
    std::string movedAside;
    StorageOptions options;
    Storage::Outcome outcome = Storage::Outcome::InMemory;
    BackupInfo restored;
    ErrorSink sink;
    // True between a successful BEGIN made by BeginWrite and the commit or rollback that ends it.
    // ReplaceAll runs its own transaction without setting this.
    bool inTransaction = false;
    // The last transaction was lost, so the file lacks changes the caches hold. While this is set,
    // single writes are skipped and BeginWrite rewrites the noted keys before new work goes on.
    bool needReplay = false;
    // Marks a run of failures that has already been reported. Only the first failure of a run is
    // counted and logged; a good commit or closing the connection ends the run.
    bool writeFailing = false;
    int writeFailures = 0;

    // Prepared once per opening and reused for every write. They belong to the current connection
    // and must be finalized before it is closed.
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert[kTableCount] = {};
    sqlite3_stmt* remove[kTableCount] = {};
    sqlite3_stmt* removeAll[kTableCount] = {};

    std::string ErrorText(int rc) const {
        // With a connection the text describes its most recent call, so this must be read before
        // another call on db replaces it. Without one, only the general text for rc is left.
        std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (text.empty()) text = sqlite3_errstr(rc);
        return text;
    }

    // Works at any stage of a half-finished opening, since finalizing a null statement does
    // nothing. It does not commit: an open transaction is lost here, which is why Close calls
    // CommitNow first.
    void CloseDb() {
        for (sqlite3_stmt** s : {&begin, &commit}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        for (int t = 0; t < kTableCount; ++t) {
            for (sqlite3_stmt** s : {&upsert[t], &remove[t], &removeAll[t]}) {
                sqlite3_finalize(*s);
                *s = nullptr;
            }
        }
        // The statements are gone by now, so the connection really closes. With statements still
        // alive, sqlite3_close_v2 would keep it and its file open until the last of them was
        // finalized.
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        // These flags describe the connection just closed. Left set, they would make the next file
        // opened look as if it had a transaction or a replay pending.
        inTransaction = false;
        needReplay = false;
        writeFailing = false;
    }

    int Prepare(const std::string& sql, sqlite3_stmt** out) {
        // The length includes the terminating zero, which spares SQLite a copy of the text. The
        // persistent flag tells it that the statement will be kept and reused for a long time.
        return sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()) + 1, SQLITE_PREPARE_PERSISTENT, out,
                                  nullptr);
    }

    // Runs one statement and returns its first column of the first row (empty without rows).
    int ExecFirst(const char* sql, std::string* first) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                if (first) {
                    // The text belongs to the statement and dies with sqlite3_finalize, so it is
                    // copied out first.
                    const unsigned char* text = sqlite3_column_text(s, 0);
                    *first = text ? reinterpret_cast<const char*>(text) : "";
                }
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(s);
        return rc;
    }

    // Runs a prepared statement that returns no rows, so success is SQLITE_DONE, not SQLITE_OK.
    // The reset happens after failures too: the statement must be ready for its next use, and the
    // cleared bindings keep no old key or value alive.
    static bool StepOnce(sqlite3_stmt* s, int* rcOut) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rcOut) *rcOut = rc;
        return rc == SQLITE_DONE;
    }

    bool BindKey(sqlite3_stmt* s, const std::string& key) {
        // The explicit length keeps keys with embedded zero bytes whole. SQLITE_TRANSIENT makes
        // SQLite take its own copy, so the key need not outlive the call.
        return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }

    // Binds the value under its own storage class, so an integer returns from the file as an
    // integer and a double as a double. The result is SQLITE_DONE on success; callers must compare
    // with that, as SQLITE_OK never means the row was written.
    int StepUpsert(int table, const std::string& key, const KeyValueStore::Value& v) {
        sqlite3_stmt* s = upsert[table];
        int rc = BindKey(s, key) ? SQLITE_OK : SQLITE_NOMEM;
        if (rc == SQLITE_OK) {
            if (const auto* i = std::get_if<std::int64_t>(&v)) {
                rc = sqlite3_bind_int64(s, 2, *i);
            } else if (const auto* d = std::get_if<double>(&v)) {
                rc = sqlite3_bind_double(s, 2, *d);
            } else if (const auto* str = std::get_if<std::string>(&v)) {
                rc = sqlite3_bind_text(s, 2, str->data(), static_cast<int>(str->size()), SQLITE_TRANSIENT);
            } else if (const auto* o = std::get_if<KeyValueStore::Other>(&v); o && !o->isNull) {
                // Data() of an empty string is not null, so an empty blob is stored as a blob of
                // zero bytes. A null pointer here would store NULL instead.
                rc = sqlite3_bind_blob(s, 2, o->blob.data(), static_cast<int>(o->blob.size()), SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_null(s, 2);
            }
        }
        // The statement was not stepped, but the key may already be bound. It is cleared so that
        // the next write starts clean.
        if (rc != SQLITE_OK) {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            return rc;
        }
        StepOnce(s, &rc);
        return rc;
    }

    // Deleting a key that has no row also ends in SQLITE_DONE, so a replay may delete keys that
    // never reached the file.
    int StepRemove(int table, const std::string& key) {
        sqlite3_stmt* s = remove[table];
        if (!BindKey(s, key)) return SQLITE_NOMEM;
        int rc = SQLITE_OK;
        StepOnce(s, &rc);
        return rc;
    }

    int StepRemoveAll(int table) {
        int rc = SQLITE_OK;
        StepOnce(removeAll[table], &rc);
        return rc;
    }
};

// ---------------------------------------------------------------------------------------------
// KeyValueStore

bool KeyValueStore::HasKey(const std::string& key) const { return m_Cache.count(key) != 0; }

// There is no conversion between types: a key last set with SetFloat gives the default here.
int KeyValueStore::GetInt(const std::string& key, int def) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return def;
    const auto* i = std::get_if<std::int64_t>(&it->second);
    // The file can hold 64-bit integers. A stored 3000000000 lies above INT_MAX (2147483647), so
    // it yields the default rather than a wrapped number; GetInt64 still returns it whole.
    if (!i || *i < INT_MIN || *i > INT_MAX) return def;
    return static_cast<int>(*i);
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return def;
    const auto* d = std::get_if<double>(&it->second);
    // A finite double beyond the float range, such as 1e300, gives the default because the cast
    // could not represent it. Infinities are let through, since float has them too.
    if (!d || (std::isfinite(*d) && std::fabs(*d) > FLT_MAX)) return def;
    return static_cast<float>(*d);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return def;
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : def;
}

// Booleans are stored as the integers 0 and 1, so any nonzero integer reads as true, while text or
// a real number gives the default.
bool KeyValueStore::GetBool(const std::string& key, bool def) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return def;
    const auto* i = std::get_if<std::int64_t>(&it->second);
    return i ? *i != 0 : def;
}

KeyValueStore::StoredType KeyValueStore::TypeOf(const std::string& key) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return StoredType::None;
    if (std::holds_alternative<std::int64_t>(it->second)) return StoredType::Integer;
    if (std::holds_alternative<double>(it->second)) return StoredType::Real;
    if (std::holds_alternative<std::string>(it->second)) return StoredType::Text;
    // The three other alternatives have been ruled out, so std::get cannot throw. Other stands for
    // both NULL and blobs, told apart by isNull.
    return std::get<Other>(it->second).isNull ? StoredType::Null : StoredType::Blob;
}

// Tells a missing or differently typed value from a stored one, which the getters with a default
// cannot do. On false, out keeps its former content.
bool KeyValueStore::GetInt64(const std::string& key, std::int64_t& out) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return false;
    const auto* i = std::get_if<std::int64_t>(&it->second);
    if (!i) return false;
    out = *i;
    return true;
}

std::string KeyValueStore::Describe(const std::string& key) const {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return "";
    if (const auto* i = std::get_if<std::int64_t>(&it->second)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&it->second)) {
        char buf[64];
        // Seventeen significant digits are enough to read back exactly the same double. The price
        // is that 0.1 is shown as 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return buf;
    }
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    const Other& o = std::get<Other>(it->second);
    return o.isNull ? "NULL" : "a BLOB of " + std::to_string(o.blob.size()) + " bytes";
}

// Copies the stored value whatever its type, including blobs and NULL, which the typed setters
// cannot write. A missing source leaves the target as it was.
void KeyValueStore::CopyValue(const std::string& from, const std::string& to) {
    auto it = m_Cache.find(from);
    if (it == m_Cache.end() || from == to) return;
    Value copy = it->second;
    Put(to, std::move(copy));
}

void KeyValueStore::SetInt(const std::string& key, int v) { Put(key, std::int64_t{v}); }

void KeyValueStore::SetFloat(const std::string& key, float v) {
    // SQLite turns a bound NaN into NULL, so the key would come back with another type. The old
    // value stays in place.
    if (std::isnan(v)) {
        m_Owner.Report("Store: refused to set NaN for key '" + key + "' (it cannot be saved)");
        return;
    }
    Put(key, static_cast<double>(v));
}

void KeyValueStore::SetString(const std::string& key, const std::string& v) { Put(key, v); }

void KeyValueStore::SetBool(const std::string& key, bool v) { Put(key, std::int64_t{v ? 1 : 0}); }

// Single entry for every set and for CopyValue. The cache is changed first, so a read right after
// a set sees the new value even when writing to the file fails.
void KeyValueStore::Put(const std::string& key, Value v) {
    auto it = m_Cache.find(key);
    if (it != m_Cache.end()) {
        // The row already holds exactly this: writing it again would only cost a frame's commit.
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        it = m_Cache.emplace(key, std::move(v)).first;
    }
    // Without a connection nothing is noted as changed, because there is no file to replay into.
    // Values set now are therefore not carried into a file opened later, as Open clears the
    // caches.
    if (!m_Owner.IsOpen()) return;
    // Noted before the write, not after: if WriteValue fails, the replay finds the key only
    // through this set.
    m_Dirty.insert(key);
    m_Owner.WriteValue(m_Table, key, it->second);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    auto it = m_Cache.find(key);
    if (it == m_Cache.end()) return;
    m_Cache.erase(it);
    if (!m_Owner.IsOpen()) return;
    // The key is gone from the cache but present in the changed set. That combination is how
    // BeginWrite recognises a deletion to repeat.
    m_Dirty.insert(key);
    m_Owner.WriteDelete(m_Table, key);
}

void KeyValueStore::DeleteAll() {
    if (m_Cache.empty()) return;
    m_Cache.clear();
    if (!m_Owner.IsOpen()) return;
    // The clearing outranks earlier changes to single keys, so they are forgotten. What enters the
    // set from here on happened after the clearing, and a replay must apply it in that order.
    m_Dirty.clear();
    m_ClearedSinceCommit = true;
    m_Owner.WriteDeleteAll(m_Table);
}

// Both tables share one transaction, so saving either store commits the pending changes of both.
void KeyValueStore::Save() { m_Owner.CommitNow(); }

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_Cache.size());
    for (const auto& [key, value] : m_Cache) keys.push_back(key);
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Storage

Storage::Storage() : m_Impl(std::make_unique<Impl>()), m_Prefs(*this, 0), m_Settings(*this, 1) {}

Storage::~Storage() { Close(); }

// False does not mean the stores are unusable, only that their changes go nowhere but memory.
bool Storage::IsOpen() const { return m_Impl->db != nullptr; }
// Either changes sit in an open transaction, or a lost one still has to be replayed.
bool Storage::HasUnsavedChanges() const { return m_Impl->inTransaction || m_Impl->needReplay; }
int Storage::WriteFailureCount() const { return m_Impl->writeFailures; }
KeyValueStore& Storage::Prefs() { return m_Prefs; }
KeyValueStore& Storage::Settings() { return m_Settings; }
std::string Storage::MovedAsidePath() const { return m_Impl->movedAside; }

void Storage::Report(const std::string& message) const {
    if (m_Impl->sink) {
        m_Impl->sink(message);
    } else {
        std::cerr << message << '\n';
    }
}

namespace {

// Outcome of one try at opening. Message holds the bare cause, which Open wraps in a sentence of
// its own.
struct Attempt {
    OpenResult result = OpenResult::Ok;
    std::string message;
    // A whole message for the player's log, when the usual "cannot be opened" does not fit.
    std::string fullMessage;
};

// Reads one table of an open connection into `out`; a table that is not there reads as empty.
int ReadTable(sqlite3* db, const char* name, KeyValueStore::Table& out) {
    sqlite3_stmt* s = nullptr;
    // Looking the table up first keeps a missing table apart from a real error: selecting from it
    // directly would give a plain SQLITE_ERROR.
    const std::string exists =
        std::string("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '") + name + "'";
    int rc = sqlite3_prepare_v2(db, exists.c_str(), -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return rc;
    rc = sqlite3_prepare_v2(db, (std::string("SELECT key, value FROM ") + name).c_str(), -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        return rc;
    }
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // SQLite permits NULL in a text primary key, even in several rows. Such a row has no key
        // to be cached under.
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) continue;
        // The text is fetched before its byte count, since the fetch may convert the value and so
        // change its length.
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        KeyValueStore::Value value;
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: value = static_cast<std::int64_t>(sqlite3_column_int64(s, 1)); break;
            case SQLITE_FLOAT: value = sqlite3_column_double(s, 1); break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
                break;
            }
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 1));
                value = KeyValueStore::Other{
                    false, std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)))};
                break;
            }
            // A default Other stands for NULL here, so the key still exists in the cache and
            // HasKey reports it.
            default: value = KeyValueStore::Other{}; break;
        }
        out.insert_or_assign(std::move(key), std::move(value));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite keeps this number in the file header and starts it at 0, so a new file counts as older
// than any positive layout version.
int UserVersion(sqlite3* db, int* out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        *out = sqlite3_column_int(s, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

// A sound file gives a single row reading "ok"; otherwise the first row names the first problem
// found. The code in rcOut tells only whether the check could run, so callers must test both.
std::string IntegrityCheck(sqlite3* db, int* rcOut) {
    sqlite3_stmt* s = nullptr;
    std::string result;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            result = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    *rcOut = rc;
    return result;
}

constexpr const char* kBackupPrefix = "save-";
constexpr const char* kBackupSuffix = ".db";

// The fields have fixed widths and run from year to millisecond, so sorting names as text sorts
// them by time. For example 1234 ms gives 1 second and 234 ms: save-19700101-000001-234.db.
std::string BackupName(std::int64_t utcMillis) {
    const std::time_t secs = static_cast<std::time_t>(utcMillis / 1000);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[48];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    char ms[8];
    std::snprintf(ms, sizeof ms, "-%03d", static_cast<int>(utcMillis % 1000));
    return std::string(kBackupPrefix) + buf + ms + kBackupSuffix;
}

// The UTC time in a backup's name; false for any other file.
bool ParseBackupName(const std::string& name, std::int64_t& utcMillis) {
    // save-YYYYMMDD-HHMMSS-mmm.db
    const std::string prefix = kBackupPrefix, suffix = kBackupSuffix;
    // The stamp has 8 + 1 + 6 + 1 + 3 = 19 characters. Checking the exact length and the ending
    // also rejects the temporary names ending in .db.part, so an unfinished backup is not listed.
    if (name.size() != prefix.size() + 19 + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string stamp = name.substr(prefix.size(), 19);
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // Positions 8 and 15 hold the dashes after the date and the time. With digits proven
        // everywhere else, std::stoi below cannot throw.
        const bool dash = i == 8 || i == 15;
        if (dash ? stamp[i] != '-' : (stamp[i] < '0' || stamp[i] > '9')) return false;
    }
    auto num = [&](std::size_t at, std::size_t len) { return std::stoi(stamp.substr(at, len)); };
    std::tm utc{};
    utc.tm_year = num(0, 4) - 1900;
    utc.tm_mon = num(4, 2) - 1;
    utc.tm_mday = num(6, 2);
    utc.tm_hour = num(9, 2);
    utc.tm_min = num(11, 2);
    utc.tm_sec = num(13, 2);
    // timegm reads the fields as UTC, matching gmtime_r in BackupName. With mktime the result
    // would shift with the machine's time zone.
    utcMillis = static_cast<std::int64_t>(timegm(&utc)) * 1000 + num(16, 3);
    return true;
}

std::int64_t NowUtcMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Copies every page of `from` into the file `to` (created or overwritten) with SQLite's online
// backup, leaving it in rollback-journal mode so reading it later leaves no -wal or -shm beside it.
bool CopyDatabase(sqlite3* from, const std::string& to, std::string* error) {
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(to.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // No syncs: they cost a start ~50 ms here, and a copy torn by a power cut fails its integrity
    // check and is skipped like any damaged backup.
    if (rc == SQLITE_OK) rc = sqlite3_exec(dest, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // The online backup reads through the open source connection, so pages still in its WAL
        // are copied too. Copying the main file alone would miss them.
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", from, "main");
        if (!b) {
            rc = sqlite3_errcode(dest);
        } else {
            // Passing -1 copies everything in one call, and SQLITE_DONE is the success code. The
            // finish call is needed in any case to free the backup. A busy step makes finish
            // return SQLITE_OK, so the step's own code must be kept unless it was SQLITE_DONE.
            rc = sqlite3_backup_step(b, -1);
            const int fin = sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? fin : rc;
        }
        // The copied header also carries the source's WAL setting, so the mode can be switched
        // only once the pages are in place.
        if (rc == SQLITE_OK) rc = sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK && error) *error = dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc);
    if (rc != SQLITE_OK && error && error->empty()) *error = sqlite3_errstr(rc);
    // sqlite3_open_v2 usually hands back a connection even when it fails, so it is closed on every
    // path. The error text was copied above because it dies with the connection.
    sqlite3_close_v2(dest);
    return rc == SQLITE_OK;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

// Loads both tables of a file without touching this object's stores. On failure out is left empty,
// never half filled.
bool Storage::ReadFile(const std::string& path, SaveData& out, std::string* error, int* schema) {
    out = SaveData{};
    auto failWith = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return failWith("not a file");
    sqlite3* db = nullptr;
    // Read-write without create: a WAL file needs its -shm, which a read-only connection cannot make.
    // Nothing is written.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string problem;
    if (rc != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    } else {
        // SQLite reads little of a file at opening, so one that is not a database often passes the
        // open and is found out only here.
        const std::string check = IntegrityCheck(db, &rc);
        int version = 0;
        if (rc != SQLITE_OK) problem = std::string("integrity check: ") + sqlite3_errmsg(db);
        else if (check != "ok") problem = "integrity check: " + check;
        else if ((rc = UserVersion(db, &version)) != SQLITE_OK) problem = sqlite3_errmsg(db);
        else if ((rc = ReadTable(db, kTableNames[0], out.prefs)) != SQLITE_OK ||
                 (rc = ReadTable(db, kTableNames[1], out.settings)) != SQLITE_OK)
            problem = std::string("read: ") + sqlite3_errmsg(db);
        // Reported even when a later check fails, and 0 if the version could not be read. It is
        // judged by the caller: this function accepts files of any layout version.
        if (schema) *schema = version;
    }
    sqlite3_close_v2(db);
    if (!problem.empty()) {
        out = SaveData{};
        return failWith(problem);
    }
    return true;
}

std::vector<BackupInfo> Storage::ListBackups(const std::string& backupDir) {
    std::vector<BackupInfo> found;
    std::error_code ec;
    if (backupDir.empty() || !fs::is_directory(backupDir, ec)) return found;
    for (const auto& entry : fs::directory_iterator(backupDir, ec)) {
        std::int64_t when = 0;
        if (!entry.is_regular_file(ec) || !ParseBackupName(entry.path().filename().string(), when)) continue;
        found.push_back({entry.path().string(), when});
    }
    // All paths share one folder and the names sort by time, so descending path order puts the
    // newest first. Pruning and restoring both depend on that.
    std::sort(found.begin(), found.end(), [](const BackupInfo& a, const BackupInfo& b) { return a.path > b.path; });
    return found;
}

std::vector<BackupInfo> Storage::Backups() const { return ListBackups(m_Impl->options.backupDir); }
Storage::Outcome Storage::LastOutcome() const { return m_Impl->outcome; }
// The pointer refers to a field of this Storage, which the next Open resets.
const BackupInfo* Storage::RestoredBackup() const {
    return m_Impl->restored.path.empty() ? nullptr : &m_Impl->restored;
}

SaveData Storage::Snapshot() const { return SaveData{m_Prefs.m_Cache, m_Settings.m_Cache}; }

// Returns false without a report when no store is open or no folder is set; other failures are
// reported. None of them affects the open store.
bool Storage::MakeBackup() {
    Impl& impl = *m_Impl;
    const std::string& dir = impl.options.backupDir;
    if (!impl.db || dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Report("Store '" + impl.path + "': cannot make the backup folder '" + dir + "' (" + ec.message() +
               "); no backup this time");
        return false;
    }
    // If a backup already has this millisecond, the time is moved on until the name is free. With
    // -234 taken, the new one becomes -235 and still sorts after it.
    std::int64_t when = NowUtcMillis();
    while (fs::exists(fs::path(dir) / BackupName(when), ec)) ++when;
    const std::string target = (fs::path(dir) / BackupName(when)).string();
    // Written under a temporary name, so a backup cut short by a kill never looks like the newest.
    const std::string part = target + ".part";
    std::string err;
    if (!CopyDatabase(impl.db, part, &err)) {
        fs::remove(part, ec);
        Report("Store '" + impl.path + "': backup to '" + target + "' failed (" + err + "); the game goes on");
        return false;
    }
    // Within one folder the rename makes the finished file appear under its real name in one step.
    fs::rename(part, target, ec);
    if (ec) {
        fs::remove(part, ec);
        Report("Store '" + impl.path + "': backup to '" + target + "' failed (" + ec.message() + "); the game goes on");
        return false;
    }
    // Old backups go only once the new one is in place, so a failed backup never reduces what can
    // be restored.
    std::vector<BackupInfo> all = ListBackups(dir);
    // The list runs from newest to oldest. With keepBackups at 3 and five files, indexes 3 and 4
    // go, the two oldest. A setting of 0 or less counts as 1, so the backup just made survives.
    for (std::size_t i = static_cast<std::size_t>(std::max(impl.options.keepBackups, 1)); i < all.size(); ++i)
        fs::remove(all[i].path, ec);
    // Temporary files left by runs that were killed while copying. ListBackups does not see them,
    // so the pruning above cannot reach them.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".part" && entry.path() != fs::path(part)) fs::remove(entry.path(), ec);
    return true;
}

// Swaps the content of both tables in one transaction: the file and the caches either both hold
// the new data or both keep the old.
bool Storage::ReplaceAll(const SaveData& data, std::string* error) {
    Impl& impl = *m_Impl;
    auto failWith = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!impl.db) return failWith("the store is not open");
    // Pending changes must be out first. SQLite refuses a BEGIN inside an open transaction, and a
    // later replay would put old keys on top of the new data.
    CommitNow();
    // With neither flag set, the sets of changed keys are empty as well, since a noted key goes
    // with an open transaction or a pending replay.
    if (impl.inTransaction || impl.needReplay) return failWith("earlier changes could not be saved");
    int rc = SQLITE_OK;
    if (!Impl::StepOnce(impl.begin, &rc)) return failWith("begin: " + impl.ErrorText(rc));
    const KeyValueStore::Table* tables[kTableCount] = {&data.prefs, &data.settings};
    bool ok = true;
    for (int t = 0; ok && t < kTableCount; ++t) {
        ok = (rc = impl.StepRemoveAll(t)) == SQLITE_DONE;
        for (auto it = tables[t]->begin(); ok && it != tables[t]->end(); ++it)
            ok = (rc = impl.StepUpsert(t, it->first, it->second)) == SQLITE_DONE;
    }
    if (ok) ok = Impl::StepOnce(impl.commit, &rc);
    if (!ok) {
        // Taken before the ROLLBACK, which would replace the connection's error text.
        const std::string why = impl.ErrorText(rc);
        // Some errors make SQLite roll back by itself. Autocommit is on again in that case and a
        // second ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(impl.db)) sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failWith(why);
    }
    // The caches change only after the commit has succeeded, so on every failure above the game
    // keeps the values it had.
    m_Prefs.m_Cache = data.prefs;
    m_Settings.m_Cache = data.settings;
    return true;
}

bool Storage::Open(const std::string& path, ErrorSink onError, StorageOptions options) {
    // Comes before the new sink and path are set, so trouble with saving the old store is reported
    // under its own name to its own sink.
    Close();
    Impl& impl = *m_Impl;
    impl.sink = std::move(onError);
    impl.path = path;
    impl.options = std::move(options);
    impl.movedAside.clear();
    impl.restored = BackupInfo{};
    impl.outcome = Outcome::InMemory;
    // From here on, a failed opening leaves two empty stores that still work in memory, with
    // nothing carried over from the former file.
    for (KeyValueStore* store : {&m_Prefs, &m_Settings}) {
        store->m_Cache.clear();
        store->m_Dirty.clear();
        store->m_ClearedSinceCommit = false;
    }

    // SQLite would accept an empty name and open a temporary database that vanishes when closed,
    // so progress would only seem to be saved.
    if (path.empty()) {
        Report("Store: no file name given; progress is kept in memory only");
        return false;
    }
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) {
            Report("Store '" + path + "' cannot be opened: cannot create folder '" + parent.string() + "' (" +
                   ec.message() + "); progress is kept in memory only");
            return false;
        }
    }

    // One full try at opening, used for the file as found, for a restored backup and for a fresh
    // store. On Ok the connection is open, the statements are prepared and both caches are filled;
    // on any other result the connection is closed again.
    auto attempt = [&]() -> Attempt {
        Attempt a;
        auto fail = [&](int rc, const std::string& what, bool schemaStep) {
            // A plain SQLITE_ERROR counts as damage only in steps that touch the tables. There it
            // means the tables do not fit, for example a prefs table whose key is not unique,
            // which the upsert cannot use.
            a.result = (IsBrokenCode(rc) || (schemaStep && (rc & 0xff) == SQLITE_ERROR)) ? OpenResult::Broken
                                                                                         : OpenResult::Unavailable;
            // The text is taken before CloseDb, while the connection that holds it still exists.
            a.message = what + ": " + impl.ErrorText(rc);
            for (KeyValueStore* store : {&m_Prefs, &m_Settings}) store->m_Cache.clear();
            impl.CloseDb();
            return a;
        };

        int rc = sqlite3_open_v2(path.c_str(), &impl.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "open", false);
        sqlite3_extended_result_codes(impl.db, 1);
        sqlite3_busy_timeout(impl.db, kBusyTimeoutMs);

        // Nothing is written before the file has passed the check, so a damaged one is moved aside
        // exactly as it was found.
        std::string check;
        rc = impl.ExecFirst("PRAGMA integrity_check", &check);
        if (rc != SQLITE_OK) return fail(rc, "integrity check", false);
        if (check != "ok") {
            a.result = OpenResult::Broken;
            a.message = "integrity check: " + check;
            impl.CloseDb();
            return a;
        }
        int version = 0;
        rc = UserVersion(impl.db, &version);
        if (rc != SQLITE_OK) return fail(rc, "layout version", false);
        // Tested before the tables are created and the version is set, so a newer layout is not
        // altered or marked with the lower number.
        if (version > kSchemaVersion) {
            a.result = OpenResult::Unavailable;
            a.fullMessage = "Store '" + path + "' was written by a newer version of the game (layout " +
                            std::to_string(version) + ", this version knows up to " + std::to_string(kSchemaVersion) +
                            "); it is left untouched and progress is kept in memory only";
            impl.CloseDb();
            return a;
        }
        // SQLite falls back to read-only when a file cannot be opened for writing, without
        // reporting an error. The caches are filled here and the connection closed, so getters
        // show the saved values while sets stay in memory.
        if (sqlite3_db_readonly(impl.db, "main") == 1) {
            // What is there still shows; it is just never written.
            a.result = OpenResult::Unavailable;
            if (ReadTable(impl.db, kTableNames[0], m_Prefs.m_Cache) != SQLITE_OK ||
                ReadTable(impl.db, kTableNames[1], m_Settings.m_Cache) != SQLITE_OK) {
                for (KeyValueStore* store : {&m_Prefs, &m_Settings}) store->m_Cache.clear();
            }
            a.fullMessage = "Store '" + path +
                            "' is read-only; the file is left as it is and progress of this run is kept in memory only";
            impl.CloseDb();
            return a;
        }

        for (int t = 0; t < kTableCount; ++t) {
            const std::string name = kTableNames[t];
            // The value column has no declared type, so SQLite stores what was bound without
            // converting it. That is what lets TypeOf tell 1 from 1.0 after a restart.
            rc = impl.ExecFirst(("CREATE TABLE IF NOT EXISTS " + name + "(key TEXT PRIMARY KEY, value)").c_str(),
                                nullptr);
            if (rc != SQLITE_OK) return fail(rc, "table " + name, true);
            // The upsert needs the key to be unique: a foreign table of that name fails here.
            rc = impl.Prepare("INSERT INTO " + name +
                                  "(key, value) VALUES(?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              &impl.upsert[t]);
            if (rc == SQLITE_OK) rc = impl.Prepare("DELETE FROM " + name + " WHERE key = ?1", &impl.remove[t]);
            if (rc == SQLITE_OK) rc = impl.Prepare("DELETE FROM " + name, &impl.removeAll[t]);
            if (rc != SQLITE_OK) return fail(rc, "table " + name, true);
        }
        rc = impl.Prepare("BEGIN", &impl.begin);
        if (rc == SQLITE_OK) rc = impl.Prepare("COMMIT", &impl.commit);
        if (rc != SQLITE_OK) return fail(rc, "prepare", false);
        // Raised once the tables exist and their statements could be prepared.
        if (version < kSchemaVersion) {
            rc = impl.ExecFirst(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str(), nullptr);
            if (rc != SQLITE_OK) return fail(rc, "layout version", false);
        }

        std::string mode;
        rc = impl.ExecFirst("PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) return fail(rc, "journal mode", false);
        if (mode != "wal") {
            Report("Store '" + path + "': WAL journal not available (journal mode is '" + mode +
                   "'); a killed process may lose more than one frame");
        }
        // In WAL mode this leaves out the sync at each commit, which keeps frequent commits cheap.
        // A killed process loses no commit; a power cut may lose the latest ones but does not
        // damage the file.
        rc = impl.ExecFirst("PRAGMA synchronous=NORMAL", nullptr);
        if (rc != SQLITE_OK) return fail(rc, "synchronous", false);

        for (int t = 0; t < kTableCount; ++t) {
            KeyValueStore& store = t == 0 ? m_Prefs : m_Settings;
            rc = ReadTable(impl.db, kTableNames[t], store.m_Cache);
            if (rc != SQLITE_OK) return fail(rc, std::string("read ") + kTableNames[t], true);
        }
        return a;
    };

    {
        // A restore cut short: a finished copy without a store is the store; a copy beside a store
        // was never finished.
        std::error_code ec;
        const std::string restoring = path + ".restoring";
        // A journal beside the copy means its last transaction did not finish. The copy is used
        // only if there is no journal and no store, the state left by a kill after the damaged
        // file was moved away and before the copy was renamed.
        if (fs::exists(restoring, ec)) {
            if (!fs::exists(path, ec) && !fs::exists(restoring + "-journal", ec)) {
                fs::rename(restoring, path, ec);
                if (!ec) Report("Store '" + path + "': finished a restore that was cut short");
            } else {
                for (const char* suffix : {"", "-journal"}) fs::remove(restoring + suffix, ec);
            }
        }
    }
    // SQLite takes an empty file for a new database. A process killed in its very first open leaves
    // one, and that is just a new store; but once backups exist the store had content, so an empty
    // file lost it, and a backup still holds it.
    Attempt first;
    {
        std::error_code ec;
        // False for a missing file as well, so a first start with no store goes straight to the
        // normal opening.
        auto emptyFile = [&](const std::string& name) {
            return fs::is_regular_file(name, ec) && fs::file_size(name, ec) == 0 && !ec;
        };
        // The WAL is examined too because committed content may still sit there while the main
        // file is empty. Without backups nothing could be restored, so the file is then opened as
        // a new store.
        if (emptyFile(path) && (!fs::exists(path + "-wal", ec) || emptyFile(path + "-wal")) && !Backups().empty()) {
            first.result = OpenResult::Broken;
            first.message = "the file is empty";
        } else {
            first = attempt();
        }
    }
    if (first.result == OpenResult::Ok) {
        impl.outcome = Outcome::Opened;
        // An empty store has nothing worth a backup slot.
        if (!impl.options.backupDir.empty() && impl.options.backupOnOpen &&
            !(m_Prefs.m_Cache.empty() && m_Settings.m_Cache.empty()))
            MakeBackup();
        return true;
    }
    // The file may be sound but locked, write-protected or from a newer game, so neither it nor
    // the backups are touched. IsOpen stays false.
    if (first.result == OpenResult::Unavailable) {
        Report(!first.fullMessage.empty() ? first.fullMessage
                                          : "Store '" + path + "' cannot be opened (" + first.message +
                                                "); the file is left as it is and progress is kept in memory only");
        return false;
    }

    // Damaged: the newest good backup is copied beside the file first, then the damaged file is
    // moved aside for inspection and the copy takes its place. A kill at any point leaves either
    // the damaged file (the next start does it again) or the finished copy (the next start uses it).
    const std::string restoring = path + ".restoring";
    std::error_code ec;
    std::vector<std::string> skipped;
    std::optional<BackupInfo> chosen;
    // Goes from newest to oldest and stops at the first backup that passes its checks and copies
    // completely.
    for (const BackupInfo& backup : Backups()) {
        SaveData probe;
        std::string why;
        int schema = 0;
        // A full trial read: integrity, layout version and both tables. The loaded data is
        // dropped, as the restore copies the file's pages.
        if (!ReadFile(backup.path, probe, &why, &schema)) {
            skipped.push_back(Quoted(backup.path) + " (" + why + ")");
            continue;
        }
        if (schema > kSchemaVersion) {
            skipped.push_back(Quoted(backup.path) + " (from a newer version)");
            continue;
        }
        sqlite3* src = nullptr;
        const bool copied = sqlite3_open_v2(backup.path.c_str(), &src, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                            CopyDatabase(src, restoring, &why);
        sqlite3_close_v2(src);
        if (copied) {
            chosen = backup;
            break;
        }
        skipped.push_back(Quoted(backup.path) + " (" + why + ")");
        // A partial copy must not remain, or a later start without a store could take it for a
        // finished restore.
        for (const char* suffix : {"", "-journal"}) fs::remove(restoring + suffix, ec);
    }

    std::string aside = path + ".corrupt-" + Timestamp();
    {
        const std::string base = aside;
        // The companion files move to the same name plus their suffix, so each of those names must
        // be free too; a rename could otherwise overwrite files kept from earlier damage. Taken
        // names lead to -1, then -2 and so on.
        auto taken = [&](const std::string& name) {
            return fs::exists(name, ec) || fs::exists(name + "-wal", ec) || fs::exists(name + "-shm", ec) ||
                   fs::exists(name + "-journal", ec);
        };
        for (int n = 1; taken(aside); ++n) {
            aside = base + "-" + std::to_string(n);
        }
    }
    auto dropCopy = [&] {
        for (const char* suffix : {"", "-journal"}) fs::remove(restoring + suffix, ec);
    };
    fs::rename(path, aside, ec);
    if (ec) {
        Report("Store '" + path + "' is damaged (" + first.message + ") and cannot be moved aside (" + ec.message() +
               "); progress is kept in memory only");
        dropCopy();
        return false;
    }
    // A stale WAL or journal beside a fresh file would be replayed into it, so a failure here also stops us.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            Report("Store '" + path + "' is damaged (" + first.message + ") and '" + from +
                   "' cannot be moved aside (" + ec.message() + "); progress is kept in memory only");
            dropCopy();
            return false;
        }
    }
    impl.movedAside = aside;

    if (chosen) {
        fs::rename(restoring, path, ec);
        // After a failed rename no opening is tried. Since attempt creates a missing file, it
        // would make an empty store and report it as a restored backup.
        Attempt restored = ec ? Attempt{OpenResult::Broken, ec.message(), {}} : attempt();
        if (restored.result == OpenResult::Ok) {
            impl.outcome = Outcome::Restored;
            impl.restored = *chosen;
            std::string message = "Store '" + path + "' is damaged (" + first.message + "); moved it to '" + aside +
                                  "' and restored the backup '" + chosen->path + "'";
            for (const std::string& s : skipped) message += "; skipped the damaged backup " + s;
            Report(message);
            return true;
        }
        skipped.push_back(Quoted(chosen->path) + " (" + restored.message + ")");
        dropCopy();
        // Clears whatever the failed restore left under the store's name, so the next try starts
        // from nothing.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
    }

    std::string message = "Store '" + path + "' is damaged (" + first.message + "); moved it to '" + aside + "' and ";
    message += skipped.empty() ? "started a fresh store" : "started a fresh store, as no backup was good";
    for (const std::string& s : skipped) message += "; skipped the damaged backup " + s;
    // Sent before the next try, so the log says where the damaged file went even if a fresh store
    // cannot be opened.
    Report(message);
    Attempt second = attempt();
    if (second.result == OpenResult::Ok) {
        impl.outcome = Outcome::Fresh;
        return true;
    }
    Report("Store '" + path + "': a fresh store cannot be opened either (" + second.message +
           "); progress is kept in memory only");
    return false;
}

void Storage::Close() {
    // Makes repeated calls harmless: Open closes first, and the destructor closes again. The
    // caches keep their content after closing.
    if (!m_Impl->db) return;
    CommitNow();
    if (m_Impl->inTransaction || m_Impl->needReplay)
        Report("Store '" + m_Impl->path + "': closed with changes that could not be saved");
    m_Impl->CloseDb();
}

// Ends the current transaction, after replaying a lost one if needed. With nothing pending it
// costs no file access, so it can run every frame.
void Storage::CommitNow() {
    Impl& impl = *m_Impl;
    if (!impl.db) return;
    // A successful BeginWrite has rewritten the lost changes into a new transaction, which is
    // committed right below. On failure the replay stays pending for the next call.
    if (impl.needReplay && !impl.inTransaction && !BeginWrite()) return;
    if (!impl.inTransaction) return;
    int rc = SQLITE_OK;
    if (Impl::StepOnce(impl.commit, &rc)) {
        impl.inTransaction = false;
        impl.writeFailing = false;
        // What is now in the file needs no replay. These notes are cleared only here after a good
        // commit, so a replay that fails can be repeated in full.
        for (KeyValueStore* store : {&m_Prefs, &m_Settings}) {
            store->m_Dirty.clear();
            store->m_ClearedSinceCommit = false;
        }
        return;
    }
    // Autocommit on means that the transaction is gone. If it is off, as after a busy error, the
    // transaction is still open with its changes, and the next call simply tries the COMMIT again.
    if (sqlite3_get_autocommit(impl.db)) {
        // SQLite rolled the frame back: its changes are rewritten from the caches at the next commit.
        impl.inTransaction = false;
        impl.needReplay = true;
    }
    // If three commits in a row fail and the fourth succeeds, there is one report and the count
    // rises by 1.
    if (!impl.writeFailing) {
        impl.writeFailing = true;
        ++impl.writeFailures;
        Report("Store '" + impl.path + "': commit failed (" + impl.ErrorText(rc) + "); retrying at the next frame");
    }
}

void Storage::CommitFrame() { CommitNow(); }

// Shared end of every failed BEGIN, write and replay. Dropping the transaction also drops earlier
// good writes in it, which is why the replay covers all noted keys and not just the one that
// failed.
void Storage::WriteFailed(int rc, const std::string& what) {
    Impl& impl = *m_Impl;
    // Drop the whole frame rather than commit it with a hole; the caches still hold every value and
    // the next write or commit rewrites all of them.
    if (!sqlite3_get_autocommit(impl.db)) sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
    impl.inTransaction = false;
    impl.needReplay = true;
    if (!impl.writeFailing) {
        impl.writeFailing = true;
        ++impl.writeFailures;
        Report("Store '" + impl.path + "': " + what + " failed (" + impl.ErrorText(rc) +
               "); values are kept in memory and written again at the next commit");
    }
}

// Makes sure a transaction is open and holds all earlier lost changes. On false, WriteFailed has
// already dropped the transaction and set needReplay, so callers just return.
bool Storage::BeginWrite() {
    Impl& impl = *m_Impl;
    if (impl.inTransaction) return true;
    int rc = SQLITE_OK;
    if (!Impl::StepOnce(impl.begin, &rc)) {
        WriteFailed(rc, "begin");
        return false;
    }
    impl.inTransaction = true;
    if (!impl.needReplay) return true;
    // The last frame was rolled back: rewrite everything changed since the last good commit.
    for (int t = 0; t < kTableCount; ++t) {
        KeyValueStore& store = t == 0 ? m_Prefs : m_Settings;
        // The clearing comes before the single keys because those were changed after it. After
        // DeleteAll and then SetInt("a", 1), the replay empties the table and then writes a; the
        // other order would lose a.
        if (store.m_ClearedSinceCommit && (rc = impl.StepRemoveAll(t)) != SQLITE_DONE) {
            WriteFailed(rc, "rewrite");
            return false;
        }
        for (const std::string& key : store.m_Dirty) {
            auto it = store.m_Cache.find(key);
            // A noted key that is absent from the cache was deleted, so it is deleted in the file.
            // Only the latest value is written, however often the key changed.
            rc = it != store.m_Cache.end() ? impl.StepUpsert(t, key, it->second) : impl.StepRemove(t, key);
            if (rc != SQLITE_DONE) {
                WriteFailed(rc, "rewrite of '" + key + "'");
                return false;
            }
        }
    }
    // Cleared only when every row went in. The rows are still uncommitted, so the sets of changed
    // keys stay filled until CommitNow succeeds.
    impl.needReplay = false;
    return true;
}

// The first write after a commit opens the transaction and later ones join it, so many sets in a
// frame cost one commit. The caller must have updated the cache and noted the key already, as a
// failure here is repaired from those.
void Storage::WriteValue(int table, const std::string& key, const KeyValueStore::Value& v) {
    if (m_Impl->needReplay) return;  // a failed frame is redone at the commit, not at every set
    if (!BeginWrite()) return;
    const int rc = m_Impl->StepUpsert(table, key, v);
    if (rc != SQLITE_DONE) WriteFailed(rc, "write of '" + key + "'");
}

void Storage::WriteDelete(int table, const std::string& key) {
    // The key is already noted as changed and missing from the cache, so the pending replay will
    // delete it.
    if (m_Impl->needReplay) return;
    if (!BeginWrite()) return;
    const int rc = m_Impl->StepRemove(table, key);
    if (rc != SQLITE_DONE) WriteFailed(rc, "delete of '" + key + "'");
}

void Storage::WriteDeleteAll(int table) {
    // The caller has set m_ClearedSinceCommit, so the pending replay empties the table before it
    // writes any key.
    if (m_Impl->needReplay) return;
    if (!BeginWrite()) return;
    const int rc = m_Impl->StepRemoveAll(table);
    if (rc != SQLITE_DONE) WriteFailed(rc, std::string("clearing ") + kTableNames[table]);
}

}  // namespace tw
