// Keeps every file of the game after the first visit, so it starts with no network. The network
// comes first while there is one (a new build's files arrive together, never mixed with older
// ones); without it the kept copy serves.
'use strict';
var CACHE = 'unipede';
var FILES = ['./', 'index.html', 'page.js', 'unipede.js', 'unipede.wasm', 'unipede.data',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      // The page under any address settings is the one page.
      var key = request.mode === 'navigate' ? './' : request;
      caches.open(CACHE).then(function (cache) { cache.put(key, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request.mode === 'navigate' ? './' : request, { ignoreSearch: request.mode === 'navigate' });
  }));
});
