// Before main: the settings folder is mounted from IndexedDB and read in; the driver's command
// becomes a Promise of its report's lines.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/userdata');
  FS.mount(IDBFS, {}, '/userdata');
  addRunDependency('userdata');
  FS.syncfs(true, function(error) {
    if (error) console.warn('settings: IndexedDB could not be read (' + error + ')');
    removeRunDependency('userdata');
  });
});

// One write to IndexedDB at a time; a save during a write is written by one more after it.
Module.atlastapStoreUserData = function() {
  if (Module.atlastapStoring) { Module.atlastapStoreAgain = true; return; }
  Module.atlastapStoring = true;
  FS.syncfs(false, function(error) {
    Module.atlastapStoring = false;
    if (error) console.warn('settings: not written to IndexedDB (' + error + ')');
    if (Module.atlastapStoreAgain) {
      Module.atlastapStoreAgain = false;
      Module.atlastapStoreUserData();
    } else if (Module.atlastapStored) {
      Module.atlastapStored();
    }
  });
};
// A file of the settings folder as bytes, or null (a test compares it with the desktop's).
window.atlastapUserFile = function(name) {
  try { return FS.readFile('/userdata/' + name); } catch (e) { return null; }
};
// Settled once every save so far is in IndexedDB (a test's reload waits for it).
window.atlastapUserDataStored = function() {
  return new Promise(function(resolve) {
    if (!Module.atlastapStoring) { resolve(); return; }
    Module.atlastapStored = function() { Module.atlastapStored = null; resolve(); };
  });
};

Module['onRuntimeInitialized'] = function() {
  var drive = Module.cwrap('atlastap_drive', 'string', ['string']);
  window.atlastapDrive = function(line) {
    return new Promise(function(resolve) {
      var report = drive(String(line));
      resolve(report.split('\n').filter(function(l) { return l.length > 0; }));
    });
  };
};
// Settled once the game's first screen is open.
window.atlastapReady = new Promise(function(resolve) {
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(resolve);
});
