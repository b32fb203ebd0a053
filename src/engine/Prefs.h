#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace tw {

class Storage;

// One table of typed values keyed by string. Reads are served from a cache that is loaded when the
// owning Storage opens, so a get never touches the disk; a set writes the row at once inside the
// frame's transaction (see Storage).
//
// Types: ints and bools are stored as INTEGER (bool as 0/1), floats as REAL, strings as TEXT. A read
// returns the stored value only when its type matches the getter (GetBool accepts any INTEGER,
// non-zero = true; GetInt also needs the value to fit in an int); on any mismatch it returns the
// default, the same as for an absent key. A value set of one type replaces the key's old value of
// whatever type.
//
// Without an open Storage the store still works in memory, so the game keeps running when the disk
// does not cooperate; nothing then persists.
class KeyValueStore {
public:
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool GetBool(const std::string& key, bool def = false) const;

    void SetInt(const std::string& key, int v);
    // NaN cannot be kept (SQLite turns it into NULL): it is refused with an error and the old value stays.
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    void SetBool(const std::string& key, bool v);

    // What a key holds, whatever its type; for callers that must tell a value of the wrong type
    // from an absent one.
    enum class StoredType { None, Integer, Real, Text, Blob, Null };
    StoredType TypeOf(const std::string& key) const;
    // The INTEGER value of a key, if that is what it holds (any 64-bit value).
    bool GetInt64(const std::string& key, std::int64_t& out) const;
    // The value as readable text for a message: numbers in full, text as is, a BLOB by its size.
    std::string Describe(const std::string& key) const;
    // Copies a key's value, keeping its type, under another key (a no-op for an absent key).
    void CopyValue(const std::string& from, const std::string& to);

    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Commits everything set so far, in both stores of the owning Storage.
    void Save();
    // Sorted.
    std::vector<std::string> Keys() const;

    // Rows of other types (BLOB, NULL) written by someone else are kept, with their bytes, so
    // HasKey sees them and a copy keeps them as they were.
    struct Other {
        bool isNull = true;
        std::string blob;
        bool operator==(const Other&) const = default;
    };
    // A row's value with its SQLite type: INTEGER, REAL, TEXT, or BLOB/NULL.
    using Value = std::variant<std::int64_t, double, std::string, Other>;
    using Table = std::map<std::string, Value, std::less<>>;
    const Table& Rows() const { return m_Cache; }
    // The Storage this table belongs to (its file, its backups).
    const Storage& Owner() const { return m_Owner; }

private:
    friend class Storage;

    KeyValueStore(Storage& owner, int table) : m_Owner(owner), m_Table(table) {}
    void Put(const std::string& key, Value v);

    Storage& m_Owner;
    int m_Table;
    Table m_Cache;
    // Keys changed since the last successful commit, replayed if SQLite rolls that transaction back.
    std::set<std::string, std::less<>> m_Dirty;
    bool m_ClearedSinceCommit = false;
};

// Both tables of a store, as a whole: what export writes, import reads and a backup holds.
struct SaveData {
    KeyValueStore::Table prefs;
    KeyValueStore::Table settings;
    bool operator==(const SaveData&) const = default;
};

// A copy of save.db in the backup folder, named save-YYYYMMDD-HHMMSS-mmm.db after its UTC time, so
// names sort by age.
struct BackupInfo {
    std::string path;
    std::int64_t utcMillis = 0;
};

struct StorageOptions {
    // Where the start's backups go and damaged files are restored from; empty: neither.
    std::string backupDir;
    int keepBackups = 3;
    // A clean open copies the file into the backup folder first.
    bool backupOnOpen = true;
};

// The file save.db holding the preference store (table prefs) and the settings store (table
// settings). WAL journal with synchronous NORMAL: a commit survives a killed process, and a set costs
// microseconds because the transaction stays open for the whole frame. A killed process therefore
// loses at most the frame it was in.
//
// Opening checks the file (integrity_check: quick_check would pass an index that disagrees with its
// table, and writes would then land where the next read does not see them). A damaged file (not a database, corrupt
// pages, a table we cannot use) is renamed to save.db.corrupt-<timestamp> together with its -wal and -shm, reported
// through the error sink, and a fresh file takes its place. Errors that say nothing about the file's
// content (no permission, I/O error, locked) leave the file where it is: the stores then run in memory
// only. Nothing here throws.
//
// With a backup folder, a clean open first copies the file there (SQLite's online backup; the last
// few are kept), and a damaged file, once moved aside, is replaced by the newest backup that passes
// the check; only without one does a fresh store start.
//
// The file's PRAGMA user_version is the layout version of the store. A file from a newer version is
// never written: it is left untouched and the stores run in memory.
class Storage {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    Storage();
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    static constexpr int kSchemaVersion = 1;

    // How the last Open ended.
    enum class Outcome {
        Opened,    // the file as it was
        Restored,  // the file was damaged; the newest good backup took its place
        Fresh,     // the file was damaged and no backup was good: an empty store
        InMemory,  // no file could be used (or may be written); nothing persists this run
    };

    // Errors go to onError, or to stderr without one. False when no file could be used at all.
    bool Open(const std::string& path, ErrorSink onError = {}, StorageOptions options = {});
    void Close();
    // End of frame: commits the frame's transaction when anything was set.
    void CommitFrame();
    // Pause, focus loss, quit.
    void CommitNow();
    bool IsOpen() const;
    // True while something set is not yet committed to the file: after a failed commit it stays
    // true until a commit succeeds, so nothing reports a failed frame as saved.
    bool HasUnsavedChanges() const;
    // How many times writing has started to fail (a full disk, a lost lock): each new failure after
    // a good commit counts once, so the game can tell the player once per episode.
    int WriteFailureCount() const;
    KeyValueStore& Prefs();
    KeyValueStore& Settings();
    // Where a damaged file was moved by the last Open, empty if none.
    std::string MovedAsidePath() const;
    Outcome LastOutcome() const;
    // The backup that replaced a damaged file in the last Open.
    const BackupInfo* RestoredBackup() const;
    // The backup folder's copies, newest first.
    std::vector<BackupInfo> Backups() const;
    static std::vector<BackupInfo> ListBackups(const std::string& backupDir);
    // Copies the open file into the backup folder and drops the oldest beyond the kept count. False
    // (reported) on failure; the store goes on either way.
    bool MakeBackup();

    // Everything in both tables, from the caches.
    SaveData Snapshot() const;
    // Replaces both tables with data in one transaction; on failure nothing changes, on disk or in
    // the caches. Anything set this frame is committed first.
    bool ReplaceAll(const SaveData& data, std::string* error);
    // Reads a store file without writing to it (a backup, a store to export): false with *error when
    // it cannot be opened, fails integrity_check or lacks the tables' layout. *schema gets its
    // user_version.
    static bool ReadFile(const std::string& path, SaveData& out, std::string* error, int* schema = nullptr);

private:
    friend class KeyValueStore;
    struct Impl;

    bool BeginWrite();
    void WriteFailed(int rc, const std::string& what);
    void WriteValue(int table, const std::string& key, const KeyValueStore::Value& v);
    void WriteDelete(int table, const std::string& key);
    void WriteDeleteAll(int table);
    void Report(const std::string& message) const;

    std::unique_ptr<Impl> m_Impl;
    KeyValueStore m_Prefs;
    KeyValueStore m_Settings;
};

}  // namespace tw
