// Runs inside the game's module, where its file system is in reach: the data folder kept in the
// browser's IndexedDB, read before the game starts and written back after each save.
Module.unipedeStorage = { kept: false, syncing: false, again: false };

Module.unipedeMountData = function (path) {
  var storage = Module.unipedeStorage;
  var start = function () {
    Module._unipede_start();
    if (Module.onGameStarted) Module.onGameStarted();
  };
  var refused = function (why) {
    storage.kept = false;
    if (Module.onStorageRefused) Module.onStorageRefused(String(why));
  };
  FS.mkdirTree(path);
  // Some browsers throw on the very mention of IndexedDB where it is refused.
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    refused(e);
    start();
    return;
  }
  FS.syncfs(true, function (err) {
    if (err) refused(err); else storage.kept = true;
    start();
  });
};

// One write at a time: a save during a write is written once that one ends.
Module.unipedeSyncData = function () {
  var storage = Module.unipedeStorage;
  if (!storage.kept) return;
  if (storage.syncing) {
    storage.again = true;
    return;
  }
  storage.syncing = true;
  FS.syncfs(false, function (err) {
    storage.syncing = false;
    if (err) {
      storage.kept = false;
      if (Module.onStorageRefused) Module.onStorageRefused(String(err));
      return;
    }
    if (storage.again) {
      storage.again = false;
      Module.unipedeSyncData();
    }
  });
};

Module.unipedeEnded = function (code) {
  if (Module.onGameEnded) Module.onGameEnded(code);
};

Module.unipedeHeadlessEnded = function (report) {
  Module.headlessReport = report;
  if (Module.onHeadlessEnded) Module.onHeadlessEnded(report);
};
