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
const {NATIVE, CONTENT, lines, runNative, assertSameRun, readScriptPage} = require('./native');
const SEED = 1;

function scripts() {
  return fs.readdirSync(path.join(h.PAGE_DIR, 'scripts')).filter((f) => f.endsWith('.txt')).sort();
}

async function runBrowser(page, origin, script) {
  await page.goto(origin + '/index.html?script=scripts/' + encodeURIComponent(script) + '&seed=' + SEED);
  await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 300000, polling: 100});
  return page.evaluate(readScriptPage);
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
          const native = runNative(script, work, SEED);
          assert.strictEqual(native.status, 0, 'the native run passes:\n' + native.out.join('\n'));
          const web = await runBrowser(page, origin, script);
          const worst = assertSameRun(web, native, work);
          summary.push(`${script}: ${worst.shots} shots, max channel difference ${worst.max}, ` +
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

test('script mode takes ?log=LEVEL as the native host takes --log', async () => {
  const {server, origin} = await h.serve();
  const chromium = await h.launch();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tressaly-log-'));
  try {
    const page = await chromium.browser.newPage();
    // title.txt expects its drawer taps in the log: hidden lines still count.
    for (const level of ['warning', 'debug']) {
      const native = runNative('title.txt', path.join(work, level), SEED, ['--log', level]);
      assert.strictEqual(native.status, 0, native.out.concat(native.err).join('\n'));
      await page.goto(origin + '/index.html?script=scripts/title.txt&seed=' + SEED + '&log=' + level);
      await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 300000, polling: 100});
      const web = await page.evaluate(readScriptPage);
      assertSameRun(web, native, path.join(work, level));
      assert.strictEqual(web.lines.some((l) => l.startsWith('ccp(')), level === 'debug', level + ': the debug lines');
    }
    await page.goto(origin + '/index.html?script=scripts/title.txt&log=loud');
    await page.waitForFunction(() => document.title.startsWith('done:'), {timeout: 60000});
    assert.strictEqual(await page.title(), 'done: 0 commands, 1 failed');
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
