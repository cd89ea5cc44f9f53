// frozen_disk.cpp: the counting, freezing SQLite file layer.
#include "support/frozen_disk.h"

#include <sqlite3.h>

#include <cstring>

namespace testing_support {

// Wraps SQLite's default file layer to count the calls that change files and to refuse them from a
// chosen call on. SQLite calls the x functions; each finds the shared State through the file
// record or the layer's pAppData and passes the call on to the wrapped layer. Writes, truncates
// and deletes first ask allowed(), which numbers them from 0 and sets froze at the first refusal.
// The State holds the registered layer itself, so it must outlive the registration and the
// connections opened through it.
struct FrozenDisk::State {
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs layer{};
    long calls = 0;
    long freezeAt = -1;
    bool froze = false;

    /// True when this file-changing call may reach the disk.
    bool allowed() {
        // Refused calls are numbered too. With freezeAt at 2, calls 0 and 1 pass, and call 2 and
        // all later ones are refused.
        const long call = calls++;
        if (freezeAt >= 0 && call >= freezeAt) {
            froze = true;
            return false;
        }
        return true;
    }
};

namespace {

using State = FrozenDisk::State;

State* stateOf(sqlite3_vfs* vfs) { return static_cast<State*>(vfs->pAppData); }

/// Our file record: the wrapped file follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite knows the record only as a sqlite3_file, and of() casts
    // that pointer back.
    sqlite3_file base;
    State* state;
    // The first byte after this record; szOsFile asks SQLite for enough room for both.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int xClose(sqlite3_file* f) {
    sqlite3_file* real = of(f)->real();
    // A wrapped file without methods was never opened, so there is nothing to close.
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return of(f)->real()->pMethods->xRead(of(f)->real(), p, n, at);
}
// A refusal returns before the wrapped layer is called, so not even part of the data is written;
// SQLite sees an ordinary I/O error.
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (!of(f)->state->allowed()) return SQLITE_IOERR_WRITE;
    return of(f)->real()->pMethods->xWrite(of(f)->real(), p, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!of(f)->state->allowed()) return SQLITE_IOERR_TRUNCATE;
    return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
}
// Not counted, because a sync changes no content. After the freeze it has to fail, or SQLite could
// take the refused writes for durable.
int xSync(sqlite3_file* f, int flags) {
    if (of(f)->state->froze) return SQLITE_IOERR_FSYNC;
    return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
}
// Locks still work after the freeze, so a connection can release its files and close.
int xLock(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xLock(of(f)->real(), level); }
int xUnlock(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
}

// Declared ahead because xOpen needs the table and the table needs the functions above; a const
// without extern would be a definition here.
extern const sqlite3_io_methods kMethods;

int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = of(f);
    // Clears our own record only; the wrapped layer fills in the part behind it. Opening is not
    // counted, so it passes even after the freeze.
    std::memset(file, 0, sizeof(File));
    file->state = stateOf(vfs);
    sqlite3_vfs* base = file->state->base;
    const int rc = base->xOpen(base, name, file->real(), flags, outFlags);
    // SQLite calls xClose only on files whose methods are set.
    file->base.pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (!stateOf(vfs)->allowed()) return SQLITE_IOERR_DELETE;
    return stateOf(vfs)->base->xDelete(stateOf(vfs)->base, name, syncDir);
}
int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    // The wrapped layer must be handed its own vfs pointer, since it may keep private data there.
    sqlite3_vfs* base = stateOf(vfs)->base;
    return base->xAccess(base, name, flags, out);
}
int xFullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    sqlite3_vfs* base = stateOf(vfs)->base;
    return base->xFullPathname(base, name, n, out);
}
int xRandomness(sqlite3_vfs* vfs, int n, char* out) {
    sqlite3_vfs* base = stateOf(vfs)->base;
    return base->xRandomness(base, n, out);
}
int xSleep(sqlite3_vfs* vfs, int micro) {
    sqlite3_vfs* base = stateOf(vfs)->base;
    return base->xSleep(base, micro);
}
int xCurrentTime(sqlite3_vfs* vfs, double* out) {
    sqlite3_vfs* base = stateOf(vfs)->base;
    return base->xCurrentTime(base, out);
}
int xGetLastError(sqlite3_vfs* vfs, int n, char* out) {
    sqlite3_vfs* base = stateOf(vfs)->base;
    return base->xGetLastError(base, n, out);
}

// Version 1 methods: no shared memory, which rollback journals do not use.
const sqlite3_io_methods kMethods = {
    1,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

// The default layer has to be looked up before ours is registered as the default; afterwards the
// lookup would return our own layer, which would then call itself without end.
FrozenDisk::FrozenDisk() : state_(std::make_unique<State>()) {
    sqlite3_initialize();
    state_->base = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& layer = state_->layer;
    // Version 1 tells SQLite not to use the fields added to the structure later, which stay null
    // here.
    layer.iVersion = 1;
    layer.szOsFile = static_cast<int>(sizeof(File)) + state_->base->szOsFile;
    layer.mxPathname = state_->base->mxPathname;
    layer.zName = "frozen-disk";
    layer.pAppData = state_.get();
    layer.xOpen = xOpen;
    layer.xDelete = xDelete;
    layer.xAccess = xAccess;
    layer.xFullPathname = xFullPathname;
    layer.xRandomness = xRandomness;
    layer.xSleep = xSleep;
    layer.xCurrentTime = xCurrentTime;
    layer.xGetLastError = xGetLastError;
    sqlite3_vfs_register(&layer, 1);
}

// Connections opened through this layer must be closed first, since their files point into the
// State that goes away here. Registering the wrapped layer again only makes it the default.
FrozenDisk::~FrozenDisk() {
    sqlite3_vfs_unregister(&state_->layer);
    sqlite3_vfs_register(state_->base, 1);
}

// Can be called again to start a new run: it also clears froze, so a layer that has refused calls
// lets them through again up to the new number.
void FrozenDisk::freezeAt(long call) {
    state_->calls = 0;
    state_->freezeAt = call;
    state_->froze = false;
}

long FrozenDisk::calls() const { return state_->calls; }

bool FrozenDisk::froze() const { return state_->froze; }

}  // namespace testing_support
