// The page played as a child would, with touches in a tablet-sized Chromium tab: the
// title shows, play leads to the hub and its music, a room paints under a dragged
// finger, the settings panel's share downloads the picture, Escape and the browser's
// back are the back key, hiding the tab sends the game to the background, a language
// picked before a reload is still the language after it, and every finger (and the
// mouse) reaches the game as a touch of its own.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');

const NATIVE = process.env.TRESSALY_NATIVE_HEADLESS;
const CONTENT = process.env.TRESSALY_CONTENT;

// The native host's picture of the title screen, 2 s after it came up.
function nativeTitle(work) {
  const script = path.join(work, 'title.txt');
  fs.writeFileSync(script, 'wait 2.5\nshot title.png\n');
  const r = spawnSync(NATIVE, ['--script', script, '--content', CONTENT, '--out', work], {encoding: 'utf8'});
  assert.strictEqual(r.status, 0, r.stdout + r.stderr);
  return fs.readFileSync(path.join(work, 'title.png'));
}

// Seconds of an MP3 as lame decodes it (lame honours the encoder's gapless header).
function lameSeconds(mp3) {
  const wav = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-lame-')), 'x.wav');
  const r = spawnSync('lame', ['--quiet', '--decode', mp3, wav], {encoding: 'utf8'});
  assert.strictEqual(r.status, 0, r.stdout + r.stderr);
  const b = fs.readFileSync(wav);
  fs.rmSync(path.dirname(wav), {recursive: true});
  let rate = 0;
  let frameBytes = 0;
  for (let at = 12; at + 8 <= b.length;) {
    const id = b.toString('latin1', at, at + 4);
    const size = b.readUInt32LE(at + 4);
    if (id === 'fmt ') [rate, frameBytes] = [b.readUInt32LE(at + 12), b.readUInt16LE(at + 20)];
    if (id === 'data') return size / frameBytes / rate;
    at += 8 + size + (size & 1);
  }
  throw new Error('lame wrote no samples for ' + mp3);
}

// Pixels of `b` that differ from `a` inside a design rectangle (x0, y0)-(x1, y1).
function changedIn(a, b, x0, y0, x1, y1) {
  let n = 0;
  for (let y = 1024 - y1; y < 1024 - y0; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * 768 + x) * 4;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
    }
  }
  return n;
}

test('the page plays the game with touches', async (t) => {
  assert.ok(NATIVE && fs.existsSync(NATIVE), 'TRESSALY_NATIVE_HEADLESS names the native headless host');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-page-'));
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 768, height: 1024, hasTouch: true});
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await chromium.browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
  const started = [];
  const finished = [];
  cdp.on('Browser.downloadWillBegin', (e) => started.push(e.suggestedFilename));
  cdp.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') finished.push(e.guid); });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));

  try {
    await t.test('the title appears on the canvas', async () => {
      const loadStart = Date.now();
      await page.goto(origin + '/index.html');
      await h.waitForLog(page, 'web: scene MainScreen');
      t.diagnostic(`first title frame ${Date.now() - loadStart} ms after the page was asked for`);
      await h.sleep(2000);
      const [title, blank] = await h.decodePngs(page, [nativeTitle(work), nativeTitle(work)]);
      blank.rgba.fill(0);
      const shown = await h.canvasPixels(page);
      // The character blinks and the drawer moves on the real clock: close, not equal.
      const near = h.difference(shown, title.rgba);
      t.diagnostic(`canvas against the native title: mean channel difference ${near.mean.toFixed(2)}`);
      assert.ok(near.mean < 8, 'the canvas shows the title screen');
      assert.ok(h.difference(shown, blank.rgba).mean > 40, 'the canvas is not blank');
    });

    await t.test('a touch on play reaches the hub', async () => {
      await h.untilLog(page, () => h.tap(page, 389, 150), 'web: scene LevelScreen');
    });

    await t.test('the browser decodes the clips and plays the hub\'s music', async () => {
      await h.sleep(500);
      const audio = await page.evaluate(() => {
        const a = Module.tressalyAudio;
        const decoded = [...a.clips.entries()].filter(([, c]) => c.buffer).map(([name]) => name);
        return {unlocked: a.unlocked, state: a.ctx.state, decoded, track: a.track && a.track.name,
                playing: !!(a.track && a.track.source)};
      });
      // Headless Chromium lets any page play; a phone's browser waits for this touch.
      assert.ok(audio.unlocked, 'sound is allowed');
      assert.strictEqual(audio.state, 'running');
      assert.ok(audio.decoded.includes('particleSound.mp3'), 'the play burst\'s clip was decoded: ' + audio.decoded.join(', '));
      assert.strictEqual(audio.track, 'Level Screen.mp3');
      assert.ok(audio.playing, 'the hub\'s track plays');
      // The loop comes back on its exact period only if the browser drops the encoder's
      // delay and padding as the header says (else some 25 ms of silence at every seam).
      const seconds = await page.evaluate(() => Module.tressalyAudio.clips.get('Level Screen.mp3').buffer.duration);
      const want = lameSeconds(path.join(CONTENT, 'Level Screen.mp3'));
      assert.ok(Math.abs(seconds - want) < 0.0005, `the hub's track decodes to ${seconds} s, not ${want} s`);
    });

    await t.test('a dragged brush paints the hair in the hair-colour room', async () => {
      await h.sleep(2000);  // the hub takes touches 2 s after it opens
      await h.untilLog(page, () => h.tap(page, 240, 470), 'web: scene HairDayView');
      await h.sleep(3500);  // the fade, and the room's opening
      await h.tap(page, 264, 234);  // the red swatch
      await h.sleep(700);
      const before = await h.canvasPixels(page);
      const path = [[106, 427], [382, 926], [387, 893], [422, 872], [422, 908], [466, 885], [502, 869], [534, 885],
                    [390, 845], [430, 840], [470, 830], [500, 820]];
      await h.drag(page, path);
      await h.sleep(300);
      const after = await h.canvasPixels(page);
      const onHair = changedIn(before, after, 370, 800, 560, 940);
      t.diagnostic(`${onHair} pixels of the right hair changed under the brush`);
      const ms = await page.evaluate(() => [Module._web_average_frame_ms(), Module._web_average_draw_ms()]);
      t.diagnostic(`frames so far: ${ms[0].toFixed(2)} ms of game work each, ${ms[1].toFixed(2)} ms of it drawing`);
      assert.ok(onHair > 2000, 'the brush painted the hair it went over');
    });

    await t.test('share offers the picture as a download', async () => {
      await h.tap(page, 60, 969);  // the panel's toggle
      await h.sleep(2300);
      await h.tap(page, 484, 969);  // share, fourth of the folded-out items
      await h.waitForLog(page, 'TAG NO : 1004');
      const deadline = Date.now() + 10000;
      while (!finished.length && Date.now() < deadline) await h.sleep(100);
      assert.deepStrictEqual(started, ['Image_Save.png']);
      const file = path.join(downloads, 'Image_Save.png');
      assert.ok(fs.existsSync(file), 'the download was saved');
      assert.deepStrictEqual(h.pngSize(fs.readFileSync(file)), {width: 768, height: 1024});
      await h.waitForLog(page, 'Sharing Done');
    });

    await t.test('Escape and the browser back gesture are the back key', async () => {
      await h.untilLog(page, () => page.keyboard.press('Escape'), 'web: scene LevelScreen');
      await h.sleep(3000);  // the hub takes the back key 3 s after it opens
      await h.untilLog(page, () => page.goBack(), 'web: scene MainScreen');
      assert.ok(page.url().startsWith(origin + '/index.html'), 'the page stays');
    });

    await t.test('hiding the tab sends the game to the background', async () => {
      const mark = await h.logLineCount(page);
      const setHidden = (hidden) => page.evaluate((v) => {
        Object.defineProperty(document, 'hidden', {value: v, configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      await h.waitForLog(page, 'web: background', 5000, mark);
      await setHidden(false);
      await h.waitForLog(page, 'web: foreground', 5000, mark);
    });

    await t.test('a language picked before a reload stays', async () => {
      await h.sleep(1600);
      await h.tap(page, 54, 647);  // the language button
      await h.sleep(600);
      const mark = await h.logLineCount(page);
      await h.tap(page, 384, 645);  // the second language, "af"
      await h.waitForLog(page, 'host: sendLanguageCode 1', 5000, mark);
      await page.waitForFunction(() => Number(document.body.dataset.storageSaves || 0) > 0, {timeout: 10000});
      await h.sleep(300);
      await page.reload();
      await h.waitForLog(page, 'web: scene MainScreen');
      const log = await h.logText(page);
      assert.match(log, /host: sendLanguageCode 1\n/, 'the game starts in the language picked');
    });

    await t.test('each finger is its own touch, the mouse one more', async () => {
      // What the page hands the game: phase and finger ids of each touch set.
      await page.evaluate(() => {
        window.touchSets = [];
        const deliver = Module._web_touches;
        const record = (phase, count) => {
          const at = Module._web_touch_buffer() >> 2;
          const ids = [];
          for (let i = 0; i < count; ++i) ids.push(Module.HEAPF32[at + i * 3]);
          window.touchSets.push([phase, ids.sort()]);
          deliver(phase, count);
          Module._web_touches = record;  // emscripten's export stub puts itself back on first use
        };
        Module._web_touches = record;
      });
      const cdp = await page.createCDPSession();
      const a = await h.cssPoint(page, 300, 500), b = await h.cssPoint(page, 500, 500);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(([p, id, dx]) => ({x: p.x + dx, y: p.y, id}))});
      await touch('touchStart', [[a, 7, 0]]);
      await touch('touchStart', [[a, 7, 0], [b, 9, 0]]);
      await touch('touchMove', [[a, 7, 5], [b, 9, 5]]);
      await touch('touchEnd', []);
      await touch('touchStart', [[b, 4, 0]]);
      await touch('touchEnd', []);
      const m = await h.cssPoint(page, 400, 500);
      await page.mouse.move(m.x, m.y);
      await page.mouse.down();
      await page.mouse.move(m.x + 10, m.y);
      await page.mouse.up();
      await h.sleep(300);
      const sets = await page.evaluate(() => window.touchSets);
      const [BEGAN, MOVED, ENDED] = [0, 1, 2];
      const began = sets.filter(([p]) => p === BEGAN).map(([, ids]) => ids);
      const ended = sets.filter(([p]) => p === ENDED).map(([, ids]) => ids);
      const moved = sets.filter(([p]) => p === MOVED).flatMap(([, ids]) => ids);
      assert.deepStrictEqual(began, [[1], [2], [1], [0]], 'fingers get 1, 2; a new touch after all lifted is 1 again; the mouse 0');
      assert.deepStrictEqual(ended, [[1], [2], [1], [0]], 'each finger ends once, by its own id');
      assert.ok(moved.includes(1) && moved.includes(2) && moved.includes(0), 'both fingers and the mouse moved');
    });

    assert.deepStrictEqual(errors, [], 'no script errors on the page');
  } finally {
    await chromium.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
});

test('until the first touch the page is silent, and the music waits for it', async () => {
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 768, height: 1024, hasTouch: true});
  // Headless Chromium lets every page play; this one holds sound back until resume(),
  // which the page may only call on a touch, as a phone's browser does.
  await page.evaluateOnNewDocument(() => {
    const resume = AudioContext.prototype.resume;
    Object.defineProperty(AudioContext.prototype, 'state', {get() { return this.touched ? 'running' : 'suspended'; }});
    AudioContext.prototype.resume = function () {
      this.touched = true;
      return resume.call(this);
    };
  });
  const audio = () => page.evaluate(() => {
    const a = Module.tressalyAudio;
    return {unlocked: a.unlocked, state: a.ctx.state, track: a.track && a.track.name,
            playing: !!(a.track && a.track.source), effects: a.playing.size};
  });
  try {
    await page.goto(origin + '/index.html');
    await h.waitForLog(page, 'web: scene MainScreen');
    await h.sleep(2000);  // the title vocal at 0.5 s and the title music at 1 s were asked for
    assert.deepStrictEqual(await audio(),
                           {unlocked: false, state: 'suspended', track: 'main screen.mp3', playing: false, effects: 0});
    await h.tap(page, 700, 500);  // anywhere
    await h.sleep(500);
    const after = await audio();
    assert.deepStrictEqual([after.unlocked, after.state, after.track, after.playing],
                           [true, 'running', 'main screen.mp3', true], 'the first touch starts the music');
  } finally {
    await chromium.close();
    server.close();
  }
});

test('?log=LEVEL chooses the lines the page shows, and a mistyped one shows everything', async () => {
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 768, height: 1024, hasTouch: true});
  // query, then whether the title's debug line for the back key is shown and whether the
  // page says the level was not understood
  const cases = [['', true, false], ['?log=info', false, false], ['?log=loud', true, true]];
  try {
    for (const [query, debugShown, noted] of cases) {
      await page.goto(origin + '/index.html' + query);
      await h.waitForLog(page, 'web: scene MainScreen');
      // The title hands the back key to the host (an info line) and says so in a debug line.
      await h.untilLog(page, () => page.keyboard.press('Escape'), 'host: handOverBackKey');
      const log = await h.logText(page);
      assert.strictEqual(log.includes('Back Key Click'), debugShown, query + ': the debug line');
      assert.strictEqual(log.includes('web: log takes debug, info, warning or error, not "loud"'), noted, query);
    }
  } finally {
    await chromium.close();
    server.close();
  }
});
