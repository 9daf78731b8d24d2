// Runs before the game's main() in the browser: loads the saved progress from IndexedDB into /data, asks for the one
// Web Lock that lets a single tab save, and turns the few options a URL may carry into command-line flags.
// Under node (the headless build) it does nothing: the flags come from node's own command line.
(function () {
  'use strict';
  if (typeof window === 'undefined' || typeof document === 'undefined') return;

  var DATA = '/data';
  var LOCK = 'pendulum-rush-data';
  // The URL is outside input: only these may come from it, each checked by the program's own flag parser.
  var VALUED = ['seed', 'net', 'scene', 'fps', 'render-scale', 'ads-fill', 'ads-latency', 'seconds'];

  function flagsFromUrl() {
    var args = ['--data-dir', DATA];
    var query = new URLSearchParams(window.location.search);
    var ignored = [];
    query.forEach(function (value, key) {
      if (VALUED.indexOf(key) >= 0) {
        args.push('--' + key, value);
      } else if (key === 'autoplay') {
        // Present (or 1) turns the bot on; 0 leaves it off; another value is left to the parser to refuse.
        if (value === '' || value === '1') args.push('--autoplay');
        else if (value !== '0') args.push('--autoplay', value);
      } else {
        ignored.push(key);
      }
    });
    if (ignored.length) console.warn('URL options the game does not take, ignored: ' + ignored.join(', '));
    return args;
  }

  Module.arguments = flagsFromUrl();
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];

  // The lock is held, for as long as the tab lives, by a promise that never settles; a second tab is refused at once.
  function askForLock(done) {
    if (!navigator.locks || typeof navigator.locks.request !== 'function') {
      Module.prDataLock = 'none';
      return done();
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      Module.prDataLock = lock ? 'held' : 'refused';
      if (!lock && typeof Module.prShowNote === 'function')
        Module.prShowNote('The game is open in another tab: this one shows your saved progress and saves nothing.');
      done();
      return lock ? new Promise(function () {}) : undefined;
    }).catch(function (e) {
      console.warn('Web Locks refused the request (' + e + '): saving as the only tab');
      Module.prDataLock = 'none';
      done();
    });
  }

  // The program logs it as its first line; the page shows it for a while.
  function memoryOnly(why) {
    Module.prMemoryOnly = why;
    Module.prPersistent = false;
    if (typeof Module.prShowNote === 'function') Module.prShowNote('Progress is kept for this visit only: ' + why + '.');
  }

  function loadSaved(done) {
    // Private: the program checks that nobody else could write the folder, as it does with a folder on disk.
    FS.mkdir(DATA, 448 /* 0700 */);
    if (typeof indexedDB === 'undefined' || typeof IDBFS === 'undefined') {
      memoryOnly('this browser keeps no IndexedDB for the page');
      return done();
    }
    try {
      FS.mount(IDBFS, {}, DATA);
      // A mounted folder starts open to all; the saved one is ours alone.
      FS.chmod(DATA, 448);
    } catch (e) {
      memoryOnly('the browser storage could not be opened (' + e + ')');
      return done();
    }
    FS.syncfs(true, function (err) {
      if (err) {
        try { FS.unmount(DATA); } catch (e) { /* left as it is: a memory folder either way */ }
        memoryOnly('the browser storage could not be read (' + err + ')');
      } else {
        FS.chmod(DATA, 448);
        Module.prPersistent = true;
      }
      done();
    });
  }

  Module.preRun.push(function () {
    // The bundle packs the game's content and font at these paths of the page's file system.
    ENV.PR_ASSETS = '/assets';
    addRunDependency('pr-saved-progress');
    loadSaved(function () { removeRunDependency('pr-saved-progress'); });
    addRunDependency('pr-data-lock');
    askForLock(function () { removeRunDependency('pr-data-lock'); });
  });
})();
