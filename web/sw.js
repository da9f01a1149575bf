// The offline copy: every file of the page is kept in a cache named after
// the build (web.sh writes its version in place of @VERSION@), served from
// there first; a new build replaces the old cache when it takes over.
'use strict';

const CACHE = 'vellmark-@VERSION@';
const FILES = [
  './',
  'index.html',
  'page.js',
  'vellmark.js',
  'vellmark.wasm',
  'windows.vfs',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('vellmark-') && name !== CACHE)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page's parameters (a test's script) do not make it another page.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.match(event.request, { ignoreSearch: true })
      .then((cached) => cached || fetch(event.request)));
});
