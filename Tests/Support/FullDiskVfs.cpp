/*
 * Puts a copy of SQLite's default file layer in front of it, in which just the opening of files is
 * replaced. Open lets the real layer open the file, then swaps the file's method table for a copy
 * whose write function checks g_full. The flag is read at each write, so SetFull also reaches
 * files that are already open.
 */
#include "Tests/Support/FullDiskVfs.h"

#include <sqlite3.h>

namespace {
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
bool g_full = false;

// A real layer's file methods (databases and logs have tables of their own), with writes
// switched; files keep their own state, so the real methods serve them unchanged.
struct Methods {
    const sqlite3_io_methods* real = nullptr;
    sqlite3_io_methods switched{};
};
Methods g_methods[4];

// xWrite receives the file but not its original table, so the slot number is compiled into the
// function.
template <int N>
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return g_full ? SQLITE_FULL : g_methods[N].real->xWrite(file, data, amount, offset);
}
constexpr decltype(sqlite3_io_methods::xWrite) WRITES[] = {&Write<0>, &Write<1>, &Write<2>, &Write<3>};

// Slots fill in order and a known table finds its own again; once four are taken, a further table
// is returned unswitched.
const sqlite3_io_methods* Switched(const sqlite3_io_methods* real) {
    for (int i = 0; i < 4; ++i) {
        Methods& methods = g_methods[i];
        if (!methods.real) {
            methods.real = real;
            methods.switched = *real;
            methods.switched.xWrite = WRITES[i];
        }
        if (methods.real == real)
            return &methods.switched;
    }
    return real;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    const int result = g_real->xOpen(g_real, name, file, flags, out_flags);
    if (result == SQLITE_OK && file->pMethods)
        file->pMethods = Switched(file->pMethods);
    return result;
}
} // namespace

FullDiskVfs::FullDiskVfs() {
    g_real = sqlite3_vfs_find(nullptr);
    g_shim = *g_real;
    g_shim.zName = "unipede-full-disk";
    g_shim.pNext = nullptr;
    g_shim.xOpen = &Open;
    g_full = false;
    sqlite3_vfs_register(&g_shim, 1);
}

FullDiskVfs::~FullDiskVfs() {
    g_full = false;
    sqlite3_vfs_unregister(&g_shim);
    // Registering the real layer again makes it the default for later connections.
    sqlite3_vfs_register(g_real, 1);
}

void FullDiskVfs::SetFull(bool full) {
    g_full = full;
}
