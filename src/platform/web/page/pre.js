// Runs before the game starts in the page: the data folder is read from the
// page's IndexedDB first, the window takes the page's size, and the folder is
// written back shortly after each save and at once when the page is hidden.
Module['arguments'] = Module['arguments'] || (function () {
  var w = Math.max(100, Math.min(8192, Math.round(window.innerWidth)));
  var h = Math.max(100, Math.min(8192, Math.round(window.innerHeight)));
  return ['--data-dir', '/data', '--size', w + 'x' + h];
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('purrvale-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('purrvale: could not read the saved game', err);
    removeRunDependency('purrvale-data');
  });
});

// now: write at once (page hidden, game over); otherwise within 300 ms, so a
// burst of saves is written back once.
Module['purrvaleSync'] = (function () {
  var timer = null, busy = false, again = false;
  function sync() {
    timer = null;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('purrvale: could not keep the saved game', err);
      if (Module['onSaved']) Module['onSaved'](err);
      if (again) { again = false; sync(); }
    });
  }
  return function (now) {
    if (now) {
      if (timer) clearTimeout(timer);
      sync();
    } else if (!timer) {
      timer = setTimeout(sync, 300);
    }
  };
})();

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module['purrvaleSync'](true);
});
window.addEventListener('pagehide', function () { Module['purrvaleSync'](true); });
