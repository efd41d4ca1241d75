// Figures of the page as a player meets it, printed as JSON (not a test): the bytes a
// cold first visit moves, the time to the title at 20 Mbit/s, and at rest on the hub
// and in the make-up room the pixels the page paints and the renderer's CPU.
//   NODE_PATH=WORK/node_modules node measure.js [PAGE_DIR]
'use strict';

const h = require('./harness');

const MBIT = 20;
const REST_MS = 10000;

// Counts what the page paints onto the canvas: every putImageData and drawImage, by area.
function countPainting() {
  window.tressalyPainted = {calls: 0, pixels: 0};
  const c2d = CanvasRenderingContext2D.prototype;
  const put = c2d.putImageData;
  c2d.putImageData = function (data, dx, dy, x, y, w, hh) {
    const p = window.tressalyPainted;
    p.calls++;
    p.pixels += arguments.length >= 7 ? Math.max(0, w) * Math.max(0, hh) : data.width * data.height;
    return put.apply(this, arguments);
  };
  const draw = c2d.drawImage;
  c2d.drawImage = function (image, ...rest) {
    const p = window.tressalyPainted;
    p.calls++;
    const w = rest.length >= 4 ? rest[rest.length - 2] : image.width;
    const hh = rest.length >= 4 ? rest[rest.length - 1] : image.height;
    p.pixels += w * hh;
    return draw.call(this, image, ...rest);
  };
}

async function atRest(page, cdp) {
  await page.evaluate(() => { window.tressalyPainted = {calls: 0, pixels: 0}; });
  const before = await cdp.send('Performance.getMetrics');
  const t0 = Date.now();
  await h.sleep(REST_MS);
  const after = await cdp.send('Performance.getMetrics');
  const seconds = (Date.now() - t0) / 1000;
  const metric = (m, name) => m.metrics.find((x) => x.name === name).value;
  const task = metric(after, 'TaskDuration') - metric(before, 'TaskDuration');
  const painted = await page.evaluate(() => window.tressalyPainted);
  return {seconds: Number(seconds.toFixed(1)), paintCalls: painted.calls,
          paintedPixels: painted.pixels, paintedFrames: Number((painted.pixels / (768 * 1024)).toFixed(1)),
          rendererCpuPercent: Number((100 * task / seconds).toFixed(2))};
}

async function main() {
  const dir = process.argv[2] || h.PAGE_DIR;
  const {server, origin, sent} = await h.serve(dir, {count: true});
  const chromium = await h.launch();
  const out = {};
  try {
    const page = await chromium.browser.newPage();
    await page.setViewport({width: 768, height: 1024, hasTouch: true});
    await page.evaluateOnNewDocument(countPainting);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 20,
      downloadThroughput: MBIT * 1e6 / 8, uploadThroughput: MBIT * 1e6 / 8});
    await cdp.send('Performance.enable');
    const t0 = Date.now();
    await page.goto(origin + '/index.html');
    await h.waitForLog(page, 'web: scene MainScreen', 120000);
    out.titleMs = Date.now() - t0;
    out.log = (await h.logText(page)).split('\n').filter((l) => /downloaded|scene/.test(l));
    out.bytesToTitle = sent.bytes;
    await h.sleep(3000);
    out.bytesFirstVisit = sent.bytes;
    out.requests = sent.requests.slice();
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1,
                                                        uploadThroughput: -1});
    await h.untilLog(page, () => h.tap(page, 389, 150), 'web: scene LevelScreen');
    await h.sleep(4000);
    out.hub = await atRest(page, cdp);
    await h.untilLog(page, () => h.tap(page, 512, 666), 'web: scene MakeUpView');
    await h.sleep(8000);  // the fade, the opening voice and the hint
    out.room = await atRest(page, cdp);
  } finally {
    await chromium.close();
    server.close();
  }
  console.log(JSON.stringify(out, null, 1));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
