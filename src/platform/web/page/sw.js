// The page's offline copy. Each version of the game gets a cache of its own,
// filled with every file of the page when this worker is installed; the
// page is then served from it, and a new version (a changed worker, since
// its version changes with every file) replaces it and drops the old one.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'purrvale-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('purrvale-') === 0 && n !== CACHE; })
                           .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The cached copy first; what is not cached (a range of a file, another
// address) goes to the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || request.headers.has('range')) return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true, ignoreVary: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
