// Sound in the page. The browser lets audio start only after a tap, a click
// or a key, and Chromium does not count a touchstart: every touchend,
// pointerup, click and keydown resumes the audio until it runs. While the
// page is hidden the audio stops where it is, and goes on when the page is
// shown again. The screen stays awake while the game asks for it and the
// page is shown.
(function () {
  'use strict';
  var stopped = false;  // the game ended or another tab took it over
  function hidden() { return document.visibilityState === 'hidden'; }
  function context() { return Module['SDL2'] && Module['SDL2'].audioContext; }

  function resume() {
    var c = context();
    if (c && c.state !== 'running' && !hidden() && !stopped) c.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, { capture: true, passive: true });
  });

  var wanted = false, lock = null, asking = false;
  function keepAwake() {
    var want = wanted && !hidden() && !stopped;
    if (want && !lock && !asking && navigator.wakeLock) {
      asking = true;
      navigator.wakeLock.request('screen').then(function (l) {
        asking = false;
        lock = l;
        l.addEventListener('release', function () { if (lock === l) lock = null; });
        if (!wanted || hidden() || stopped) keepAwake();
      }, function (e) {
        asking = false;
        console.warn('purrvale: the screen may sleep (' + e.message + ')');
      });
    } else if (!want && lock) {
      var l = lock;
      lock = null;
      l.release();
    }
  }

  document.addEventListener('visibilitychange', function () {
    var c = context();
    if (c) {
      if (hidden()) c.suspend();
      else resume();
    }
    keepAwake();
  });

  Module['purrvaleKeepAwake'] = function (on) { wanted = !!on; keepAwake(); };
  Module['purrvaleAwake'] = function () { return !!lock; };
  Module['purrvaleStopSound'] = function () {
    stopped = true;
    var c = context();
    if (c) c.suspend();
    keepAwake();
  };
})();
