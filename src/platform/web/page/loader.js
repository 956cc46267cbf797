// The page's loader. It fetches what the first frame needs (the game's code
// and purrvale.data) with a bar that shows megabytes and per cent, then
// starts the game, and after the first frame streams purrvale-later.data
// (the other cats' animations, the music): each of its files is put in place
// as soon as its bytes are in. A picture still on its way is there as its
// PNG header only, so the game knows its size and draws it once it came.
// A dropped download is tried again; after three failures in a row the page
// says so with a button that tries once more.
(function () {
  'use strict';
  var listing = null;              // purrvale-files.json
  var expected = {}, received = {};  // bytes by file, for the bar
  var waiting = new Set();         // page paths of later files not yet in place
  var laterStarted = false;

  function byId(id) { return document.getElementById(id); }
  function megabytes(n) { return (n / 1048576).toFixed(1); }

  function showProgress() {
    var total = 0, got = 0;
    for (var name in expected) { total += expected[name]; got += Math.min(received[name] || 0, expected[name]); }
    if (!total) return;
    var percent = Math.floor(100 * got / total);
    byId('fill').style.width = percent + '%';
    byId('status').textContent = megabytes(got) + ' / ' + megabytes(total) + ' MB · ' + percent + '%';
  }

  function showLaterProgress() {
    var name = 'purrvale-later.data', total = expected[name] || 0, got = received[name] || 0;
    var line = byId('later');
    line.style.width = total ? (100 * got / total) + '%' : '0';
    line.hidden = !total || got >= total;
  }

  // Waits out a failed try: 1 s, then 2 s.
  function pause(tries) { return new Promise(function (ok) { setTimeout(ok, 1000 * tries); }); }

  // After three failed tries in a row: the page says so and waits for the
  // player's button before the next three.
  function askToRetry(what) {
    return new Promise(function (ok) {
      var box = byId('failed');
      byId('failed-text').textContent = 'The download of ' + what + ' failed three times. Check the connection and try again.';
      box.hidden = false;
      byId('retry').onclick = function () { box.hidden = true; ok(); };
    });
  }

  // The bytes of url, from byte `from` on where the server can (a resumed
  // download), each chunk handed to onChunk(bytes, offset). A stall of 20 s
  // counts as a dropped download.
  function fetchOnce(url, from, onChunk) {
    var abort = new AbortController();
    var stall = null;
    function watch() { clearTimeout(stall); stall = setTimeout(function () { abort.abort(); }, 20000); }
    watch();
    var headers = from > 0 ? { Range: 'bytes=' + from + '-' } : {};
    return fetch(url, { headers: headers, signal: abort.signal, cache: 'no-cache' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      var offset = response.status === 206 ? from : 0;
      var reader = response.body.getReader();
      function next() {
        return reader.read().then(function (part) {
          if (part.done) { clearTimeout(stall); return offset; }
          watch();
          onChunk(part.value, offset);
          offset += part.value.length;
          return next();
        });
      }
      return next();
    }).catch(function (e) { clearTimeout(stall); throw e; });
  }

  // The whole file url of `size` bytes (or of the size the server says),
  // tried again as above. onChunk sees every byte once, in order.
  function fetchFile(url, size, onChunk) {
    var bytes = size ? new Uint8Array(size) : null, parts = [], have = 0, failures = 0;
    function keep(chunk, offset) {
      if (offset < have) { chunk = chunk.subarray(have - offset); offset = have; }
      if (offset > have || !chunk.length) return;
      if (bytes && have + chunk.length > bytes.length) { var grown = new Uint8Array(have + chunk.length); grown.set(bytes.subarray(0, have)); bytes = grown; }
      if (bytes) bytes.set(chunk, have); else parts.push(chunk.slice());
      have += chunk.length;
      received[url] = have;
      if (onChunk) onChunk(bytes, have);
    }
    function attempt() {
      return fetchOnce(url, have, keep).then(function () {
        // A connection closed early can end the body without an error.
        if (size && have < size) throw new Error('only ' + have + ' of ' + size + ' bytes');
        if (bytes) return have === bytes.length ? bytes : bytes.subarray(0, have);
        var all = new Uint8Array(have), at = 0;
        parts.forEach(function (p) { all.set(p, at); at += p.length; });
        return all;
      }, function (e) {
        console.warn('purrvale: ' + url + ' did not come (' + e.message + '), trying again');
        failures++;
        if (failures % 3 === 0) return askToRetry(url).then(attempt);
        return pause(failures % 3).then(attempt);
      });
    }
    return attempt();
  }

  // Writes the listed files of a package into the game's file system;
  // `upTo` bytes of it are in.
  function place(FS, files, bytes, upTo, placed) {
    while (placed.next < files.length && files[placed.next][2] <= upTo) {
      var f = files[placed.next++];
      FS.mkdirTree(f[0].substring(0, f[0].lastIndexOf('/')));
      FS.writeFile(f[0], bytes.subarray(f[1], f[2]));
      waiting.delete(f[0]);
    }
  }

  function start() {
    var page = fetchFile('purrvale-files.json', 0).then(function (bytes) {
      listing = JSON.parse(new TextDecoder().decode(bytes));
      for (var name in listing.sizes) expected[name] = listing.sizes[name];
      expected[listing.first.file] = listing.first.size;
      showProgress();
      return listing;
    });
    var wasm = page.then(function () { return fetchFile('purrvale.wasm', expected['purrvale.wasm'], showProgress); });
    var first = page.then(function () { return fetchFile(listing.first.file, listing.first.size, showProgress); });
    var code = page.then(function () { return fetchFile('purrvale.js', expected['purrvale.js'], showProgress); });

    Module.instantiateWasm = function (imports, done) {
      wasm.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { done(result.instance, result.module); })
          .catch(function (e) { console.error('purrvale: the game could not start', e); });
      return {};
    };
    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
      Module.addRunDependency('purrvale-files');
      first.then(function (bytes) {
        var FS = Module.FS;
        place(FS, listing.first.files, bytes, bytes.length, { next: 0 });
        // Later pictures stand in as their headers until they come.
        listing.later.files.forEach(function (f) {
          waiting.add(f[0]);
          if (f[3]) {
            FS.mkdirTree(f[0].substring(0, f[0].lastIndexOf('/')));
            FS.writeFile(f[0], Uint8Array.from(atob(f[3]), function (c) { return c.charCodeAt(0); }));
          }
        });
        Module.removeRunDependency('purrvale-files');
      });
    });
    code.then(function (bytes) {
      var script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
      document.body.appendChild(script);
    });
  }

  // After the first frame: the rest of the data, then the offline copy.
  function fetchLater() {
    if (laterStarted || !listing) return;
    laterStarted = true;
    Module.purrvaleFirstFrameAt = performance.now();
    var later = listing.later, placed = { next: 0 };
    expected[later.file] = later.size;
    var announced = 0;
    fetchFile(later.file, later.size, function (bytes, have) {
      place(Module.FS, later.files, bytes, have, placed);
      showLaterProgress();
      // Tell the game at most every half second while files come in.
      var now = Date.now();
      if (now - announced > 500) { announced = now; Module._purrvale_files_arrived(); }
    }).then(function () {
      Module._purrvale_files_arrived();
      showLaterProgress();
      Module.purrvaleLaterIn = true;
      if (Module.purrvaleLaterDone) Module.purrvaleLaterDone();
      if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('purrvale: no offline copy', e); });
      }
    });
  }

  window.Module = {
    canvas: byId('canvas'),
    locateFile: function (name) { return name; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () { byId('loading').style.display = 'none'; },
    purrvaleFirstFrame: fetchLater,
    // Whether a file (or any file under a folder) is still on its way.
    purrvaleArriving: function (path) {
      if (waiting.has(path)) return true;
      var folder = '/' + path.replace(/^\/+|\/+$/g, '') + '/';
      for (var p of waiting) if (p.indexOf(folder) >= 0) return true;
      return false;
    }
  };
  start();
})();
