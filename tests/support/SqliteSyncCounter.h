/*
 * Wraps SQLite's default VFS to count journal opens and syncs. The constructor copies the VFS in
 * place, replaces its open function and registers the copy as default. Each file opened through it
 * holds the real file behind its own and a method table that forwards to it, with the sync entry
 * also counting. Counters are atomic because syncs may come from several threads. Connections
 * opened through the wrapper have to be closed before the counter is destroyed, since SQLite keeps
 * a pointer to the VFS inside it.
 */
#pragma once

// Counts what SQLite asks of the disk while it lives: the rollback journals
// opened (one per write transaction in the database's journal mode) and
// the syncs, each split into those of the thread that made the counter (the
// main thread) and those of other threads. It installs itself as the
// default VFS in front of the one in place, so connections opened while it
// lives are counted; connections opened before it are not. One at a time.

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace support {

class SqliteSyncCounter final {
public:
    struct Counts {
        int journals = 0; // write transactions
        int mainSyncs = 0;
        int otherSyncs = 0;

        friend bool operator==(const Counts&, const Counts&) = default;
    };

    SqliteSyncCounter()
        : m_main(std::this_thread::get_id())
    {
        m_real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real VFS's other functions, such as delete and access; only opening
        // is intercepted.
        m_vfs = *m_real;
        m_vfs.zName = "velmora-sync-counter";
        // SQLite allocates this many bytes for each file, so there has to be room for our struct
        // and the real file behind it.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = &open;
        // Set before registration, so the first sync through the new VFS already finds its
        // counter.
        s_active = this;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~SqliteSyncCounter()
    {
        // Registering the real VFS again with 1 makes it the default once more.
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_real, 1);
        s_active = nullptr;
    }
    SqliteSyncCounter(const SqliteSyncCounter&) = delete;
    SqliteSyncCounter& operator=(const SqliteSyncCounter&) = delete;

    Counts counts() const { return { m_journals.load(), m_mainSyncs.load(), m_otherSyncs.load() }; }
    // What was counted since the last call.
    Counts take()
    {
        // One snapshot serves both the difference and the new baseline, so a count arriving
        // meanwhile falls into the next call. With 3 journals taken before and 5 now, the result
        // is 2.
        const Counts now = counts();
        const Counts since { now.journals - m_taken.journals, now.mainSyncs - m_taken.mainSyncs,
            now.otherSyncs - m_taken.otherSyncs };
        m_taken = now;
        return since;
    }

private:
    // Our file, with the real VFS's file right after it.
    struct File {
        // Has to stay the first member: SQLite handles a sqlite3_file pointer that the callbacks
        // cast back to File.
        sqlite3_file base;
        sqlite3_file* real;
        // A copy per file, because the real VFS may give different files different method tables.
        sqlite3_io_methods methods;
    };

    static sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* self = static_cast<SqliteSyncCounter*>(vfs->pAppData);
        auto* ours = reinterpret_cast<File*>(file);
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        // Null methods tell SQLite that there is nothing to close if the open fails.
        ours->base.pMethods = nullptr;
        const int rc = self->m_real->xOpen(self->m_real, name, ours->real, flags, outFlags);
        // The real file was not opened far enough to need closing. If it has methods even after an
        // error, it is wrapped below, since SQLite will still call xClose on it.
        if (ours->real->pMethods == nullptr) {
            return rc;
        }
        // Only the main database's rollback journal carries this flag; WAL files and temporary
        // journals have flags of their own.
        if ((flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 && rc == SQLITE_OK) {
            ++self->m_journals;
        }
        ours->methods = *ours->real->pMethods;
        fillMethods(ours->methods);
        ours->base.pMethods = &ours->methods;
        return rc;
    }

    // Each entry swaps our file for the real one before forwarding, as the real methods expect
    // their own struct. The lambdas capture nothing, so they convert to the plain C function
    // pointers SQLite wants.
    static void fillMethods(sqlite3_io_methods& m)
    {
        m.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xWrite(inner(f), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return inner(f)->pMethods->xTruncate(inner(f), s); };
        m.xSync = [](sqlite3_file* f, int flags) {
            // Loaded once, so the null check and the use see the same pointer. With no counter
            // active the sync is still forwarded.
            if (SqliteSyncCounter* self = s_active) {
                ++(std::this_thread::get_id() == self->m_main ? self->m_mainSyncs : self->m_otherSyncs);
            }
            return inner(f)->pMethods->xSync(inner(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return inner(f)->pMethods->xFileSize(inner(f), s); };
        m.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); };
        m.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); };
        // The shared-memory entries exist from version 2 of the table and the fetch entries from
        // version 3, so older tables are left without them.
        if (m.iVersion >= 2) {
            m.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) {
                return inner(f)->pMethods->xShmMap(inner(f), r, s, e, p);
            };
            m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return inner(f)->pMethods->xShmLock(inner(f), o, n, fl); };
            m.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); };
        }
        if (m.iVersion >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return inner(f)->pMethods->xFetch(inner(f), o, n, p); };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), o, p); };
        }
    }

    // xSync receives only the file, not the VFS, so it finds the counter through this pointer.
    static inline std::atomic<SqliteSyncCounter*> s_active { nullptr };

    std::thread::id m_main;
    sqlite3_vfs* m_real = nullptr;
    sqlite3_vfs m_vfs {};
    std::atomic<int> m_journals { 0 };
    std::atomic<int> m_mainSyncs { 0 };
    std::atomic<int> m_otherSyncs { 0 };
    Counts m_taken;
};

} // namespace support
