// One tab at a time. The tab that holds the lock "purrvale" plays and is the
// only one that writes the saved game; another tab of the game says that it
// is open elsewhere, with a button to play here. That button asks the playing
// tab to stop: it writes what it has, runs no more frames, writes nothing
// more and lets the lock go, and this tab reads the saved game and starts.
// Where the browser has no locks, the tabs ask each other by BroadcastChannel.
(function () {
  'use strict';
  var lockName = 'purrvale';
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel('purrvale') : null;
  var letGo = null;  // ends the held lock
  var ready;
  var tab = Module.purrvaleTab = {
    holder: false,
    // Resolves once this tab holds the game.
    ready: new Promise(function (ok) { ready = ok; })
  };

  function notice(show, text) {
    var box = document.getElementById('elsewhere');
    if (text) document.getElementById('elsewhere-text').textContent = text;
    box.hidden = !show;
  }

  function hold() {
    tab.holder = true;
    notice(false);
    ready();
    return new Promise(function (ok) { letGo = ok; });
  }

  // Another tab plays now: write what we have, then stop for good.
  function giveUp() {
    if (!tab.holder) return;
    if (Module._purrvale_halt) Module._purrvale_halt();
    if (Module.purrvaleStopSound) Module.purrvaleStopSound();
    var written = Module.purrvaleSync ? Module.purrvaleSync(true) : Promise.resolve();
    written.then(function () {
      tab.holder = false;
      notice(true, 'Purrvale is open in another tab');
      // This tab's game is behind the other's now: playing here again starts afresh.
      document.getElementById('play-here').onclick = function () { location.reload(); };
      if (letGo) letGo();
      if (channel) channel.postMessage({ type: 'released' });
    });
  }

  function takeOver() {
    notice(true, 'Waiting for the other tab to stop…');
    document.getElementById('play-here').hidden = true;
    if (channel) channel.postMessage({ type: 'take' });
    if (navigator.locks) {
      navigator.locks.request(lockName, hold);
    } else {
      // Without locks: the other tab answers once it has written; a tab that
      // was closed meanwhile never does.
      var timer = setTimeout(hold, 3000);
      waitingForRelease = function () { clearTimeout(timer); hold(); };
    }
  }
  var waitingForRelease = null;

  function elsewhere() {
    notice(true, 'Purrvale is open in another tab');
    var button = document.getElementById('play-here');
    button.hidden = false;
    button.onclick = takeOver;
  }

  if (channel) {
    channel.onmessage = function (e) {
      var type = e.data && e.data.type;
      if (type === 'take') giveUp();
      else if (type === 'hello' && tab.holder) channel.postMessage({ type: 'here' });
      else if (type === 'here' && helloTimer) { clearTimeout(helloTimer); helloTimer = null; elsewhere(); }
      else if (type === 'released' && waitingForRelease) { var go = waitingForRelease; waitingForRelease = null; go(); }
    };
  }
  var helloTimer = null;

  if (navigator.locks) {
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      elsewhere();
    });
  } else if (channel) {
    channel.postMessage({ type: 'hello' });
    helloTimer = setTimeout(function () { helloTimer = null; hold(); }, 400);
  } else {
    hold();
  }
})();
