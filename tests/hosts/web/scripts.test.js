// Script mode: every tour and room script of the project runs in the browser page with
// nothing failed, prints what the native headless host prints, and each shot matches
// the native host's shot of the same script and seed.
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
const SEED = 1;
// The browser runs the same code on the same clock with the same rasterizer loops;
// only the last bits of libm (sin, atan2, pow: musl here, glibc natively) may differ,
// and with them the rounding of a few pixels: seen so far, 1 of 255 on under 0.01 %
// of a picture. More than 4 of 255 anywhere, or on over 0.1 % of the pixels, is a fault.
const MAX_CHANNEL = 4;
const MAX_SHARE = 0.001;

function scripts() {
  return fs.readdirSync(path.join(h.PAGE_DIR, 'scripts')).filter((f) => f.endsWith('.txt')).sort();
}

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

function runNative(script, work) {
  const started = process.hrtime.bigint();
  const r = spawnSync(NATIVE, ['--script', path.join(h.PAGE_DIR, 'scripts', script), '--seed', String(SEED),
                               '--content', CONTENT, '--writable', path.join(work, 'writable'),
                               '--out', path.join(work, 'shots')], {encoding: 'utf8', maxBuffer: 64 << 20});
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  return {status: r.status, out: lines(r.stdout), err: lines(r.stderr), ms, shots: path.join(work, 'shots')};
}

async function runBrowser(page, origin, script) {
  await page.goto(origin + '/index.html?script=scripts/' + encodeURIComponent(script) + '&seed=' + SEED);
  await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 300000, polling: 100});
  return page.evaluate(() => {
    const out = document.getElementById('script-output');
    return {
      title: document.title,
      lines: out.textContent.split('\n').filter((l) => l.length),
      ms: Number(out.dataset.ms),
      shots: [...document.querySelectorAll('img.shot')].map((img) => ({
        name: img.dataset.name, png: img.src.slice(img.src.indexOf(',') + 1)})),
    };
  });
}

// The native host writes its own folders into a few log lines, where the page's are
// fixed; and a few lines name a node by its address, which no two runs share.
function normalise(line, work) {
  return line.split(path.join(work, 'writable') + '/').join('/script/writable/')
      .split(path.join(work, 'shots') + '/').join('/script/shots/')
      .split(CONTENT + '/').join('/content/')
      .replace(/0x[0-9a-f]+/g, '0x…');
}

test('every project script runs in the browser as it does natively', async (t) => {
  assert.ok(NATIVE && fs.existsSync(NATIVE), 'TRESSALY_NATIVE_HEADLESS names the native headless host');
  assert.ok(CONTENT && fs.existsSync(CONTENT), 'TRESSALY_CONTENT names the content pack');
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  const page = await chromium.browser.newPage();
  const summary = [];
  try {
    for (const script of scripts()) {
      await t.test(script, async () => {
        const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-native-'));
        try {
          const native = runNative(script, work);
          assert.strictEqual(native.status, 0, 'the native run passes:\n' + native.out.join('\n'));
          const web = await runBrowser(page, origin, script);
          const commands = /(\d+) commands, 0 failed/.exec(native.out[native.out.length - 1]);
          assert.ok(commands, 'the native run ends with its count');
          assert.strictEqual(web.title, 'done: ' + commands[1] + ' commands, 0 failed');

          // The runner's lines in the same order, and between them the same log lines.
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
          const nativePngs = names.map((n) => fs.readFileSync(path.join(native.shots, n)));
          const webPngs = names.map((n) => Buffer.from(last.get(n), 'base64'));
          const decoded = await h.decodePngs(page, [...nativePngs, ...webPngs]);
          const worst = {max: 0, share: 0};
          names.forEach((name, i) => {
            const a = decoded[i], b = decoded[i + names.length];
            assert.deepStrictEqual([b.width, b.height], [a.width, a.height], name + ' has the native size');
            const d = h.difference(a.rgba, b.rgba);
            worst.max = Math.max(worst.max, d.max);
            worst.share = Math.max(worst.share, d.share);
            assert.ok(d.max <= MAX_CHANNEL && d.share <= MAX_SHARE,
                      `${name}: channels differ by up to ${d.max}, on ${(d.share * 100).toFixed(3)} % of the pixels`);
          });
          summary.push(`${script}: ${names.length} shots, max channel difference ${worst.max}, ` +
                       `${(worst.share * 100).toFixed(4)} % pixels differ; browser ${web.ms.toFixed(0)} ms, ` +
                       `native ${native.ms.toFixed(0)} ms`);
        } finally {
          fs.rmSync(work, {recursive: true, force: true});
        }
      });
    }
  } finally {
    for (const line of summary) t.diagnostic(line);
    await chromium.close();
    server.close();
  }
});

test('script mode judges a script\'s bytes as the native host does, NUL included', async () => {
  const script = Buffer.from('wait 1\n\0tap 1 1\nwait 1\n', 'latin1');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-nul-'));
  const file = path.join(work, 'nul.txt');
  fs.writeFileSync(file, script);
  const native = spawnSync(NATIVE, ['--script', file, '--content', CONTENT, '--out', path.join(work, 'shots')],
                           {encoding: 'latin1'});
  assert.notStrictEqual(native.status, 0, 'the native host refuses the file');
  const {server, origin} = await h.serve(h.PAGE_DIR, {override: (p) => p === '/scripts/nul-byte.txt' && script});
  const chromium = await h.launch();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(origin + '/index.html?script=scripts/nul-byte.txt');
    await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 60000});
    const [title, output] = await page.evaluate(() => [document.title, document.getElementById('script-output').textContent]);
    assert.strictEqual(title, 'done: 0 commands, 1 failed');
    // The page's text cannot hold the NUL the native host echoes; the rest is the same.
    assert.deepStrictEqual(lines(output), lines((native.stdout + native.stderr).replace(/\0/g, '')));
  } finally {
    await chromium.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
});

test('script mode reads scripts from the page folder only', async () => {
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  const page = await chromium.browser.newPage();
  const requested = [];
  page.on('request', (r) => requested.push(r.url()));
  try {
    const refused = ['../CMakeCache.txt', 'scripts/../../x.txt', '/etc/passwd', 'http://127.0.0.2/x.txt',
                     '//127.0.0.2/x.txt', '%2e%2e/x.txt', 'scripts\\..\\x.txt', 'file:///etc/passwd', ''];
    for (const path of refused) {
      await page.goto(origin + '/index.html?script=' + encodeURIComponent(path));
      await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 60000});
      const [title, output] = await page.evaluate(() => [document.title, document.getElementById('script-output').textContent]);
      assert.strictEqual(title, 'done: 0 commands, 1 failed', path);
      assert.match(output, /script path refused/, path);
    }
    assert.ok(!requested.some((u) => !u.startsWith(origin + '/')), 'no request left the page\'s origin');
    const fetched = requested.filter((u) => !u.startsWith(origin + '/index.html'));  // the page itself aside
    assert.ok(!fetched.some((u) => u.includes('CMakeCache') || u.includes('passwd') || u.includes('x.txt')),
              'nothing outside was asked for: ' + fetched.join(', '));

    // A missing script and a bad seed are one clear line each, and nothing runs.
    await page.goto(origin + '/index.html?script=scripts/no-such-script.txt');
    await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 60000});
    assert.match(await page.evaluate(() => document.getElementById('script-output').textContent),
                 /cannot read script scripts\/no-such-script.txt \(HTTP 404\)/);
    await page.goto(origin + '/index.html?script=scripts/splash.txt&seed=-3');
    await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 60000});
    assert.strictEqual(await page.title(), 'done: 0 commands, 1 failed');
  } finally {
    await chromium.close();
    server.close();
  }
});
