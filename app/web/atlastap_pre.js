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
// Each starts once the code that asked has returned: a save makes its new file durable before
// it renames it into place, and the write must see the folder as the save leaves it.
Module.atlastapStoreUserData = function() {
  if (Module.atlastapStoring) { Module.atlastapStoreAgain = true; return; }
  Module.atlastapStoring = true;
  setTimeout(storeUserDataNow, 0);
};
function storeUserDataNow() {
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
}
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
// The first screen shows as soon as its own package is in; the map's meshes and pictures and
// the flags (map.js, map.data) load while it shows. The game waits for them before its next
// frame, so that no screen opens without its files: a tap in the meantime takes effect then.
Module.atlastapMapPending = true;
Module['postRun'] = Module['postRun'] || [];
// Settled once the first screen is drawn.
window.atlastapFirstFrame = new Promise(function(resolve) { Module['postRun'].push(resolve); });
// Settled once the whole game is ready, the map's package in.
window.atlastapReady = new Promise(function(resolve) {
  Module['postRun'].push(function() {
    var ready = function() {
      if (!Module.atlastapMapPending) return;
      Module.atlastapMapPending = false;
      resolve();
    };
    Module['monitorRunDependencies'] = function(left) {
      if (left === 0 && FS.analyzePath('/assets/mesh/map.meshes').exists) ready();
    };
    var script = document.createElement('script');
    script.src = 'map.js';
    script.onerror = function() {
      console.warn('resources: map.js could not be loaded; the map screens cannot open');
      ready();
    };
    document.body.appendChild(script);
  });
});
