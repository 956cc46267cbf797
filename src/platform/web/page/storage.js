// The saved game in the page. The data folder (/data) and the cloud folder
// (/cloud) live in the page's IndexedDB: read before the game starts, once
// this tab holds the game (tabs.js), and written back within 300 ms of a
// save and at once when the page is hidden. Only the tab that holds the game
// writes. The page asks the browser to keep its storage; where IndexedDB is
// missing or the session is private, it says once that progress will not be
// kept.
// /cloud is the game's own cloud folder beside /data (no --cloud-dir: that
// would fix the cloud to the folder, and the player could not sign in to a
// server).
Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', '/data']);

(function () {
  'use strict';
  var told = false;
  function notKept(why) {
    console.warn('purrvale: progress will not be kept: ' + why);
    if (told) return;
    told = true;
    var box = document.getElementById('not-kept');
    box.hidden = false;
    setTimeout(function () { box.hidden = true; }, 8000);
  }

  // A private session keeps IndexedDB in memory with a small quota of its
  // own (a few hundred megabytes at most); an ordinary one gets a share of
  // the disk.
  function checkKept() {
    if (typeof indexedDB === 'undefined') { notKept('no IndexedDB'); return; }
    var storage = navigator.storage;
    if (!storage) return;
    if (storage.persist) storage.persist().then(function (kept) {
      console.log('purrvale: storage ' + (kept ? 'persists' : 'may be cleared by the browser'));
    });
    if (storage.estimate) storage.estimate().then(function (e) {
      if (e.quota && e.quota < 400 * 1048576) notKept('a private session (quota ' + Math.round(e.quota / 1048576) + ' MB)');
    });
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/data');
    FS.mkdir('/cloud');
    addRunDependency('purrvale-data');
    Module.purrvaleTab.ready.then(function () {
      checkKept();
      // Without IndexedDB the folders stay in memory (IDBFS would abort the game).
      if (typeof indexedDB === 'undefined') {
        removeRunDependency('purrvale-data');
        return;
      }
      try {
        FS.mount(IDBFS, {}, '/data');
        FS.mount(IDBFS, {}, '/cloud');
      } catch (e) {
        notKept(e.message || String(e));
        removeRunDependency('purrvale-data');
        return;
      }
      FS.syncfs(true, function (err) {
        if (err) notKept('could not read the saved game (' + err + ')');
        removeRunDependency('purrvale-data');
      });
    });
  });

  // now: write at once (page hidden, game over, another tab takes over);
  // otherwise within 300 ms, so a burst of saves is written back once. The
  // promise resolves once everything asked for so far is written.
  Module['purrvaleSync'] = (function () {
    var timer = null, busy = null, again = false, failed = false;
    function sync() {
      timer = null;
      if (busy) { again = true; return busy; }
      if (!Module.purrvaleTab.holder) return Promise.resolve();
      busy = new Promise(function (done) {
        FS.syncfs(false, function (err) {
          if (err) {
            console.error('purrvale: could not keep the saved game', err);
            if (!failed) notKept('could not write the saved game (' + err + ')');
            failed = true;
          }
          if (Module['onSaved']) Module['onSaved'](err);
          busy = null;
          if (again) { again = false; sync().then(done); } else done();
        });
      });
      return busy;
    }
    return function (now) {
      if (now) {
        if (timer) clearTimeout(timer);
        return sync();
      }
      if (!timer) timer = setTimeout(sync, 300);
      return Promise.resolve();
    };
  })();

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['purrvaleSync'](true);
  });
  window.addEventListener('pagehide', function () { Module['purrvaleSync'](true); });
})();
