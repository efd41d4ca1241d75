// The page's offline copy. tools/web-stamp.py puts the build's file list above this
// (self.tressalyBuild: a version and each file's size and SHA-256). One cache per build,
// "tressaly-VERSION": installing fills it with every file of the page, each checked
// against its hash, so a copy never holds files of two builds; a build whose files do
// not all arrive intact is not installed and the old copy stays. A new build waits
// until no tab runs the old one, then takes over and drops the old cache in one step.
// The CJK fonts join the cache when a language first needs them (hash-checked too).
'use strict';

const BUILD = self.tressalyBuild;
const CACHE = 'tressaly-' + BUILD.version;
const SCOPE = new URL('./', self.registration.scope);
// The same choice the page makes: gzip copies where the browser unpacks them.
const UNPACKING = typeof DecompressionStream === 'function';

// The URL (relative to the page) of a build file as the page fetches it.
function servedName(name) {
  const file = BUILD.files[name];
  return file.gz && UNPACKING ? file.gz.url : name;
}

function servedFile(name) {
  const file = BUILD.files[name];
  return file.gz && UNPACKING ? file.gz : file;
}

// Every served URL of this build, mapped to the hash its bytes must have.
const SERVED = new Map();
for (const name of Object.keys(BUILD.files)) {
  SERVED.set(servedName(name), {sha256: servedFile(name).sha256, lazy: !!BUILD.files[name].lazy});
}

async function hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetches one file of this build, checks it, and keeps it; throws when it is not this
// build's (a server half-way through an update) or does not arrive.
async function keep(cache, served) {
  const url = new URL(served, SCOPE).href;
  const response = await fetch(url, {cache: 'no-cache'});
  if (!response.ok) throw new Error(served + ': HTTP ' + response.status);
  const bytes = await response.arrayBuffer();
  const sha = await hex(bytes);
  if (sha !== SERVED.get(served).sha256) throw new Error(served + ' is not of build ' + BUILD.version);
  const type = response.headers.get('Content-Type') || 'application/octet-stream';
  await cache.put(url, new Response(bytes, {headers: {'Content-Type': type}}));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = [...SERVED.entries()].filter(([, f]) => !f.lazy).map(([served]) => served);
    try {
      await Promise.all(wanted.map((served) => keep(cache, served)));
    } catch (e) {
      // Nothing of a build that did not arrive whole is kept; the next visit tries again.
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tressaly-') && name !== CACHE) await caches.delete(name);
    }
    // The tab that installed the first copy is served by it from now on (its later
    // font downloads are kept too).
    await self.clients.claim();
  })());
});

// The build's list itself comes from the worker, never from the network: the page and
// its offline copy always agree on the build.
function buildList() {
  return new Response('self.tressalyBuild = ' + JSON.stringify(BUILD) + ';\n',
                      {headers: {'Content-Type': 'text/javascript; charset=utf-8'}});
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return;
  let served = decodeURIComponent(url.pathname.slice(SCOPE.pathname.length));
  if (served === '') served = 'index.html';
  if (served === 'tressaly-build.js') {
    event.respondWith(buildList());
    return;
  }
  const file = SERVED.get(served);
  if (!file) return;  // not the page's (scripts for script mode): the network's
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address with any query (script mode, a seed) is the same page.
    const key = new URL(served, SCOPE).href;
    const kept = await cache.match(key);
    if (kept) return kept;
    if (!file.lazy) return fetch(request);
    try {
      await keep(cache, served);
      return await cache.match(key);
    } catch (e) {
      return fetch(request);
    }
  })());
});
