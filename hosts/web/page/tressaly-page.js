// The page around Tressaly's WebAssembly program: it sets up the program's Module,
// then either plays the game on the canvas (touches, mouse, Escape and the browser's
// back gesture, the tab's visibility, lasting storage) or, with ?script=PATH&seed=N,
// runs a headless script and shows its output and shots.
'use strict';

(function () {
  const FRAME_WIDTH = 768;
  const FRAME_HEIGHT = 1024;
  const LASTING_FOLDER = '/tressaly';
  const LOG_LINES_KEPT = 2000;

  const params = new URLSearchParams(location.search);
  const scriptMode = params.has('script');
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const logOutput = document.getElementById('log-output');
  const scriptOutput = document.getElementById('script-output');
  const shots = document.getElementById('shots');
  let logLines = 0;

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

  function allocString(text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const ptr = Module._malloc(size);
    Module.stringToUTF8(text, ptr, size);
    return ptr;
  }

  // --- presenting frames ---
  const context = canvas.getContext('2d', {alpha: false});
  let imageData = null;
  let framesShown = 0;

  function present(pixels, width, height) {
    if (!imageData || imageData.width !== width || imageData.height !== height) {
      imageData = context.createImageData(width, height);
    }
    imageData.data.set(pixels);
    context.putImageData(imageData, 0, 0);
    if (framesShown++ === 0) status.remove();
  }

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

  // --- sharing: the saved picture as a download ---
  function offerDownload(path, name) {
    let bytes;
    try {
      bytes = Module.FS.readFile(path);
    } catch (e) {
      printLine('web: cannot offer ' + name + ' for download (' + e + ')');
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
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
    }
  }

  async function play() {
    await mountStorage();
    const language = (navigator.language || 'en').slice(0, 2).toLowerCase();
    const folder = allocString(LASTING_FOLDER);
    const code = allocString(/^[a-z]{2}$/.test(language) ? language : 'en');
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
      canvas.addEventListener(type, onTouch, {passive: false});
    canvas.addEventListener('mousedown', onMouse);
    window.addEventListener('mousemove', onMouse);
    window.addEventListener('mouseup', onMouse);
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    window.addEventListener('keydown', onKey);
    history.pushState({tressaly: true}, '');
    window.addEventListener('popstate', onPopState);
    document.addEventListener('visibilitychange', onVisibility);
    Module._web_play(folder, code);
    Module._free(folder);
    Module._free(code);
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
    const path = params.get('script');
    const url = scriptUrl(path);
    if (!url) return refuse('script path refused: "' + path + '" (a file in this page\'s folder is needed)');
    const seedText = params.has('seed') ? params.get('seed') : '1';
    if (!/^\d{1,10}$/.test(seedText) || Number(seedText) > 4294967295) return refuse('seed takes a number, not "' + seedText + '"');
    let text;
    try {
      const response = await fetch(url, {cache: 'no-store'});
      if (!response.ok) return refuse('cannot read script ' + path + ' (HTTP ' + response.status + ')');
      text = await response.text();
    } catch (e) {
      return refuse('cannot read script ' + path + ' (' + e + ')');
    }
    // Let the page show itself before the run takes the thread.
    await new Promise((resolve) => setTimeout(resolve, 0));
    const script = allocString(text);
    const started = performance.now();
    Module._web_run_script(script, Number(seedText) >>> 0);
    scriptOutput.dataset.ms = String(performance.now() - started);
    Module._free(script);
  }

  if (scriptMode) document.body.classList.add('script-mode');

  window.Module = {
    print: printLine,
    printErr: printLine,
    tressalyPage: {present, saveStorage, offerDownload, backKeyHandedOver, addShot, scriptDone},
    setStatus: (text) => {
      if (status.isConnected) status.textContent = text ? 'Loading…' : '';
    },
    onRuntimeInitialized: () => {
      (scriptMode ? runScript() : play()).catch((e) => printLine('web: ' + e));
    },
  };
})();
