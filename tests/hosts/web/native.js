// What the browser tests compare the page with: the native headless host run on the
// same script and seed, its lines and its shots, and the checks that a page's run
// printed the same and drew the same. PNGs are read here, in node, so that no
// browser's decoder stands between two pictures.
'use strict';

const assert = require('node:assert');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('./harness');

const NATIVE = process.env.TRESSALY_NATIVE_HEADLESS;
const CONTENT = process.env.TRESSALY_CONTENT;
// The browser runs the same code on the same clock with the same rasterizer loops;
// only the last bits of libm (sin, atan2, pow: musl here, glibc natively) may differ,
// and with them the rounding of a few pixels: seen so far, 1 of 255 on under 0.01 %
// of a picture. More than 4 of 255 anywhere, or on over 0.1 % of the pixels, is a fault.
const MAX_CHANNEL = 4;
const MAX_SHARE = 0.001;

function lines(text) {
  return text.split('\n').filter((l) => l.length);
}

// Fails with the first line where two runs part, and the lines around it.
function assertSameLines(actual, expected, what) {
  const n = Math.max(actual.length, expected.length);
  for (let i = 0; i < n; ++i) {
    if (actual[i] === expected[i]) continue;
    const around = (list) => list.slice(Math.max(0, i - 2), i + 3).map((l) => '  ' + l).join('\n');
    assert.fail(`${what} part at line ${i + 1} of ${expected.length}:\nbrowser:\n${around(actual)}\nnative:\n${around(expected)}`);
  }
}

function runNative(script, work, seed, options = []) {
  const started = process.hrtime.bigint();
  const r = spawnSync(NATIVE, ['--script', path.join(h.PAGE_DIR, 'scripts', script), '--seed', String(seed),
                               '--content', CONTENT, '--writable', path.join(work, 'writable'),
                               '--out', path.join(work, 'shots'), ...options], {encoding: 'utf8', maxBuffer: 64 << 20});
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  return {status: r.status, out: lines(r.stdout), err: lines(r.stderr), ms, shots: path.join(work, 'shots')};
}

// The native host writes its own folders into a few log lines, where the page's are
// fixed; and a few lines name a node by its address, which no two runs share.
function normalise(line, work) {
  return line.split(path.join(work, 'writable') + '/').join('/script/writable/')
      .split(path.join(work, 'shots') + '/').join('/script/shots/')
      .split(CONTENT + '/').join('/content/')
      .replace(/0x[0-9a-f]+/g, '0x…');
}

// RGBA of an 8-bit, non-interlaced RGB or RGBA PNG (what the engine writes).
function decodePng(bytes) {
  const size = h.pngSize(bytes);
  assert.ok(size, 'a PNG');
  let pos = 8, type = 0, depth = 0, interlace = 0;
  const idat = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const kind = bytes.toString('latin1', pos + 4, pos + 8);
    const data = bytes.subarray(pos + 8, pos + 8 + length);
    if (kind === 'IHDR') [depth, type, interlace] = [data[8], data[9], data[12]];
    if (kind === 'IDAT') idat.push(data);
    pos += 12 + length;
  }
  assert.ok(depth === 8 && (type === 6 || type === 2) && interlace === 0, 'an 8-bit RGB(A) PNG');
  const channels = type === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const {width, height} = size;
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (row[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = row[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
    prev = row;
  }
  return {width, height, rgba: out};
}

// Checks a page's run of `script` ({title, lines, shots: [{name, png(base64)}]}) against
// the native run: the count, the runner's lines in order with the same log lines
// between, and every last shot of a name within the tolerance. Returns the worst shot.
function assertSameRun(web, native, work) {
  const commands = /(\d+) commands, 0 failed/.exec(native.out[native.out.length - 1]);
  assert.ok(commands, 'the native run ends with its count');
  assert.strictEqual(web.title, 'done: ' + commands[1] + ' commands, 0 failed');
  const expectedLog = native.err.map((l) => normalise(l, work));
  let runnerAt = 0;
  const webLog = [];
  for (const line of web.lines.map((l) => l.replace(/0x[0-9a-f]+/g, '0x…'))) {
    if (runnerAt < native.out.length && line === native.out[runnerAt]) ++runnerAt;
    else webLog.push(line);
  }
  assert.strictEqual(runnerAt, native.out.length, 'every line the native runner printed');
  assertSameLines(webLog, expectedLog, 'the logs');

  const names = fs.existsSync(native.shots) ? fs.readdirSync(native.shots).sort() : [];
  assert.deepStrictEqual([...new Set(web.shots.map((s) => s.name))].sort(), names);
  // The last picture of each name is the file the native host left.
  const last = new Map(web.shots.map((s) => [s.name, s.png]));
  const worst = {max: 0, share: 0, shots: names.length};
  for (const name of names) {
    const a = decodePng(fs.readFileSync(path.join(native.shots, name)));
    const b = decodePng(Buffer.from(last.get(name), 'base64'));
    assert.deepStrictEqual([b.width, b.height], [a.width, a.height], name + ' has the native size');
    const d = h.difference(a.rgba, b.rgba);
    worst.max = Math.max(worst.max, d.max);
    worst.share = Math.max(worst.share, d.share);
    assert.ok(d.max <= MAX_CHANNEL && d.share <= MAX_SHARE,
              `${name}: channels differ by up to ${d.max}, on ${(d.share * 100).toFixed(3)} % of the pixels`);
  }
  return worst;
}

// What script mode left on the page, read by a function handed to the browser.
function readScriptPage() {
  const out = document.getElementById('script-output');
  return {
    title: document.title,
    lines: out.textContent.split('\n').filter((l) => l.length),
    ms: Number(out.dataset.ms),
    shots: [...document.querySelectorAll('img.shot')].map((img) => ({
      name: img.dataset.name, png: img.src.slice(img.src.indexOf(',') + 1)})),
  };
}

module.exports = {NATIVE, CONTENT, lines, assertSameLines, runNative, normalise, decodePng, assertSameRun,
                  readScriptPage};
