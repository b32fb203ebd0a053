/*
 * Wraps SQLite's default VFS and injects failures on the way to it. The constructor registers the
 * wrapper as the default and the destructor puts the base back. In between, Open lays a File
 * around the real file and gives it the shared method table that Fill builds, whose entries find
 * the real file through Real and call its own methods. The callbacks are plain function pointers
 * with no object to reach, so flags, base and table are static and only one object may live at a
 * time.
 */
#pragma once
// A SQLite VFS around the default one that can make the disk full (every write fails with
// SQLITE_FULL) or open files read-only, as a full disk or a write-protected save would. Installed
// as the default VFS for the life of the object, so the store under test uses it unchanged.
#include <sqlite3.h>

#include <cstring>

namespace tw::test {

class FaultVfs {
public:
    // Looked at on each write, so switching it also affects files that are already open.
    static inline bool diskFull = false;
    // Looked at only in Open: a database that is already open keeps its mode.
    static inline bool readOnly = false;

    FaultVfs() {
        // Must come before the registration below; after it the default is m_Vfs itself, and the
        // callbacks would forward to themselves without end.
        s_Base = sqlite3_vfs_find(nullptr);
        m_Vfs = *s_Base;
        m_Vfs.zName = "tw-fault";
        // SQLite allocates this many bytes per file, so it has to cover the wrapper and the real
        // file behind it: a 16-byte File over a base of 120 asks for 136.
        m_Vfs.szOsFile = static_cast<int>(sizeof(File)) + s_Base->szOsFile;
        m_Vfs.xOpen = &Open;
        m_Vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return s_Base->xDelete(s_Base, name, sync); };
        m_Vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return s_Base->xAccess(s_Base, name, flags, out);
        };
        m_Vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return s_Base->xFullPathname(s_Base, name, n, out);
        };
        diskFull = readOnly = false;
        sqlite3_vfs_register(&m_Vfs, 1);
    }
    // Connections opened through m_Vfs must be closed before this, as they keep a pointer to it.
    ~FaultVfs() {
        sqlite3_vfs_unregister(&m_Vfs);
        sqlite3_vfs_register(s_Base, 1);
        diskFull = readOnly = false;
    }
    // SQLite's list holds the address of m_Vfs, so the object has to stay where it was registered.
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

private:
    struct File {
        // Has to stay the first member: SQLite knows only this part, and the casts between
        // sqlite3_file* and File* need both at one address.
        sqlite3_file base;
        sqlite3_file* real;
    };
    static inline sqlite3_vfs* s_Base = nullptr;
    static inline sqlite3_io_methods s_Methods{};
    sqlite3_vfs m_Vfs{};

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        // The real file sits right behind the File in the block SQLite allocated, so there is
        // nothing to free on close.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // Journals and temporary files keep their flags. CREATE is valid only together with
        // READWRITE, so both go, and a missing database then fails to open instead of being
        // created.
        if (readOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
            flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            flags |= SQLITE_OPEN_READONLY;
        }
        const int rc = s_Base->xOpen(s_Base, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK || !f->real->pMethods) {
            // Null pMethods tells SQLite that there is nothing to close.
            file->pMethods = nullptr;
            return rc;
        }
        // A null xClose marks the table as not yet filled; the first successful open fills it for
        // the later ones.
        if (!s_Methods.xClose) Fill(*f->real->pMethods);
        file->pMethods = &s_Methods;
        return SQLITE_OK;
    }

    static void Fill(const sqlite3_io_methods& m) {
        // The copy carries iVersion over, from which SQLite learns which entries it may call.
        s_Methods = m;
        s_Methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        s_Methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        // The one entry that looks at diskFull: reads, truncation and syncs still reach the real
        // file.
        s_Methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            if (diskFull) return SQLITE_FULL;
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        s_Methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); };
        s_Methods.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
        s_Methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Real(f)->pMethods->xFileSize(Real(f), n);
        };
        s_Methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        s_Methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        s_Methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
        };
        s_Methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return Real(f)->pMethods->xFileControl(Real(f), op, a);
        };
        s_Methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        s_Methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        if (m.iVersion >= 2) {
            s_Methods.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
                return Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, p);
            };
            s_Methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
            };
            s_Methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            s_Methods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
        }
        if (m.iVersion >= 3) {
            // Memory-mapped reads would bypass xRead; writes still come through xWrite.
            s_Methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return Real(f)->pMethods->xFetch(Real(f), o, n, p);
            };
            s_Methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), o, p);
            };
        }
    }
};

}  // namespace tw::test
