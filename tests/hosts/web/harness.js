// What the browser tests share: a static server for the page folder on 127.0.0.1,
// Debian's chromium started through puppeteer-core, and helpers to read the page's
// log, touch its canvas in design units and compare pictures.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const PAGE_DIR = process.env.TRESSALY_WEB_PAGE || path.resolve(__dirname, '../../../build/web');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.gz': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the page folder (and nothing outside it) on an ephemeral port of 127.0.0.1,
// as a static host does: an ETag per file, and 304 for a copy the browser already
// holds. options.fail(pathname) may answer a status to send instead of the file,
// options.override(pathname) the bytes to send instead of it;
// `sent` counts the bytes of every answer and lists the requests.
function serve(root = PAGE_DIR, options = {}) {
  const base = path.resolve(root);
  const sent = {bytes: 0, requests: []};
  const server = http.createServer((req, res) => {
    let file, pathname;
    try {
      pathname = new URL(req.url, 'http://127.0.0.1').pathname;
      file = path.resolve(base, '.' + decodeURIComponent(pathname));
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    const failure = options.fail && options.fail(pathname);
    if (failure) {
      res.writeHead(failure).end();
      return;
    }
    const instead = options.override && options.override(pathname);
    if (instead) {
      res.writeHead(200, {'Content-Type': TYPES[path.extname(pathname)] || 'application/octet-stream',
                          'Cache-Control': 'no-store'});
      res.end(instead);
      return;
    }
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, bytes) => {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      const stat = fs.statSync(file);
      const etag = '"' + stat.size.toString(16) + '-' + Math.floor(stat.mtimeMs).toString(16) + '"';
      const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache', ETag: etag};
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers).end();
        sent.requests.push([pathname, 304, 0]);
        return;
      }
      res.writeHead(200, headers);
      res.end(bytes);
      sent.bytes += bytes.length;
      sent.requests.push([pathname, 200, bytes.length]);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({server, origin: 'http://127.0.0.1:' + server.address().port, sent});
    });
  });
}

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on the PATH (bash tools/setup.sh installs it)');
}

// A fresh chromium with a profile of its own, removed again by close().
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--mute-audio',
                '--user-data-dir=' + profile];
  // Chromium's sandbox needs user namespaces that root (as in CI) is not given.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args,
                                          protocolTimeout: 300000});
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, profile, close};
}

// The page's log (interactive mode) as text.
function logText(page) {
  return page.evaluate(() => document.getElementById('log-output').textContent);
}

// Waits until a log line containing `text` appears after the first `after` lines the
// page ever printed (the page keeps only its latest lines).
async function waitForLog(page, text, timeout = 20000, after = 0) {
  await page.waitForFunction((t, after) => {
    const log = document.getElementById('log-output');
    const kept = log.textContent.split('\n');
    kept.pop();
    const first = Number(log.dataset.lines || 0) - kept.length;  // the number of the first kept line
    return kept.some((l, i) => first + i >= after && l.includes(t));
  }, {timeout, polling: 50}, text, after);
}

// The number of lines the page has printed so far: a mark for waitForLog.
function logLineCount(page) {
  return page.evaluate(() => Number(document.getElementById('log-output').dataset.lines || 0));
}

// A design point (768 x 1024, origin bottom left) in the page's CSS pixels.
async function cssPoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + x * r.width / 768, y: r.top + (1024 - y) * r.height / 1024};
}

async function tap(page, x, y) {
  const p = await cssPoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// Does `act` until a log line containing `text` follows it: screens take input only
// some time after they open, and a loaded machine may run the game's clock late.
async function untilLog(page, act, text, tries = 8) {
  for (let i = 1; ; ++i) {
    const mark = await logLineCount(page);
    await act();
    try {
      await waitForLog(page, text, 1500, mark);
      return;
    } catch (e) {
      if (i >= tries) throw e;
    }
  }
}

// A finger dragged along design points, one touch move per point.
async function drag(page, points, stepMs = 20) {
  const first = await cssPoint(page, ...points[0]);
  await page.touchscreen.touchStart(first.x, first.y);
  for (const [x, y] of points.slice(1)) {
    const p = await cssPoint(page, x, y);
    await page.touchscreen.touchMove(p.x, p.y);
    await sleep(stepMs);
  }
  await page.touchscreen.touchEnd();
}

// Waits until the game's own clock has run `seconds` on. The game's timers (a screen
// taking touches, a panel's buttons coming on, an opening animation) count on it, and on
// a loaded machine it runs slower than the wall clock: a frame counts 0.1 s at most.
async function gameSleep(page, seconds, timeout = 120000) {
  const until = await page.evaluate((s) => Module._web_game_seconds() + s, seconds);
  await page.waitForFunction((u) => Module._web_game_seconds() >= u, {timeout, polling: 20}, until);
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// The canvas's pixels as RGBA bytes (768 x 1024).
async function canvasPixels(page) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

// Decodes PNG files (as bytes) to RGBA in the page: the browser is our PNG reader.
async function decodePngs(page, pngs) {
  const out = await page.evaluate(async (list) => {
    const result = [];
    for (const b64 of list) {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                             {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      const data = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let s = '';
      for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      result.push({width: bitmap.width, height: bitmap.height, rgba: btoa(s)});
    }
    return result;
  }, pngs.map((p) => Buffer.from(p).toString('base64')));
  return out.map((d) => ({width: d.width, height: d.height, rgba: Buffer.from(d.rgba, 'base64')}));
}

// How far apart two RGBA pictures of one size are: the largest difference of any
// colour channel, the share of pixels that differ at all, the mean channel difference.
function difference(a, b) {
  if (a.length !== b.length) throw new Error('pictures of different sizes');
  let max = 0, differing = 0, sum = 0;
  for (let i = 0; i < a.length; i += 4) {
    let any = false;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a[i + c] - b[i + c]);
      sum += d;
      if (d) any = true;
      if (d > max) max = d;
    }
    if (any) ++differing;
  }
  const pixels = a.length / 4;
  return {max, share: differing / pixels, mean: sum / (pixels * 3)};
}

// Width and height from a PNG's header, or null when the bytes are no PNG.
function pngSize(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(signature)) return null;
  return {width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20)};
}

module.exports = {PAGE_DIR, serve, launch, logText, waitForLog, logLineCount, untilLog, cssPoint, tap, drag, sleep, gameSleep,
                  canvasPixels, decodePngs, difference, pngSize};
