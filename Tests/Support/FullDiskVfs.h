#pragma once

struct sqlite3_vfs;

// SQLite's file layer with a switch: while full, every write to a database, journal or log
// fails as on a full disk (SQLITE_FULL). Installed as the default layer while it lives, so
// connections opened meanwhile use it.
class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool full);
};
