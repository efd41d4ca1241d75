// The page in the other engines a child's device runs: Firefox ESR (puppeteer over
// WebDriver BiDi, touches as raw BiDi touch actions) and WebKitGTK (WebKitWebDriver,
// under Xvfb, whose input arrives as mouse events). In each, the project's tour and
// room scripts run in script mode as they do natively, and one live start goes from
// the title to the hub to a room, with a dragged finger painting and the sound
// unlocked by that real input. TRESSALY_WEB_ENGINE picks the engine.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const h = require('./harness');
const n = require('./native');

const ENGINE = process.env.TRESSALY_WEB_ENGINE || 'firefox';
const SEED = 1;
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The tour and every room's scripts (the project's others run in Chromium).
function scripts() {
  const rooms = path.join(__dirname, '../../game/rooms');
  const names = ['tour.txt'];
  for (const room of fs.readdirSync(rooms).sort()) {
    const dir = path.join(rooms, room, 'scripts');
    if (fs.existsSync(dir)) names.push(...fs.readdirSync(dir).filter((f) => f.endsWith('.txt')).sort());
  }
  return names;
}

// One page in Firefox: goto, evaluate, a tap and a drag of one finger in CSS pixels.
async function firefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-firefox-'));
  const browser = await puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
                                          userDataDir: profile, protocolTimeout: 300000});
  const page = await browser.newPage();
  await page.setViewport({width: 768, height: 1024});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const touch = (moves) => page.mainFrame().browsingContext.performActions([{
    type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'},
    actions: [{type: 'pointerMove', x: Math.round(moves[0].x), y: Math.round(moves[0].y)},
              {type: 'pointerDown', button: 0},
              ...moves.slice(1).map((p) => ({type: 'pointerMove', x: Math.round(p.x), y: Math.round(p.y), duration: 20})),
              {type: 'pointerUp', button: 0}]}]);
  return {
    version: await browser.version(),
    errors,
    goto: (url) => page.goto(url),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    tap: (p) => touch([p]),
    drag: (points) => touch(points),
    close: async () => {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

// One page in WebKitGTK's MiniBrowser through WebKitWebDriver (the caller runs under Xvfb).
async function webkit() {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', ['--port=' + port], {stdio: 'ignore'});
  const call = (method, route, body) => new Promise((resolve, reject) => {
    const data = body === undefined ? null : JSON.stringify(body);
    const req = http.request({host: '127.0.0.1', port, method, path: route,
                              headers: data ? {'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data)} : {}},
                             (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (c) => { text += c; });
      res.on('end', () => {
        let v;
        try {
          v = JSON.parse(text);
        } catch (e) {
          reject(new Error(route + ': ' + text.slice(0, 200)));
          return;
        }
        if (v.value && v.value.error) reject(new Error(route + ': ' + v.value.error + ': ' + v.value.message));
        else resolve(v.value);
      });
    });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
  let session;
  for (let i = 0; !session; ++i) {
    try {
      session = await call('POST', '/session', {capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']}}}});
    } catch (e) {
      if (i > 50) throw e;
      await h.sleep(100);  // the driver is still starting
    }
  }
  const base = '/session/' + session.sessionId;
  await call('POST', base + '/window/rect', {width: 768, height: 1024});
  const evaluate = async (fn, ...args) => {
    const script = 'const done = arguments[arguments.length - 1];' +
      `Promise.resolve((${fn.toString()}).apply(null, Array.from(arguments).slice(0, -1)))` +
      '.then((v) => done({value: v}), (e) => done({error: String(e)}));';
    const r = await call('POST', base + '/execute/async', {script, args});
    if (r && r.error) throw new Error(r.error);
    return r ? r.value : undefined;
  };
  const pointer = (actions) => call('POST', base + '/actions', {actions: [{
    type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions}]});
  const at = (p) => ({type: 'pointerMove', x: Math.round(p.x), y: Math.round(p.y), origin: 'viewport'});
  await call('POST', base + '/timeouts', {script: 300000, pageLoad: 120000});
  return {
    version: session.capabilities.browserName + ' ' + session.capabilities.browserVersion,
    errors: [],
    goto: (url) => call('POST', base + '/url', {url}),
    evaluate,
    // WebKitWebDriver's pointer is the mouse, which the page takes as one finger.
    tap: (p) => pointer([at(p), {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]),
    drag: (points) => pointer([at(points[0]), {type: 'pointerDown', button: 0},
                               ...points.slice(1).map((p) => ({...at(p), duration: 20})),
                               {type: 'pointerUp', button: 0}]),
    close: async () => {
      await call('DELETE', base).catch(() => {});
      driver.kill();
    },
  };
}

async function waitFor(engine, fn, what, timeout = 60000, ...args) {
  const deadline = Date.now() + timeout;
  for (;;) {
    if (await engine.evaluate(fn, ...args)) return;
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
    await h.sleep(100);
  }
}

function logHas(text, after) {
  const log = document.getElementById('log-output');
  const kept = log.textContent.split('\n');
  kept.pop();
  const first = Number(log.dataset.lines || 0) - kept.length;
  return kept.some((l, i) => first + i >= after && l.includes(text));
}

function logCount() {
  return Number(document.getElementById('log-output').dataset.lines || 0);
}

// A design point (origin bottom left) in CSS pixels of the canvas.
async function point(engine, x, y) {
  const r = await engine.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + x * r.width / 768, y: r.top + (1024 - y) * r.height / 1024};
}

// Taps until the log shows `text`: screens take input some time after they open.
async function tapUntil(engine, x, y, text, tries = 8) {
  for (let i = 0; i < tries; ++i) {
    const mark = await engine.evaluate(logCount);
    await engine.tap(await point(engine, x, y));
    const deadline = Date.now() + 1500;
    while (Date.now() < deadline) {
      if (await engine.evaluate(logHas, text, mark)) return;
      await h.sleep(100);
    }
  }
  throw new Error('no "' + text + '" after ' + tries + ' taps');
}

function canvasSum(x0, y0, x1, y1) {
  const c = document.getElementById('canvas');
  const data = c.getContext('2d').getImageData(x0, 1024 - y1, x1 - x0, y1 - y0).data;
  let sum = 0;
  for (let i = 0; i < data.length; i += 4) sum = (sum * 31 + data[i] * 7 + data[i + 1] * 3 + data[i + 2]) % 1000000007;
  return sum;
}

test(ENGINE + ': the tour and room scripts run as they do natively, and the game starts live', async (t) => {
  assert.ok(n.NATIVE && fs.existsSync(n.NATIVE), 'TRESSALY_NATIVE_HEADLESS names the native headless host');
  const {server, origin} = await h.serve();
  const engine = ENGINE === 'webkit' ? await webkit() : await firefox();
  t.diagnostic(engine.version);
  try {
    for (const script of scripts()) {
      await t.test(script, async () => {
        const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-native-'));
        try {
          const native = n.runNative(script, work, SEED);
          assert.strictEqual(native.status, 0, 'the native run passes:\n' + native.out.join('\n'));
          await engine.goto(origin + '/index.html?script=scripts/' + encodeURIComponent(script) + '&seed=' + SEED);
          await waitFor(engine, () => document.title.startsWith('done:'), script, 300000);
          const web = await engine.evaluate(n.readScriptPage);
          const worst = n.assertSameRun(web, native, work);
          t.diagnostic(`${script}: ${worst.shots} shots, max channel difference ${worst.max}; ` +
                       `browser ${web.ms.toFixed(0)} ms, native ${native.ms.toFixed(0)} ms`);
        } finally {
          fs.rmSync(work, {recursive: true, force: true});
        }
      });
    }

    await t.test('a live start: title, hub, a room, a finger, sound', async () => {
      await engine.goto(origin + '/index.html');
      await waitFor(engine, logHas, 'the title', 60000, 'web: scene MainScreen', 0);
      await h.sleep(1600);
      await tapUntil(engine, 389, 150, 'web: scene LevelScreen');
      const sound = await engine.evaluate(() => ({state: Module.tressalyAudio.ctx.state,
                                                  unlocked: Module.tressalyAudio.unlocked}));
      assert.deepStrictEqual(sound, {state: 'running', unlocked: true}, 'the tap unlocked the sound');
      await h.sleep(2000);
      await tapUntil(engine, 240, 470, 'web: scene HairDayView');
      await h.sleep(3500);
      await engine.tap(await point(engine, 264, 234));  // the red swatch
      await h.sleep(700);
      const before = await engine.evaluate(canvasSum, 370, 800, 560, 940);
      const path = [[106, 427], [382, 926], [387, 893], [422, 872], [422, 908], [466, 885], [502, 869], [534, 885]];
      const points = [];
      for (const [x, y] of path) points.push(await point(engine, x, y));
      await engine.drag(points);
      await h.sleep(500);
      assert.notStrictEqual(await engine.evaluate(canvasSum, 370, 800, 560, 940), before, 'the brush painted the hair');
      const track = await engine.evaluate(() => Module.tressalyAudio.track && Module.tressalyAudio.track.name);
      assert.ok(track, 'a track plays in the room');
      assert.deepStrictEqual(engine.errors, []);
    });
  } finally {
    await engine.close();
    server.close();
  }
});
