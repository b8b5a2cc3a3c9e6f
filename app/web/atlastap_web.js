// The page's side of the browser build, linked into the game's script.
mergeInto(LibraryManager.library, {
  // The settings folder lives in IndexedDB: read in before main runs (atlastap_pre.js), and
  // written through whenever a file or folder of it is made durable with fsync, as every save
  // of the settings file does, so that a reload or a closed tab loses nothing that was saved.
  fd_sync__deps: ['$FS', '$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    if (stream.path && stream.path.indexOf('/userdata') === 0) Module.atlastapStoreUserData();
    return 0;
  },
});
