// The page as an app on a tablet, in Debian's Chromium: installable, playing offline
// after one visit, replacing its offline copy one whole build at a time, loading with a
// progress bar and recovering from a failed download, resting without painting,
// keeping its sound, sharing the picture, keeping the screen awake in a room, and
// fetching the CJK fonts only for the languages that draw with them (yet naming those
// languages in the language list without them).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('./harness');
const {decodePng, readScriptPage} = require('./native');

const ROOT = path.resolve(__dirname, '../../..');
const NATIVE = process.env.TRESSALY_NATIVE_HEADLESS;
const CONTENT = process.env.TRESSALY_CONTENT;
const FRAME = 768 * 1024;

async function tablet(chromium, before) {
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 768, height: 1024, hasTouch: true});
  if (before) await page.evaluateOnNewDocument(before);
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  return page;
}

// Waits until the offline copy serves this page.
function waitForOfflineCopy(page) {
  return page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                              {timeout: 60000, polling: 100});
}

function cacheState(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const out = {names, version: self.tressalyBuild.version, entries: {}};
    for (const name of names) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
        out.entries[name + ' ' + new URL(request.url).pathname.slice(1)] =
          Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return out;
  });
}

// The served files of a build (gzip copies where the browser unpacks them), with hashes.
function servedFiles(build, lazy = false) {
  const out = {};
  for (const [name, file] of Object.entries(build.files)) {
    if (!!file.lazy !== lazy) continue;
    if (file.gz) out[file.gz.url] = file.gz.sha256;
    else out[name] = file.sha256;
  }
  return out;
}

// The one cache holds every file the page starts with, and files it fetched later
// (icons, fonts) only as that build made them.
function assertHolds(state, build) {
  const cache = 'tressaly-' + build.version;
  const all = {...servedFiles(build), ...servedFiles(build, true)};
  const held = {};
  for (const [key, sha] of Object.entries(state.entries)) held[key.slice(cache.length + 1)] = sha;
  for (const [name, sha] of Object.entries(servedFiles(build))) assert.strictEqual(held[name], sha, name);
  for (const [name, sha] of Object.entries(held)) assert.strictEqual(sha, all[name], name + ' is of build ' + build.version);
}

function readBuild(dir) {
  const text = fs.readFileSync(path.join(dir, 'tressaly-build.js'), 'utf8');
  return JSON.parse(text.slice(text.indexOf('{'), text.lastIndexOf('}') + 1));
}

function stamp(dir) {
  const r = spawnSync('/usr/bin/python3', [path.join(ROOT, 'tools/web-stamp.py'), dir,
                                           path.join(ROOT, 'hosts/web/page/sw.js')], {encoding: 'utf8'});
  assert.strictEqual(r.status, 0, r.stdout + r.stderr);
}

// A copy of the page a test may change (scripts and raw copies of packed files left out).
function pageCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-app-'));
  fs.cpSync(h.PAGE_DIR, dir, {recursive: true, filter: (src) => !src.endsWith('/scripts')});
  return dir;
}

function stop(server) {
  server.closeAllConnections();
  server.close();
}

// Gives the page up to 20 s to reach a state that the assertion after it checks: a
// loaded machine is waited for, and a page that never gets there still fails with the
// assertion's own words.
async function settle(page, condition, ...args) {
  try {
    await page.waitForFunction(condition, {timeout: 20000, polling: 20}, ...args);
  } catch (e) {
    if (!(e instanceof Error && e.name === 'TimeoutError')) throw e;
  }
}

async function notBlank(page) {
  const pixels = await h.canvasPixels(page);
  let sum = 0;
  for (let i = 0; i < pixels.length; i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
  return sum / (pixels.length / 4 * 3);
}

test('installable, and it plays offline after one visit', async () => {
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  try {
    const page = await tablet(chromium);
    await page.goto(origin + '/index.html');
    await h.waitForLog(page, 'web: scene MainScreen');
    await waitForOfflineCopy(page);
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(manifest.errors, []);
    const m = JSON.parse(manifest.data);
    assert.strictEqual(m.orientation, 'portrait');
    assert.ok(['fullscreen', 'standalone'].includes(m.display));
    const icons = m.icons.map((i) => i.sizes + ' ' + (i.purpose || 'any')).sort();
    assert.deepStrictEqual(icons, ['192x192 any', '192x192 maskable', '512x512 any', '512x512 maskable']);
    for (const icon of m.icons) {
      const size = h.pngSize(fs.readFileSync(path.join(h.PAGE_DIR, icon.src)));
      assert.deepStrictEqual(size, {width: Number(icon.sizes.split('x')[0]), height: Number(icon.sizes.split('x')[1])});
    }
    const tags = await page.evaluate(() => ({
      touchIcon: document.querySelector('link[rel="apple-touch-icon"]').href,
      theme: document.querySelector('meta[name="theme-color"]').content,
      capable: document.querySelector('meta[name="apple-mobile-web-app-capable"]').content,
    }));
    assert.deepStrictEqual(h.pngSize(fs.readFileSync(path.join(h.PAGE_DIR, new URL(tags.touchIcon).pathname))),
                           {width: 180, height: 180});
    assert.strictEqual(tags.theme, m.theme_color);
    assert.strictEqual(tags.capable, 'yes');

    // The copy holds exactly the build's files, each as the build made it.
    const build = readBuild(h.PAGE_DIR);
    const state = await cacheState(page);
    assert.deepStrictEqual(state.names, ['tressaly-' + build.version]);
    assertHolds(state, build);

    // The network gone: the title comes up, the hub and a room play.
    stop(server);
    await page.reload();
    await h.waitForLog(page, 'web: scene MainScreen');
    await h.gameSleep(page, 1.5);
    assert.ok(await notBlank(page) > 40, 'the title is drawn');
    await h.untilLog(page, () => h.tap(page, 389, 150), 'web: scene LevelScreen');
    await h.gameSleep(page, 2);
    await h.untilLog(page, () => h.tap(page, 240, 470), 'web: scene HairDayView');
    await h.gameSleep(page, 3.5);
    await h.tap(page, 264, 234);  // the red swatch
    await h.gameSleep(page, 0.7);
    const before = await h.canvasPixels(page);
    await h.drag(page, [[106, 427], [382, 926], [387, 893], [422, 872], [422, 908], [466, 885], [502, 869]]);
    await h.gameSleep(page, 0.3);
    assert.ok(h.difference(before, await h.canvasPixels(page)).share > 0.002, 'the brush paints');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await chromium.close();
    server.close();
  }
});

test('a new build replaces the offline copy whole, and a mixed one is refused', async () => {
  const dir = pageCopy();
  const {server, origin} = await h.serve(dir);
  const chromium = await h.launch();
  // Opens the page alone in the browser (the old copy steps aside only when no tab runs it).
  async function visit() {
    for (const p of await chromium.browser.pages()) await p.close();
    const page = await tablet(chromium);
    await page.goto(origin + '/index.html');
    await h.waitForLog(page, 'web: scene MainScreen');
    await waitForOfflineCopy(page);
    return page;
  }
  // Asks the browser to look for a new build and waits until it is installed or refused.
  function update(page) {
    return page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      const worker = registration.installing || registration.waiting;
      if (!worker) return 'none';
      if (worker.state === 'installed') return 'installed';
      return new Promise((resolve) => {
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' || worker.state === 'redundant') resolve(worker.state);
        });
      });
    });
  }
  try {
    const v1 = readBuild(dir).version;
    let page = await visit();
    assert.strictEqual((await cacheState(page)).names.join(), 'tressaly-' + v1);

    // A server half-way through an update: the list names the new page script, but an
    // old file beside it no longer matches: the new copy is not installed.
    fs.appendFileSync(path.join(dir, 'tressaly-page.js'), '\n// a later build\n');
    stamp(dir);
    const v2 = readBuild(dir).version;
    fs.appendFileSync(path.join(dir, 'tressaly-lang.js'), '\n// changed after the list was made\n');
    assert.strictEqual(await update(page), 'redundant');
    page = await visit();
    let state = await cacheState(page);
    assert.deepStrictEqual([state.names, state.version], [['tressaly-' + v1], v1], 'the old copy stays, whole');

    // The finished update: installed beside the old copy, then in one step the only one.
    stamp(dir);
    const v3 = readBuild(dir).version;
    assert.notStrictEqual(v3, v2);
    assert.strictEqual(await update(page), 'installed');
    state = await cacheState(page);
    assert.strictEqual(state.version, v1, 'the running tab keeps its build');
    // The new build takes over once no tab runs the old one: after a visit still served
    // by the old copy, wait until the waiting build has become the active one (however
    // long that takes on a loaded machine), and visit again.
    for (let visits = 0; visits < 5; ++visits) {
      page = await visit();
      state = await cacheState(page);
      if (state.version === v3) break;
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!registration && !registration.waiting && !registration.installing;
      }, {timeout: 120000, polling: 100});
    }
    assert.deepStrictEqual(state.names, ['tressaly-' + v3]);
    assertHolds(state, readBuild(dir));
    const script = await page.evaluate(() => fetch('tressaly-page.js').then((r) => r.text()));
    assert.ok(script.includes('// a later build'), 'the page runs the new build');
  } finally {
    await chromium.close();
    server.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test('loading shows its progress, and a failed download or compile offers a retry that works', async (t) => {
  const build = readBuild(h.PAGE_DIR);
  const startBytes = ['tressaly.js', 'tressaly.wasm', 'tressaly.data'].reduce((n, f) => n + build.files[f].gz.size, 0);
  const cases = [
    {what: 'the pack is refused', fail: (p) => p === '/tressaly.data.gz' && 503},
    {what: 'the program is cut short', fail: (p) => p === '/tressaly.wasm.gz' && 'cut'},
    {what: 'the program does not compile', fail: (p) => p === '/tressaly.wasm.gz' && 'garbage'},
  ];
  for (const c of cases) {
    await t.test(c.what, async () => {
      let failing = true;
      const {server, origin} = await h.serve(h.PAGE_DIR, {
        fail: (p) => failing && c.fail(p) === 503 ? 503 : 0,
        override: (p) => {
          if (!failing) return null;
          const how = c.fail(p);
          const bytes = fs.readFileSync(path.join(h.PAGE_DIR, p));
          if (how === 'cut') return bytes.subarray(0, bytes.length >> 1);
          if (how === 'garbage') return zlib.gzipSync(Buffer.from('no program here'));
          return null;
        },
      });
      const chromium = await h.launch();
      try {
        // A German tablet: the message and its button speak German.
        const page = await tablet(chromium, () => {
          Object.defineProperty(navigator, 'languages', {get: () => ['de-DE', 'en']});
          Object.defineProperty(navigator, 'language', {get: () => 'de-DE'});
          window.progressSeen = [];
          let last = '';
          setInterval(() => {
            const l = document.getElementById('loading');
            if (!l || l.dataset.bytes === undefined || l.dataset.bytes === last) return;
            last = l.dataset.bytes;
            window.progressSeen.push([Number(l.dataset.bytes), Number(l.dataset.total)]);
          }, 5);
        });
        await page.goto(origin + '/index.html');
        await page.waitForSelector('#loading.failed', {visible: true, timeout: 60000});
        const shown = await page.evaluate(() => [document.getElementById('failure-text').textContent,
                                                 document.getElementById('retry').textContent]);
        assert.deepStrictEqual(shown, ['Das Spiel konnte nicht geladen werden. Prüfe die Verbindung und versuche es noch einmal.',
                                       'Noch einmal']);
        failing = false;
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 10,
                                                            downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8});
        await page.evaluate(() => { window.progressSeen = []; });
        await page.click('#retry');
        await h.waitForLog(page, 'web: scene MainScreen', 120000);
        const seen = await page.evaluate(() => window.progressSeen);
        const last = seen[seen.length - 1];
        assert.deepStrictEqual(last, [startBytes, startBytes], 'the bar ends full, the bytes known from the start');
        assert.ok(seen.filter(([b, total]) => b > 0 && b < total).length >= 10, 'the bar moved on the way');
        assert.ok(!await page.$eval('#loading', (l) => l.offsetParent !== null), 'the bar is gone once the game shows');
        assert.deepStrictEqual(page.errors, []);
      } finally {
        await chromium.close();
        server.close();
      }
    });
  }
});

// Counts what the page paints: the area of every putImageData, and the animation
// frames meanwhile (the page painted one whole frame in each before).
function countPainting() {
  window.painted = {pixels: 0, frames: 0};
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (data, dx, dy, x, y, w, hh) {
    window.painted.pixels += arguments.length >= 7 ? w * hh : data.width * data.height;
    return put.apply(this, arguments);
  };
  const tick = () => {
    window.painted.frames++;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

test('at rest the page paints almost nothing, and what it shows stays whole', async (t) => {
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  try {
    const page = await tablet(chromium, countPainting);
    await page.goto(origin + '/index.html');
    await h.waitForLog(page, 'web: scene MainScreen');
    await h.gameSleep(page, 2);
    const rest = async (where, goal) => {
      await page.evaluate(() => { window.painted = {pixels: 0, frames: 0}; });
      // At least 5 s and 60 animation frames: a loaded machine gives fewer frames a second.
      await h.sleep(5000);
      await settle(page, () => window.painted.frames > 60);
      const p = await page.evaluate(() => window.painted);
      const share = p.pixels / (p.frames * FRAME);
      t.diagnostic(`${where} at rest: ${(share * 100).toFixed(3)} % of the pixels of a whole frame per animation frame ` +
                   `(${p.frames} frames)`);
      assert.ok(p.frames > 30, 'the page kept running');
      assert.ok(share < goal, `${where}: ${(share * 100).toFixed(2)} % painted, goal under ${goal * 100} %`);
      // The canvas is what a whole frame draws: no rectangle was left out.
      const shown = await h.canvasPixels(page);
      const presented = await page.evaluate(() => {
        Module._web_damage_all();
        return Module._web_frames_presented();
      });
      await settle(page, (n) => Module._web_frames_presented() > n, presented);  // the whole frame painted
      assert.strictEqual(h.difference(shown, await h.canvasPixels(page)).share < 0.02, true,
                         where + ': painting the damage leaves the canvas as a whole frame would');
    };
    await h.untilLog(page, () => h.tap(page, 389, 150), 'web: scene LevelScreen');
    await h.gameSleep(page, 3);
    await rest('the hub', 0.15);
    await h.untilLog(page, () => h.tap(page, 512, 666), 'web: scene MakeUpView');
    await h.gameSleep(page, 8);  // the fade, the room's opening voice and its hint
    await rest('the make-up room', 0.01);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await chromium.close();
    server.close();
  }
});

// Sound held back as strict browsers (WebKit) do: the context starts suspended and
// resume() works only once the page has had a user activation; the test can suspend
// it as the system does for a call.
function strictAudio() {
  const Real = window.AudioContext;
  const resume = Real.prototype.resume;
  const suspend = Real.prototype.suspend;
  Object.defineProperty(Real.prototype, 'state', {get() { return this.heldState || 'suspended'; }});
  Real.prototype.resume = function () {
    if (!navigator.userActivation.hasBeenActive) return Promise.reject(new DOMException('no gesture', 'NotAllowedError'));
    this.heldState = 'running';
    if (this.onstatechange) this.onstatechange();
    return resume.call(this);
  };
  Real.prototype.systemSuspend = function () {
    this.heldState = 'suspended';
    if (this.onstatechange) this.onstatechange();
    return suspend.call(this);
  };
}

test('sound: unlocked only by a real activation, resumed after the system suspends it', async () => {
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  try {
    const page = await tablet(chromium, strictAudio);
    await page.goto(origin + '/index.html');
    await h.waitForLog(page, 'web: scene MainScreen');
    await h.gameSleep(page, 2);  // the title's voice (0.5 s) and music (1 s) were asked for
    const audio = () => page.evaluate(() => {
      const a = Module.tressalyAudio;
      return {unlocked: a.unlocked, state: a.ctx.state, playing: !!(a.track && a.track.source),
              said: (window.said || []).slice()};
    });
    await page.evaluate(() => {
      const a = Module.tressalyAudio;
      const play = a.playNow;
      window.said = [];
      a.playNow = (id, name, ...rest) => {
        window.said.push(name);
        return play(id, name, ...rest);
      };
    });
    const decoded = await page.evaluate(() => ['TRESSALY.mp3', 'main screen.mp3'].map((n) => {
      const c = Module.tressalyAudio.clips.get(n);
      return !!(c && c.buffer);
    }));
    assert.deepStrictEqual(decoded, [true, true], 'the title\'s clips were decoded as it started');
    // Escape is no activation: it uses nothing up.
    await page.keyboard.press('Escape');
    await h.gameSleep(page, 0.3);
    assert.deepStrictEqual(await audio(), {unlocked: false, state: 'suspended', playing: false, said: []});
    await h.tap(page, 700, 500);
    await settle(page, () => Module.tressalyAudio.unlocked && !!(Module.tressalyAudio.track && Module.tressalyAudio.track.source));
    assert.deepStrictEqual(await audio(), {unlocked: true, state: 'running', playing: true, said: ['TRESSALY.mp3']},
                           'the first touch starts the music and says the title\'s name once');
    // A call suspends the sound; the next touch brings it back.
    await page.evaluate(() => Module.tressalyAudio.ctx.systemSuspend());
    assert.strictEqual((await audio()).state, 'suspended');
    await h.tap(page, 700, 500);
    await settle(page, () => Module.tressalyAudio.ctx.state === 'running');
    assert.strictEqual((await audio()).state, 'running', 'a touch resumes it');
    // Suspended while out of sight: showing the tab brings it back.
    await page.evaluate(() => Module.tressalyAudio.ctx.systemSuspend());
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {value: false, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await settle(page, () => Module.tressalyAudio.ctx.state === 'running');
    assert.strictEqual((await audio()).state, 'running', 'becoming visible resumes it');
    assert.deepStrictEqual((await audio()).said, ['TRESSALY.mp3'], 'the name is said once only');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await chromium.close();
    server.close();
  }
});

// A tablet's share sheet and wake lock, recorded.
function tabletServices() {
  window.shared = [];
  navigator.canShare = (data) => !!(data && data.files && data.files.every((f) => f instanceof File));
  navigator.share = async (data) => {
    for (const f of data.files) {
      const bytes = new Uint8Array(await f.arrayBuffer());
      const view = new DataView(bytes.buffer);
      window.shared.push({name: f.name, type: f.type, width: view.getUint32(16), height: view.getUint32(20)});
    }
  };
  window.wake = [];
  Object.defineProperty(navigator, 'wakeLock', {value: {
    request: async (type) => {
      window.wake.push('request ' + type);
      const sentinel = new EventTarget();
      sentinel.release = async () => { window.wake.push('release'); };
      return sentinel;
    },
  }});
}

test('a room keeps the screen awake, share offers the share sheet, nothing scrolls or zooms', async () => {
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  const page = await tablet(chromium, tabletServices);
  const cdp = await chromium.browser.target().createCDPSession();
  const downloads = [];
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'deny', eventsEnabled: true});
  cdp.on('Browser.downloadWillBegin', (e) => downloads.push(e.suggestedFilename));
  try {
    await page.goto(origin + '/index.html');
    await h.waitForLog(page, 'web: scene MainScreen');
    await h.untilLog(page, () => h.tap(page, 389, 150), 'web: scene LevelScreen');
    assert.deepStrictEqual(await page.evaluate(() => window.wake), [], 'no wake lock outside a room');
    await h.gameSleep(page, 2);
    await h.untilLog(page, () => h.tap(page, 240, 470), 'web: scene HairDayView');
    await h.gameSleep(page, 3.5);
    assert.deepStrictEqual(await page.evaluate(() => window.wake), ['request screen']);
    await h.tap(page, 60, 969);  // the panel's toggle
    await h.gameSleep(page, 2.3);
    await h.tap(page, 484, 969);  // share
    await h.waitForLog(page, 'Sharing Done');
    assert.deepStrictEqual(await page.evaluate(() => window.shared),
                           [{name: 'Image_Save.png', type: 'image/png', width: 768, height: 1024}]);
    assert.deepStrictEqual(downloads, [], 'no download beside the share sheet');
    // Nothing outside the canvas scrolls, zooms or selects.
    const held = await page.evaluate(() => {
      const touch = new Touch({identifier: 1, target: document.body, clientX: 5, clientY: 5});
      const move = new TouchEvent('touchmove', {touches: [touch], changedTouches: [touch], cancelable: true, bubbles: true});
      document.body.dispatchEvent(move);
      const select = new Event('selectstart', {cancelable: true, bubbles: true});
      document.body.dispatchEvent(select);
      const style = getComputedStyle(document.body);
      return [move.defaultPrevented, select.defaultPrevented, style.touchAction, style.userSelect,
              document.querySelector('meta[name=viewport]').content.includes('user-scalable=no')];
    });
    assert.deepStrictEqual(held, [true, true, 'none', 'none', true]);
    await h.untilLog(page, () => page.keyboard.press('Escape'), 'web: scene LevelScreen');
    await settle(page, () => window.wake.length >= 2);
    assert.deepStrictEqual(await page.evaluate(() => window.wake), ['request screen', 'release']);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await chromium.close();
    server.close();
  }
});

test('the CJK fonts come only for a language that draws with them', async (t) => {
  const build = readBuild(h.PAGE_DIR);
  const cjk = Object.entries(build.files).filter(([, f]) => f.cjkFont).map(([, f]) => '/' + f.gz.url).sort();
  assert.strictEqual(cjk.length, 2);
  for (const [language, expectFonts] of [['en-US', false], ['ja-JP', true]]) {
    await t.test(language, async () => {
      const {server, origin, sent} = await h.serve();
      const chromium = await h.launch();
      const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-cjk-'));
      try {
        const page = await tablet(chromium, new Function(
          `Object.defineProperty(navigator, 'languages', {get: () => ['${language}']});` +
          `Object.defineProperty(navigator, 'language', {get: () => '${language}'});`));
        await page.goto(origin + '/index.html');
        await h.waitForLog(page, 'web: scene MainScreen');
        await h.gameSleep(page, 2);
        const fetched = sent.requests.map(([p]) => p).filter((p) => p.startsWith('/cjk/')).sort();
        assert.deepStrictEqual(fetched, expectFonts ? cjk : []);
        const log = await h.logText(page);
        assert.ok(!/missing content: fonts\/(DroidSansFallbackFull|NanumGothic)/.test(log), 'no font was missing');
        if (expectFonts) {
          // The title in Japanese, drawn as the native host draws it.
          const script = path.join(work, 'title.txt');
          fs.writeFileSync(script, 'wait 2.5\nshot title.png\n');
          const r = spawnSync(NATIVE, ['--script', script, '--content', CONTENT, '--out', work, '--device-language', 'ja'],
                              {encoding: 'utf8'});
          assert.strictEqual(r.status, 0, r.stdout + r.stderr);
          const [title] = await h.decodePngs(page, [fs.readFileSync(path.join(work, 'title.png'))]);
          const near = h.difference(await h.canvasPixels(page), title.rgba);
          t.diagnostic(`Japanese title against the native one: mean channel difference ${near.mean.toFixed(2)}`);
          assert.ok(near.mean < 8, 'the canvas shows the Japanese title');
        }
        assert.deepStrictEqual(page.errors, []);
      } finally {
        await chromium.close();
        server.close();
        fs.rmSync(work, {recursive: true, force: true});
      }
    });
  }
});

test('a CJK language picked in the game waits for its fonts', async () => {
  const {server, origin, sent} = await h.serve();
  const chromium = await h.launch();
  try {
    const page = await tablet(chromium);
    await page.goto(origin + '/index.html');
    await h.waitForLog(page, 'web: scene MainScreen');
    // What the game's host call does when the player picks Japanese (index 26).
    const mark = await h.logLineCount(page);
    const frames = await page.evaluate(() => {
      Module.tressalyPage.languageChosen(26);
      return Module._web_frames_run();
    });
    await h.sleep(50);
    assert.strictEqual(await page.evaluate(() => Module._web_frames_run()), frames, 'the game waits');
    await h.waitForLog(page, 'web: CJK fonts loaded', 30000, mark);
    await settle(page, (n) => Module._web_frames_run() > n, frames);
    assert.ok(await page.evaluate(() => Module._web_frames_run()) > frames, 'and goes on once they are here');
    assert.strictEqual(sent.requests.filter(([p]) => p.startsWith('/cjk/')).length, 2);
    const sizes = await page.evaluate(() => ['DroidSansFallbackFull.ttf', 'NanumGothic.ttf'].map(
      (n) => Module.FS.stat('/content/' + n).size));
    const build = readBuild(h.PAGE_DIR);
    assert.deepStrictEqual(sizes, [build.files['cjk/DroidSansFallbackFull.ttf'].size,
                                   build.files['cjk/NanumGothic.ttf'].size]);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await chromium.close();
    server.close();
  }
});

test('the CJK language names draw in the language list before their fonts come', async (t) => {
  // The popup from the title screen, slowly scrolled to Japanese and Korean, then flung to
  // Chinese at the end: the same run natively, with the whole fonts, and in the browser,
  // where the build's file list is served without its CJK fonts, so none is fetched.
  const script = ['wait 1.6', 'tap 54 647', 'expect isMultiLanguagePopupOpen true', 'wait 0.5',
                  ...Array(4).fill(['drag 384 250 384 750 1.5', 'wait 0.5']).flat(), 'wait 3', 'shot middle.png',
                  ...Array(4).fill(['drag 384 300 384 800 0.15', 'wait 0.3']).flat(), 'wait 3', 'shot end.png', ''].join('\n');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-names-'));
  const file = path.join(work, 'names.txt');
  fs.writeFileSync(file, script);
  const r = spawnSync(NATIVE, ['--script', file, '--seed', '1', '--content', CONTENT, '--out', path.join(work, 'shots')],
                      {encoding: 'utf8'});
  assert.strictEqual(r.status, 0, r.stdout + r.stderr);
  const buildText = fs.readFileSync(path.join(h.PAGE_DIR, 'tressaly-build.js'), 'utf8');
  const withoutCjk = buildText.replace(/"cjkFont": true/g, '"cjkFont": false');
  assert.notStrictEqual(withoutCjk, buildText, 'the build lists its CJK fonts');
  const {server, origin, sent} = await h.serve(h.PAGE_DIR, {
    override: (p) => (p === '/scripts/names.txt' && script) || (p === '/tressaly-build.js' && withoutCjk)});
  const chromium = await h.launch();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(origin + '/index.html?script=scripts/names.txt&seed=1');
    await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 300000, polling: 100});
    const web = await page.evaluate(readScriptPage);
    assert.match(web.title, /, 0 failed$/);
    assert.deepStrictEqual(sent.requests.filter(([p]) => p.startsWith('/cjk/')), []);
    assert.ok(web.lines.some((l) => l.includes('missing content: fonts/DroidSansFallbackFull.ttf')),
              'the page ran without the whole CJK fonts');
    const shots = new Map(web.shots.map((s) => [s.name, s.png]));
    for (const name of ['middle.png', 'end.png']) {
      const native = decodePng(fs.readFileSync(path.join(work, 'shots', name)));
      const d = h.difference(native.rgba, decodePng(Buffer.from(shots.get(name), 'base64')).rgba);
      t.diagnostic(`${name}: channels differ by up to ${d.max}, on ${(d.share * 100).toFixed(4)} % of the pixels`);
      // The script tests' tolerance; a name drawn as boxes moves over 0.15 % of the picture.
      assert.ok(d.max <= 4 && d.share <= 0.001, `${name} shows the names as the whole fonts draw them`);
    }
  } finally {
    await chromium.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
});
