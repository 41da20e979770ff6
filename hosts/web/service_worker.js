// The page's service worker (sw.js beside the page): the page's files kept for offline visits,
// answered from the cache first, and nothing else. The cache's name carries the build (stamp_worker.cmake), so a new
// build is a new worker, which fills its own cache and removes the old one.
var cacheName = 'lumenwatch-@LW_CACHE_VERSION@';
var pageFiles = [@LW_PAGE_FILES@];
var page = 'index.html';

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(cacheName).then(function(cache) {
    // From the server, not from the browser's HTTP cache, which may still hold the old build.
    return cache.addAll(pageFiles.map(function(file) { return new Request(file, {cache: 'reload'}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('lumenwatch-') === 0 && name !== cacheName;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// Only the page's own files are answered; any other address (a page beside the clock, one that is
// missing) goes to the network as if there were no worker.
self.addEventListener('fetch', function(event) {
  var request = event.request, file = pageFileOf(request);
  if (!file) return;
  event.respondWith(caches.open(cacheName).then(function(cache) {
    // The page with its start choices or without is the one file.
    return cache.match(file, {ignoreSearch: true}).then(function(kept) { return kept || fetch(request); });
  }));
});

// The name among pageFiles that a GET of this origin asks for ('' is the page), or null.
function pageFileOf(request) {
  var url = new URL(request.url), folder = new URL('./', self.location.href);
  if (request.method !== 'GET' || url.origin !== folder.origin || url.pathname.indexOf(folder.pathname) !== 0) return null;
  var name = url.pathname.slice(folder.pathname.length) || page;
  return pageFiles.indexOf(name) >= 0 ? name : null;
}

// The alarm's notification, where the page can show one only through here: a click brings the tab.
self.addEventListener('notificationclick', function(event) {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then(function(tabs) {
    return tabs.length ? tabs[0].focus() : self.clients.openWindow('./');
  }));
});
