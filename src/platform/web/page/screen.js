// The game's place on the page, the back button and the end of the game.
// The canvas takes the visual viewport (what shows between the browser's
// bars); held sideways, the game keeps the phone's upright shape and is
// shown whole, centred, as large as fits. The game reads Module.purrvaleView
// each frame and takes its size. The browser's back button is the game's
// back key: the page keeps one history entry of its own, and each back
// runs the key and puts the entry back. When the game quits, a goodbye
// screen offers to play again.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var view = Module['purrvaleView'] = { width: 0, height: 0 };

  function layout() {
    var v = window.visualViewport;
    var w = v ? v.width : window.innerWidth, h = v ? v.height : window.innerHeight;
    var gw = w, gh = h;
    if (w > h) gw = h * h / w;
    gw = Math.max(100, Math.min(8192, Math.floor(gw)));
    gh = Math.max(100, Math.min(8192, Math.floor(gh)));
    view.width = gw;
    view.height = gh;
    var s = canvas.style;
    s.left = Math.round((v ? v.offsetLeft : 0) + (w - gw) / 2) + 'px';
    s.top = Math.round((v ? v.offsetTop : 0) + (h - gh) / 2) + 'px';
    s.width = gw + 'px';
    s.height = gh + 'px';
  }
  layout();
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', layout);
    window.visualViewport.addEventListener('scroll', layout);
  }
  Module['arguments'] = (Module['arguments'] || []).concat(['--size', view.width + 'x' + view.height]);

  var ended = false;
  if (!(history.state && history.state.purrvale)) history.pushState({ purrvale: 1 }, '');
  window.addEventListener('popstate', function () {
    if (ended) return;  // after the goodbye, back leaves the page
    history.pushState({ purrvale: 1 }, '');
    if (Module['_purrvale_back']) Module['_purrvale_back']();
  });

  Module['purrvaleEnded'] = function () {
    ended = true;
    if (Module['purrvaleStopSound']) Module['purrvaleStopSound']();
    canvas.style.visibility = 'hidden';
    document.getElementById('goodbye').hidden = false;
    document.getElementById('play-again').onclick = function () { location.reload(); };
  };
})();
