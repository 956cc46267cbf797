// The page's side of the cloud saves: WebDAV requests through the browser's
// fetch, and the reload that starts the game again after a cloud load.
// The server must allow this page's origin (see the README's CORS notes).

// Sends one request for the game; the answer goes back through
// _PurrvaleFetchBuffer (room for the body) and _PurrvaleFetchDone.
Module['purrvaleFetch'] = function (id, method, url, headers, body, user, password) {
  var init = { method: method, headers: {}, redirect: 'error', cache: 'no-store', credentials: 'omit' };
  for (var i = 0; i + 1 < headers.length; i += 2) init.headers[headers[i]] = headers[i + 1];
  if (user || password) {
    var pair = new TextEncoder().encode(user + ':' + password), text = '';
    for (var k = 0; k < pair.length; k++) text += String.fromCharCode(pair[k]);
    init.headers['Authorization'] = 'Basic ' + btoa(text);
  }
  if (body !== null) init.body = body;
  var controller = typeof AbortController === 'function' ? new AbortController() : null;
  var timedOut = false;
  var timer = setTimeout(function () { timedOut = true; if (controller) controller.abort(); }, 60000);
  if (controller) init.signal = controller.signal;
  function done(status, etag, bytes, error) {
    clearTimeout(timer);
    var enc = new TextEncoder();
    var parts = [enc.encode(etag || ''), bytes || new Uint8Array(0), enc.encode(error || '')];
    var ptrs = [];
    for (var p = 0; p < 3; p++) {
      var ptr = Module['_PurrvaleFetchBuffer'](id, p, parts[p].length);
      if (ptr && parts[p].length) HEAPU8.set(parts[p], ptr);
    }
    Module['_PurrvaleFetchDone'](id, status, timedOut ? 1 : 0);
  }
  fetch(url, init).then(function (response) {
    var etag = response.headers.get('ETag') || '';
    return response.arrayBuffer().then(function (buffer) {
      done(response.status, etag, new Uint8Array(buffer), '');
    });
  }).catch(function (e) {
    // The browser says no more than this: no answer, a refused redirect, or CORS.
    done(0, '', null, timedOut ? 'no answer in time' : String(e && e.message || e));
  });
};

// A cloud load ended the game: the data folder is written to IndexedDB, then
// the page loads again and the game starts from the loaded files.
Module['purrvaleRestart'] = function () {
  FS.syncfs(false, function (err) {
    if (err) console.error('purrvale: could not keep the loaded game', err);
    location.reload();
  });
};

// While a field of the game has the keyboard, each typed character and
// backspace go to it from here, and not on to SDL (whose page port drops
// some characters, such as '/', and would move the camera with others).
window.addEventListener('keydown', function (e) {
  if (!Module['_PurrvaleTyping'] || !Module['_PurrvaleTyping']()) return;
  if (e.ctrlKey || e.metaKey || e.altKey) return;
  if (e.key === 'Backspace') {
    Module['_PurrvaleErase']();
  } else if (e.key && Array.from(e.key).length === 1) {
    Module['_PurrvaleType'](e.key.codePointAt(0));
  } else {
    return;
  }
  e.preventDefault();
  e.stopImmediatePropagation();
}, true);

// A phone shows its keyboard only for an element that takes text: while a
// field of the game has the keyboard, a hidden input has the focus, and what
// is typed into it goes on to the field (a key handled above never reaches it).
(function () {
  var input = null, typing = false;
  function element() {
    if (input) return input;
    input = document.createElement('input');
    input.type = 'text';
    input.autocomplete = 'off';
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('autocorrect', 'off');
    input.spellcheck = false;
    input.setAttribute('aria-hidden', 'true');
    // 16px: a phone does not zoom the page to it.
    input.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;font-size:16px';
    input.addEventListener('beforeinput', function (e) {
      if (e.inputType && e.inputType.indexOf('delete') === 0) Module['_PurrvaleErase']();
    });
    input.addEventListener('input', function () {
      var text = input.value;
      input.value = '';
      Array.from(text).forEach(function (c) { Module['_PurrvaleType'](c.codePointAt(0)); });
    });
    document.body.appendChild(input);
    return input;
  }
  function follow() {
    var now = !!(Module['_PurrvaleTyping'] && Module['_PurrvaleTyping']());
    if (now === typing) return;
    typing = now;
    if (now) element().focus({ preventScroll: true });
    else if (input) input.blur();
  }
  // A tap on a field gives it the keyboard a frame later.
  ['touchend', 'mouseup'].forEach(function (type) {
    document.addEventListener(type, function () { setTimeout(follow, 60); }, true);
  });
  setInterval(follow, 250);
})();
