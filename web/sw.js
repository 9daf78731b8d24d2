// Keeps the game's bundle for offline play: cached whole on install, served from the cache first (anything else from
// the network), replaced when a new build changes this file (its cache name carries the build's stamp).
'use strict';
const BUNDLE = 'pendulum-rush-@BUNDLE_STAMP@';
const FILES = [
  './',
  'index.html',
  'pendulum-rush.js',
  'pendulum-rush.wasm',
  'pendulum-rush.data',
  'manifest.webmanifest',
  'icon.svg',
  'icon-192.png',
  'icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(BUNDLE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('pendulum-rush-') && n !== BUNDLE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own options (?seed=3) do not make another copy of it.
  const options = { ignoreSearch: request.mode === 'navigate' };
  event.respondWith(caches.open(BUNDLE).then((cache) => cache.match(request, options))
    .then((hit) => hit || fetch(request)));
});
