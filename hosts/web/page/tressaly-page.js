// The page around Tressaly's WebAssembly program: it downloads the program and its
// content pack (compressed where the browser can unpack them, with a progress bar, a
// message and a retry when that fails), then either plays the game on the canvas
// (touches, mouse, Escape and the browser's back gesture, the tab's visibility,
// lasting storage, sharing, the screen kept awake in a room, the offline copy) or, with
// ?script=PATH&seed=N, runs a headless script and shows its output and shots; ?log=LEVEL
// in either mode chooses the log lines shown.
'use strict';

(function () {
  const FRAME_WIDTH = 768;
  const FRAME_HEIGHT = 1024;
  const LASTING_FOLDER = '/tressaly';
  const LOG_LINES_KEPT = 2000;
  // The game's scenes that are rooms: the screen stays awake while one is played.
  const ROOMS = new Set(['HairSalon', 'SpaView', 'HairDayView', 'MakeUpView', 'DressupView']);

  const params = new URLSearchParams(location.search);
  const scriptMode = params.has('script');
  const build = self.tressalyBuild || null;  // what tools/web-stamp.py wrote: files, sizes, version
  const lang = self.tressalyLanguage;
  const device = lang.deviceCode(navigator.languages, navigator.language);
  const words = lang.words(device);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const progressFill = document.getElementById('progress-fill');
  const progressBytes = document.getElementById('progress-bytes');
  const logOutput = document.getElementById('log-output');
  const scriptOutput = document.getElementById('script-output');
  const shots = document.getElementById('shots');
  let logLines = 0;

  document.documentElement.lang = device;
  status.textContent = words.loading;
  document.getElementById('retry').textContent = words.retry;
  document.getElementById('failure-text').textContent = words.failed;

  // Every line the program prints: the script's output in script mode, otherwise a
  // bounded log the tests (and a curious engineer) can read, and the console.
  function printLine(line) {
    if (scriptMode) {
      scriptOutput.appendChild(document.createTextNode(line + '\n'));
      return;
    }
    console.log(line);
    logOutput.dataset.lines = String(++logLines);  // lines ever printed, kept or not
    logOutput.appendChild(document.createTextNode(line + '\n'));
    while (logOutput.childNodes.length > LOG_LINES_KEPT) logOutput.removeChild(logOutput.firstChild);
  }

  // The page's own notes: the log in play mode; in script mode only the console, so
  // that the script's output stays what the native host prints.
  function note(line) {
    if (scriptMode) console.log(line);
    else printLine(line);
  }

  function allocString(text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const ptr = Module._malloc(size);
    Module.stringToUTF8(text, ptr, size);
    return ptr;
  }

  // --- downloading the program and the pack ---
  const unpacking = typeof DecompressionStream === 'function';

  // The file to fetch for a build file: its gzip copy where the browser unpacks gzip.
  function source(name) {
    const file = build && build.files[name];
    if (file && file.gz && unpacking) return {url: file.gz.url, size: file.gz.size, gz: true};
    return {url: name, size: file ? file.size : 0, gz: false};
  }

  // Fetches files at once, reporting the bytes arrived over all of them; resolves to
  // their (unpacked) ArrayBuffers.
  function download(names, onProgress) {
    const sources = names.map(source);
    const arrived = sources.map(() => 0);
    const sizes = sources.map((s) => s.size);
    const report = () => onProgress(arrived.reduce((a, b) => a + b, 0), sizes.reduce((a, b) => a + b, 0));
    return Promise.all(sources.map(async (s, i) => {
      const response = await fetch(s.url);
      if (!response.ok) throw new Error(s.url + ': HTTP ' + response.status);
      if (!sizes[i]) sizes[i] = Number(response.headers.get('Content-Length')) || 0;
      let stream = response.body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
          arrived[i] += chunk.byteLength;
          report();
          controller.enqueue(chunk);
        },
      }));
      if (s.gz) stream = stream.pipeThrough(new DecompressionStream('gzip'));
      const bytes = await new Response(stream).arrayBuffer();
      // The program starts compiling as soon as it is here, while the rest arrives.
      if (names[i] === 'tressaly.wasm') {
        bytes.compiled = WebAssembly.compile(bytes);
        bytes.compiled.catch(() => {});  // a failure is shown where the program asks for it
      }
      return bytes;
    }));
  }

  function showProgress(done, total) {
    const mb = (n) => (n / 1048576).toFixed(1);
    progressFill.style.width = total ? Math.min(100, 100 * done / total).toFixed(1) + '%' : '0';
    progressBytes.textContent = total ? mb(done) + ' / ' + mb(total) + ' MB' : mb(done) + ' MB';
    loading.dataset.bytes = String(done);  // tests read the bar's figures here
    loading.dataset.total = String(total);
  }

  let programInjected = false;

  function showFailure(why) {
    if (scriptMode) {
      printLine('web: the game could not be loaded (' + why + ')');
      scriptDone(0, 1);
      return;
    }
    note('web: the game could not be loaded (' + why + ')');
    loading.classList.add('failed');
    document.getElementById('retry').focus();
  }

  // A retry downloads again; once the program has started compiling, only a fresh
  // page can start it again.
  document.getElementById('retry').addEventListener('click', () => {
    if (programInjected) {
      location.reload();
      return;
    }
    loading.classList.remove('failed');
    start();
  });

  // Downloads the program and the pack (and, when the language needs them, the CJK
  // fonts), then hands them to the program's loader.
  async function start() {
    const needCjk = scriptMode || lang.isCjk(await startLanguage());
    let files;
    try {
      files = await download(['tressaly.js', 'tressaly.wasm', 'tressaly.data'].concat(needCjk ? cjkFontNames() : []),
                             showProgress);
    } catch (e) {
      showFailure(String(e && e.message || e));
      return;
    }
    note('web: downloaded ' + (loading.dataset.bytes || 0) + ' bytes ' + Math.round(performance.now()) + ' ms after the page was asked for');
    const [program, wasm, data, ...fonts] = files;
    pendingFonts = fonts.length ? fonts : null;
    const compiled = wasm.compiled || WebAssembly.compile(wasm);
    // The program is compiled while the pack still arrives (download() started it).
    Module.instantiateWasm = (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => showFailure('the program did not compile: ' + (e && e.message || e)));
      return {};
    };
    Module.getPreloadedPackage = (name) => {
      if (!/tressaly\.data$/.test(name)) return null;
      const bytes = data;
      Module.getPreloadedPackage = null;
      return bytes;
    };
    // The program's loader runs from the text downloaded with the rest (and unpacked).
    programInjected = true;
    const script = document.createElement('script');
    script.textContent = new TextDecoder().decode(program);
    document.body.appendChild(script);
  }

  // --- the large CJK fonts: fetched only for the languages that draw with them ---
  let pendingFonts = null;  // downloaded before the program ran, written once it does
  let cjkFonts = 'missing';  // 'missing', 'loading', 'loaded'

  function cjkFontNames() {
    return build ? Object.keys(build.files).filter((n) => build.files[n].cjkFont) : [];
  }

  function writeFonts(names, buffers) {
    names.forEach((name, i) => {
      Module.FS.writeFile(build.files[name].contentPath, new Uint8Array(buffers[i]));
    });
    cjkFonts = 'loaded';
    note('web: CJK fonts loaded');
  }

  // The game picked a language: for a CJK one, the game waits (the loop paused, the
  // bar shown) while its fonts arrive, so its text never draws without them.
  function languageChosen(index) {
    const code = lang.CODES[index];
    if (!lang.isCjk(code) || cjkFonts !== 'missing' || !cjkFontNames().length) return;
    cjkFonts = 'loading';
    Module._web_pause();
    loading.classList.remove('failed');
    loading.style.display = '';
    const names = cjkFontNames();
    download(names, showProgress).then((buffers) => {
      writeFonts(names, buffers);
      Module._web_fonts_arrived();
      loading.style.display = 'none';
      Module._web_resume();
    }, (e) => {
      // Without them the text shows empty boxes; better than a game that never goes on.
      cjkFonts = 'missing';
      note('web: the CJK fonts did not load (' + (e && e.message || e) + '); their text shows as boxes');
      loading.style.display = 'none';
      Module._web_resume();
    });
  }

  // The language the game will start in: the player's stored pick, else the device's.
  async function startLanguage() {
    if (scriptMode) return 'en';
    try {
      const picked = await storedLanguageIndex();
      if (picked !== null) return lang.CODES[picked] || 'en';
    } catch (e) {
      // No stored pick readable: the device's language decides, as in the game.
    }
    return device;
  }

  // Reads the stored language pick from IndexedDB before the program runs (the game
  // itself reads it again from the same file). null when none was stored.
  function storedLanguageIndex() {
    return new Promise((resolve) => {
      if (!self.indexedDB) return resolve(null);
      const open = indexedDB.open(LASTING_FOLDER);
      open.onupgradeneeded = () => {
        open.transaction.abort();  // nothing stored yet: leave the database to the game
      };
      open.onerror = () => resolve(null);
      open.onsuccess = () => {
        const db = open.result;
        try {
          const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
          const cursor = store.openCursor();
          let found = null;
          cursor.onsuccess = () => {
            const c = cursor.result;
            if (!c) {
              db.close();
              resolve(found);
              return;
            }
            if (/UserDefault/i.test(String(c.key)) && c.value && c.value.contents) {
              const text = new TextDecoder().decode(c.value.contents);
              found = pickedIndex(text);
            }
            c.continue();
          };
          cursor.onerror = () => {
            db.close();
            resolve(null);
          };
        } catch (e) {
          db.close();
          resolve(null);
        }
      };
    });
  }

  // The picked index in the user-defaults file, when the player picked one.
  function pickedIndex(text) {
    const value = (key) => {
      const m = new RegExp('<key>' + key + '</key>\\s*<([a-z]+)\\s*/?>([^<]*)').exec(text);
      return m ? {tag: m[1], text: m[2]} : null;
    };
    const picked = value('IsLocalAppLanguage');
    const index = value('MyMultiLanguageID');
    if (!picked || picked.tag !== 'true' || !index) return null;
    const n = Number(index.text);
    return Number.isInteger(n) && n >= 0 && n < lang.CODES.length ? n : null;
  }

  // --- presenting frames: only the rectangles the frame's damage names ---
  const context = canvas.getContext('2d', {alpha: false});
  let frameImage = null;  // an ImageData over the program's frame, in its memory
  let framesShown = 0;

  function present(ptr, width, height, rectsPtr, rectCount) {
    const heap = Module.HEAPU8;
    // The view is made again when the memory grew (a new buffer) or the frame moved.
    if (!frameImage || frameImage.data.buffer !== heap.buffer || frameImage.ptr !== ptr ||
        frameImage.width !== width || frameImage.height !== height) {
      frameImage = new ImageData(new Uint8ClampedArray(heap.buffer, ptr, width * height * 4), width, height);
      frameImage.ptr = ptr;
    }
    const rects = Module.HEAP32.subarray(rectsPtr >> 2, (rectsPtr >> 2) + rectCount * 4);
    for (let i = 0; i < rectCount; ++i) {
      const x0 = rects[i * 4], y0 = rects[i * 4 + 1], x1 = rects[i * 4 + 2], y1 = rects[i * 4 + 3];
      if (x1 > x0 && y1 > y0) context.putImageData(frameImage, 0, 0, x0, y0, x1 - x0, y1 - y0);
    }
    if (framesShown++ === 0) loading.style.display = 'none';
  }

  // A canvas whose pixels the browser dropped (memory pressure) is drawn whole again.
  canvas.addEventListener('contextrestored', () => {
    if (Module._web_damage_all) Module._web_damage_all();
  });

  // --- lasting storage (IndexedDB through IDBFS) ---
  const storage = {mounted: false, saving: false, again: false, saves: 0};

  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir(LASTING_FOLDER);
    return new Promise((resolve) => {
      try {
        FS.mount(FS.filesystems.IDBFS, {}, LASTING_FOLDER);
      } catch (e) {
        printLine('web: lasting storage unavailable (' + e + '); settings last until the tab closes');
        resolve();
        return;
      }
      FS.syncfs(true, (error) => {
        if (error) printLine('web: lasting storage unavailable (' + error + '); settings last until the tab closes');
        else storage.mounted = true;
        resolve();
      });
    });
  }

  // One copy to IndexedDB at a time; writes made meanwhile are copied right after.
  function saveStorage() {
    if (!storage.mounted) return;
    if (storage.saving) {
      storage.again = true;
      return;
    }
    storage.saving = true;
    Module.FS.syncfs(false, (error) => {
      storage.saving = false;
      if (error) {
        storage.mounted = false;
        printLine('web: could not save to lasting storage (' + error + '); later changes last until the tab closes');
        return;
      }
      document.body.dataset.storageSaves = String(++storage.saves);  // tests wait on it
      if (storage.again) {
        storage.again = false;
        saveStorage();
      }
    });
  }

  // The browser may clear a site's storage when space runs short, unless asked not to:
  // the settings and the captured pictures are worth keeping.
  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then((already) => already || navigator.storage.persist()).then(
      (kept) => note('web: lasting storage ' + (kept ? 'kept' : 'may be cleared by the browser')),
      () => {});
  }

  // --- sharing: the device's share sheet with the picture, or a download ---
  function sharePicture(path, name) {
    let bytes;
    try {
      bytes = Module.FS.readFile(path);
    } catch (e) {
      printLine('web: cannot share ' + name + ' (' + e + ')');
      Module._web_share_done();
      return;
    }
    const file = typeof File === 'function' ? new File([bytes], name, {type: 'image/png'}) : null;
    if (file && navigator.canShare && navigator.share && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: 'Tressaly'}).then(
        () => note('web: shared ' + name),
        (e) => {
          // A closed sheet is the player's answer; a refused one falls back to the download.
          if (e && e.name === 'AbortError') note('web: share closed');
          else offerDownload(bytes, name);
        }).finally(() => Module._web_share_done());
      return;
    }
    offerDownload(bytes, name);
    Module._web_share_done();
  }

  function offerDownload(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // --- the screen stays awake while a room is played ---
  const wake = {wanted: false, lock: null};

  function keepAwake(on) {
    wake.wanted = on;
    if (!on) {
      if (wake.lock) wake.lock.release().catch(() => {});
      wake.lock = null;
      return;
    }
    if (wake.lock || !navigator.wakeLock || document.hidden) return;
    navigator.wakeLock.request('screen').then((lock) => {
      if (!wake.wanted) {
        lock.release().catch(() => {});
        return;
      }
      wake.lock = lock;
      // The browser lets go when the tab is hidden; showing it asks again.
      lock.addEventListener('release', () => { if (wake.lock === lock) wake.lock = null; });
    }, (e) => note('web: the screen may dim in a room (' + (e && e.name || e) + ')'));
  }

  function sceneStarted(name) {
    document.body.dataset.scene = name;
    keepAwake(ROOMS.has(name));
    const audio = Module.tressalyAudio;
    if (audio) {
      audio.sceneChanged();
      if (build && build.clips && build.clips[name]) audio.prepare(build.clips[name]);
    }
  }

  // --- input ---
  const touchIds = new Map();  // Touch.identifier -> the game's finger id (1, 2, ...)
  let nextTouchId = 1;
  let mouseDown = false;
  let lastBackFromHistory = false;
  const PHASE = {began: 0, moved: 1, ended: 2, cancelled: 3};

  function framePoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * FRAME_WIDTH / r.width, (clientY - r.top) * FRAME_HEIGHT / r.height];
  }

  // points: [[id, x, y], ...] in frame pixels.
  function sendTouches(phase, points) {
    if (!points.length) return;
    const capacity = Module._web_touch_capacity();
    const base = Module._web_touch_buffer() >> 2;
    for (let start = 0; start < points.length; start += capacity) {
      const part = points.slice(start, start + capacity);
      part.forEach((p, i) => Module.HEAPF32.set(p, base + i * 3));
      Module._web_touches(phase, part.length);
    }
  }

  function onTouch(event) {
    event.preventDefault();
    const phase = {touchstart: PHASE.began, touchmove: PHASE.moved, touchend: PHASE.ended,
                   touchcancel: PHASE.cancelled}[event.type];
    const points = [];
    for (const t of event.changedTouches) {
      let id = touchIds.get(t.identifier);
      if (phase === PHASE.began) {
        if (id === undefined) {
          id = nextTouchId++;
          touchIds.set(t.identifier, id);
        }
      } else if (id === undefined) {
        continue;  // a finger that began before the game was listening
      }
      if (phase === PHASE.ended || phase === PHASE.cancelled) touchIds.delete(t.identifier);
      points.push([id, ...framePoint(t.clientX, t.clientY)]);
    }
    if (!touchIds.size) nextTouchId = 1;
    sendTouches(phase, points);
  }

  // The mouse is one more finger, id 0, while its main button is held.
  function onMouse(event) {
    if (event.button !== 0 && event.type !== 'mousemove') return;
    if (event.type === 'mousedown') {
      mouseDown = true;
      sendTouches(PHASE.began, [[0, ...framePoint(event.clientX, event.clientY)]]);
    } else if (mouseDown && event.type === 'mousemove') {
      sendTouches(PHASE.moved, [[0, ...framePoint(event.clientX, event.clientY)]]);
    } else if (mouseDown && event.type === 'mouseup') {
      mouseDown = false;
      sendTouches(PHASE.ended, [[0, ...framePoint(event.clientX, event.clientY)]]);
    }
  }

  // Fingers and the mouse are let go when the tab is left mid-touch.
  function cancelAllTouches() {
    const points = [...touchIds.values()].map((id) => [id, 0, 0]);
    if (mouseDown) points.push([0, 0, 0]);
    touchIds.clear();
    nextTouchId = 1;
    mouseDown = false;
    sendTouches(PHASE.cancelled, points);
  }

  function onKey(event) {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    lastBackFromHistory = false;
    Module._web_back_key();
  }

  // The browser's back gesture is the back key: one history entry of our own is kept
  // on top, so the gesture lands on the page instead of leaving it.
  function onPopState() {
    lastBackFromHistory = true;
    history.pushState({tressaly: true}, '');
    Module._web_back_key();
  }

  // The game passed a back key on to us (the title screen does): after the browser's
  // own gesture, leave the page as a phone leaves the app; Escape stays.
  function backKeyHandedOver() {
    if (lastBackFromHistory) history.go(-2);
  }

  function onVisibility() {
    if (document.hidden) {
      cancelAllTouches();
      Module._web_set_visible(0);
    } else {
      Module._web_set_visible(1);
      keepAwake(wake.wanted);
    }
  }

  // Nothing outside the canvas scrolls, zooms (pinch, double tap, Safari's gestures)
  // or selects either.
  function holdThePage() {
    const stop = (e) => { if (e.cancelable) e.preventDefault(); };
    for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'gestureend', 'selectstart', 'dblclick'])
      document.addEventListener(type, stop, {passive: false});
    document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, {passive: false});
    document.addEventListener('contextmenu', stop);
  }

  // The offline copy: registered once the game runs, so that its download does not
  // compete with the game's own.
  function registerOfflineCopy() {
    if (!navigator.serviceWorker || !build) return;
    navigator.serviceWorker.register('sw.js').then(
      () => note('web: offline copy ' + build.version + ' registered'),
      (e) => note('web: no offline copy (' + (e && e.message || e) + ')'));
  }

  // ?log=LEVEL: the log shows lines from debug (the default: everything), info, warning
  // or error up. False for any other value, which changes nothing.
  function applyLogLevel() {
    if (!params.has('log')) return true;
    const name = allocString(params.get('log'));
    const known = Module._web_set_log_level(name) === 1;
    Module._free(name);
    return known;
  }

  async function play() {
    // A page opened with a mistyped level still plays, with everything shown.
    if (!applyLogLevel()) note('web: log takes debug, info, warning or error, not "' + params.get('log') + '"; showing everything');
    await mountStorage();
    if (pendingFonts) {
      writeFonts(cjkFontNames(), pendingFonts);
      pendingFonts = null;
    }
    const folder = allocString(LASTING_FOLDER);
    const code = allocString(device);
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
      canvas.addEventListener(type, onTouch, {passive: false});
    canvas.addEventListener('mousedown', onMouse);
    window.addEventListener('mousemove', onMouse);
    window.addEventListener('mouseup', onMouse);
    window.addEventListener('keydown', onKey);
    history.pushState({tressaly: true}, '');
    window.addEventListener('popstate', onPopState);
    document.addEventListener('visibilitychange', onVisibility);
    Module._web_play(folder, code);
    Module._free(folder);
    Module._free(code);
    askToKeepStorage();
    registerOfflineCopy();
  }

  // --- script mode ---
  function scriptDone(commands, failed) {
    document.title = 'done: ' + commands + ' commands, ' + failed + ' failed';
  }

  function addShot(file, path) {
    const bytes = Module.FS.readFile(path);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    const img = document.createElement('img');
    img.className = 'shot';
    img.dataset.name = file;
    img.alt = file;
    img.src = 'data:image/png;base64,' + btoa(text);
    shots.appendChild(img);
  }

  // Scripts come only from this page's own folder: no absolute paths, no "..", no
  // other origins, nothing encoded that could turn into one of those.
  function scriptUrl(path) {
    if (!path || path.length > 1024) return null;
    if (/[\\:%?#]|[\u0000-\u001f]/.test(path) || path.startsWith('/')) return null;
    if (path.split('/').some((part) => part === '..')) return null;
    const folder = new URL('.', location.href);
    const url = new URL(path, folder);
    if (url.origin !== location.origin || !url.pathname.startsWith(folder.pathname)) return null;
    return url;
  }

  function refuse(why) {
    printLine('web: ' + why);
    scriptDone(0, 1);
  }

  async function runScript() {
    if (pendingFonts) {
      writeFonts(cjkFontNames(), pendingFonts);
      pendingFonts = null;
    }
    const path = params.get('script');
    const url = scriptUrl(path);
    if (!url) return refuse('script path refused: "' + path + '" (a file in this page\'s folder is needed)');
    const seedText = params.has('seed') ? params.get('seed') : '1';
    if (!/^\d{1,10}$/.test(seedText) || Number(seedText) > 4294967295) return refuse('seed takes a number, not "' + seedText + '"');
    if (!applyLogLevel()) return refuse('log takes debug, info, warning or error, not "' + params.get('log') + '"');
    let bytes;
    try {
      const response = await fetch(url, {cache: 'no-store'});
      if (!response.ok) return refuse('cannot read script ' + path + ' (HTTP ' + response.status + ')');
      bytes = new Uint8Array(await response.arrayBuffer());
    } catch (e) {
      return refuse('cannot read script ' + path + ' (' + e + ')');
    }
    // Let the page show itself before the run takes the thread.
    await new Promise((resolve) => setTimeout(resolve, 0));
    // The bytes as they are, NULs included: the parser judges them as the native one does.
    const script = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, script);
    const started = performance.now();
    Module._web_run_script(script, bytes.length, Number(seedText) >>> 0);
    scriptOutput.dataset.ms = String(performance.now() - started);
    Module._free(script);
  }

  if (scriptMode) document.body.classList.add('script-mode');
  else holdThePage();

  window.Module = {
    print: printLine,
    printErr: printLine,
    tressalyPage: {present, saveStorage, sharePicture, backKeyHandedOver, addShot, scriptDone, sceneStarted,
                   languageChosen},
    // A program that does not compile (or fails before it runs) ends here.
    onAbort: (what) => showFailure('the program stopped: ' + what),
    onRuntimeInitialized: () => {
      (scriptMode ? runScript() : play()).catch((e) => printLine('web: ' + e));
    },
  };
  start();
})();
