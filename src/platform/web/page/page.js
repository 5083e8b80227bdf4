// The page around the app: starts it, keeps its store in the browser's
// storage, feeds it text, files and visibility, loads the full font faces
// after the first screen, and shows a plain message when something fails to
// load. The app's own ends of these are in src/platform/web/*.cpp.
//
// Automation: every URL parameter is the command-line option of that name
// (?seed=4&lang=ja_JP&set=KEY%3DVALUE&script=path/on/this/site.txt), and
// window.plinkora gives tests the exit report, the files a run wrote, and
// promises for the run's end, the store's flush and the full fonts.
'use strict';

(function () {
  const statusBox = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const field = document.getElementById('text-field');
  const picker = document.getElementById('file-picker');

  // The page's own words, in the browser's language (the app has its own tables).
  const words = {
    en: {
      loading: 'Loading…',
      failed: 'Plinkora could not be loaded: {what} did not arrive. Check the connection and reload the page.',
      nogl: 'Plinkora cannot run in this browser: it needs WebGL 2. Try a current Chrome, Firefox, Edge or Safari.',
      crashed: 'Plinkora stopped because of an error. Reload the page to start it again.',
    },
    zh_CN: {
      loading: '正在加载…',
      failed: '无法加载 Plinkora：{what} 未能下载。请检查网络连接后刷新页面。',
      nogl: '此浏览器无法运行 Plinkora：需要 WebGL 2。请使用新版 Chrome、Firefox、Edge 或 Safari。',
      crashed: 'Plinkora 因出错而停止。请刷新页面重新开始。',
    },
    zh_TW: {
      loading: '載入中…',
      failed: '無法載入 Plinkora：{what} 未能下載。請檢查網路連線後重新整理頁面。',
      nogl: '此瀏覽器無法執行 Plinkora：需要 WebGL 2。請使用新版 Chrome、Firefox、Edge 或 Safari。',
      crashed: 'Plinkora 因發生錯誤而停止。請重新整理頁面以重新開始。',
    },
    ja: {
      loading: '読み込み中…',
      failed: 'Plinkora を読み込めませんでした：{what} を受信できませんでした。接続を確認してページを再読み込みしてください。',
      nogl: 'このブラウザでは Plinkora を実行できません（WebGL 2 が必要です）。最新の Chrome、Firefox、Edge、Safari をお使いください。',
      crashed: 'エラーのため Plinkora が停止しました。ページを再読み込みしてください。',
    },
  };
  function browserLanguage() {
    for (const tag of navigator.languages || [navigator.language || 'en']) {
      const t = String(tag).toLowerCase();
      if (t.startsWith('ja')) return 'ja';
      if (t.startsWith('zh')) {
        return /hant|tw|hk|mo/.test(t) ? 'zh_TW' : 'zh_CN';
      }
      if (t.length) return 'en';
    }
    return 'en';
  }
  const lang = browserLanguage();
  document.documentElement.lang = lang.replace('_', '-');
  function say(key, what) {
    statusBox.textContent = (words[lang][key] || words.en[key]).replace('{what}', what || '');
  }
  let started = false;
  let failed = false;
  function fail(key, what) {
    if (failed) return;
    failed = true;
    statusBox.className = 'error';
    say(key, what);
    canvas.style.visibility = 'hidden';
    api.failure = key;
    finishedResolve({ status: -1, report: null, failure: key });
  }

  // The test's view of the page.
  let finishedResolve;
  const api = {
    failure: null,
    finished: new Promise((resolve) => { finishedResolve = resolve; }),
    exit: null,
    // The exit report as it stands (scene, state, result, store, values).
    report() {
      const text = request('report', '');
      return text ? JSON.parse(text) : api.exit && api.exit.report;
    },
    // Runs automation commands (the --script language) in the running app;
    // resolves when they are done, rejects with the failing line.
    run(script) {
      const error = request('run', script);
      if (error === null) return Promise.reject(new Error('the app is not running'));
      if (error) return Promise.reject(new Error(error));
      return new Promise((resolve, reject) => {
        const check = () => {
          const s = request('script', '');
          if (s === 'running') setTimeout(check, 30);
          else if (s === 'done') resolve();
          else reject(new Error(s || 'the app ended'));
        };
        check();
      });
    },
    // Where a user would touch a control (a name or path, as press takes), in
    // CSS pixels of the page.
    where(name) {
      const text = request('where', name);
      return text ? JSON.parse(text) : null;
    },
    // A file the run wrote (a screenshot), as bytes; null when missing.
    readFile(path) {
      try { return Module.FS.readFile(path); } catch (e) { return null; }
    },
    // Resolves once every committed change reached the browser's storage.
    flushed() { return store.idle(); },
    fontsReady: null,
    storeAccess: null,
  };
  window.plinkora = api;
  function request(kind, arg) {
    if (!started || !Module._plinkora_request) return null;
    return Module.ccall('plinkora_request', 'string', ['string', 'string'], [kind, arg]);
  }

  // ---- The store: a SQLite file in IndexedDB (Emscripten's IDBFS) ----
  const storeFolder = '/persist';
  const store = {
    access: 0, // 0 write, 1 held by another tab, 2 no storage
    busy: false,
    again: false,
    waiters: [],
    committed() {
      if (store.access !== 0) return;
      if (store.busy) { store.again = true; return; }
      store.busy = true;
      Module.FS.syncfs(false, (err) => {
        store.busy = false;
        if (err) {
          // Full or gone: the app goes on in memory and says so once.
          store.access = 2;
          if (Module._plinkora_store_lost) Module._plinkora_store_lost();
        } else if (store.again) {
          store.again = false;
          store.committed();
          return;
        }
        store.settle();
      });
    },
    settle() {
      if (store.busy) return;
      const w = store.waiters;
      store.waiters = [];
      w.forEach((f) => f());
    },
    idle() {
      return new Promise((resolve) => {
        if (!store.busy) resolve(); else store.waiters.push(resolve);
      });
    },
  };

  // One tab writes the store; another one reads it and keeps its changes in
  // memory, as a second running copy does on the desktop.
  function holdStoreLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('plinkora-store', { ifAvailable: true }, (lock) => {
        resolve(!!lock);
        // Held for as long as the page lives.
        return lock ? new Promise(() => {}) : undefined;
      }).catch(() => resolve(true));
    });
  }

  function openStorage() {
    const FS = Module.FS;
    FS.mkdir(storeFolder);
    let idb = null;
    try { idb = FS.filesystems.IDBFS; } catch (e) { idb = null; }
    let db = null;
    try { db = window.indexedDB; } catch (e) { db = null; }  // refused outright in some private windows
    if (!idb || !db) return Promise.resolve(false);
    try {
      FS.mount(idb, {}, storeFolder);
    } catch (e) {
      return Promise.resolve(false);
    }
    return new Promise((resolve) => {
      try {
        FS.syncfs(true, (err) => resolve(!err));
      } catch (e) {
        resolve(false);
      }
    });
  }

  // ---- Text: a hidden field takes the focus while the app edits text ----
  const text = { on: false, composing: false };
  function send(fn, ...args) {
    if (Module['_' + fn]) Module.ccall(fn, null, args.map((a) => (typeof a === 'number' ? 'number' : 'string')), args);
  }
  const editKeys = {
    Backspace: 'Backspace', Delete: 'Delete', Enter: 'Return', Escape: 'Escape', Tab: 'Tab',
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down', Home: 'Home', End: 'End',
  };
  function sendKey(name, e) {
    send('plinkora_key', name, e.ctrlKey ? 1 : 0, e.shiftKey ? 1 : 0, e.altKey ? 1 : 0, e.metaKey ? 1 : 0);
  }
  function focusField() {
    try { field.focus({ preventScroll: true }); } catch (e) { field.focus(); }
  }
  const host = {
    textInput(on) {
      text.on = on;
      if (on) {
        field.value = '';
        focusField();
      } else {
        field.blur();
        field.value = '';
      }
    },
    textRect(x, y, w, h) {
      field.style.left = x + 'px';
      field.style.top = y + 'px';
      field.style.width = Math.max(1, w) + 'px';
      field.style.height = Math.max(1, h) + 'px';
    },
  };
  function commitField() {
    if (text.composing || !field.value) return;
    send('plinkora_text_commit', field.value);
    field.value = '';
  }
  // Keys typed into the field stay away from SDL's own listeners on the
  // window: the field's input events carry the text, and editing keys are
  // sent on as keys.
  field.addEventListener('keydown', (e) => {
    e.stopPropagation();
    if (e.isComposing || e.keyCode === 229) return;
    if (editKeys[e.key]) {
      e.preventDefault();
      sendKey(editKeys[e.key], e);
    } else if ((e.ctrlKey || e.metaKey) && e.key.length === 1 && e.key.toLowerCase() !== 'v') {
      e.preventDefault();
      sendKey(e.key.toUpperCase(), e);
    }
  });
  field.addEventListener('keyup', (e) => e.stopPropagation());
  field.addEventListener('keypress', (e) => e.stopPropagation());
  field.addEventListener('compositionstart', () => { text.composing = true; });
  field.addEventListener('compositionupdate', (e) => {
    send('plinkora_text_compose', e.data || '', -1);
  });
  field.addEventListener('compositionend', (e) => {
    text.composing = false;
    send('plinkora_text_compose', '', 0);
    if (e.data) send('plinkora_text_commit', e.data);
    field.value = '';
  });
  field.addEventListener('input', commitField);
  field.addEventListener('blur', () => {
    // The phone's keyboard was closed while the app still edits: a tap on the
    // canvas brings it back.
    text.composing = false;
  });
  canvas.addEventListener('pointerup', () => {
    if (text.on && document.activeElement !== field) focusField();
  });
  // Pasted text becomes the app's clipboard; in a field it is pasted there too.
  document.addEventListener('paste', (e) => {
    const t = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
    if (!started) return;
    e.preventDefault();
    send('plinkora_paste', t);
    if (text.on) send('plinkora_key', 'V', 1, 0, 0, 0);
  });

  // ---- Files: dropped on the page or picked, handed over as a drop ----
  let dropCount = 0;
  function deliverFile(file) {
    file.arrayBuffer().then((bytes) => {
      const FS = Module.FS;
      try { FS.mkdir('/dropped'); } catch (e) { /* there already */ }
      const safe = String(file.name).replace(/[^\w.\- ]+/g, '_').slice(-80) || 'list.txt';
      const path = '/dropped/' + (++dropCount) + '-' + safe;
      FS.writeFile(path, new Uint8Array(bytes));
      send('plinkora_drop', path);
    });
  }
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    if (!started || !e.dataTransfer) return;
    for (const f of e.dataTransfer.files) deliverFile(f);
  });
  picker.addEventListener('change', () => {
    for (const f of picker.files) deliverFile(f);
    picker.value = '';
  });
  host.pickFile = () => picker.click();

  // ---- Pictures the user shares: the page offers them as downloads ----
  host.offerDownload = (path) => {
    const bytes = api.readFile(path);
    if (!bytes) return;
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = path.split('/').pop();
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  };

  // ---- Sound: browsers keep audio off until the user touches the page ----
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function wakeAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume().catch(() => {});
  }
  for (const ev of ['pointerdown', 'touchend', 'keydown', 'mousedown']) {
    window.addEventListener(ev, wakeAudio, { capture: true, passive: true });
  }

  // ---- Hidden page: the app goes to the background as on a phone ----
  document.addEventListener('visibilitychange', () => {
    if (!started) return;
    send('plinkora_visibility', document.hidden ? 1 : 0);
    const ctx = audioContext();
    if (ctx) (document.hidden ? ctx.suspend() : ctx.resume()).catch(() => {});
  });

  // ---- The full font faces, after the first screen ----
  const fullFonts = ['NotoSansCJK-Regular.ttc', 'NotoSansCJK-Bold.ttc'];
  function loadFullFonts() {
    const FS = Module.FS;
    const one = (name) => fetch('fonts/' + name).then((r) => {
      if (!r.ok) throw new Error(name);
      return r.arrayBuffer();
    }).then((bytes) => {
      // Written whole under another name first: the app never sees half a file.
      FS.writeFile('/fonts/' + name + '.part', new Uint8Array(bytes));
      FS.rename('/fonts/' + name + '.part', '/fonts/' + name);
      return true;
    }).catch(() => false);
    api.fontsReady = Promise.all(fullFonts.map(one)).then((ok) => {
      if (ok.some(Boolean) && Module._plinkora_fonts_arrived) Module._plinkora_fonts_arrived();
      return ok.every(Boolean);
    });
  }

  // ---- The command line, from the URL ----
  const options = ['seed', 'lang', 'frames', 'draws', 'replay', 'set', 'script', 'screenshot', 'dump-scene',
    'import-names', 'import-glass1', 'no-focus-pause'];
  function sameOrigin(path) {
    const u = new URL(path, location.href);
    if (u.origin !== location.origin) throw new Error('not on this site: ' + path);
    return u.href;
  }
  async function commandLine() {
    const args = [];
    const params = new URLSearchParams(location.search);
    let n = 0;
    for (const [key, value] of params) {
      if (!options.includes(key)) continue;
      if (key === 'script' || key === 'import-names') {
        const r = await fetch(sameOrigin(value));
        if (!r.ok) throw new Error('cannot read ' + value);
        const path = '/run/' + (++n) + '-' + key + '.txt';
        try { Module.FS.mkdir('/run'); } catch (e) { /* there already */ }
        Module.FS.writeFile(path, new Uint8Array(await r.arrayBuffer()));
        args.push('--' + key, path);
      } else {
        args.push('--' + key);
        if (value !== '') args.push(value);
      }
    }
    return args;
  }

  async function start() {
    try {
      const [lockHeld, storage] = await Promise.all([holdStoreLock(), openStorage()]);
      store.access = !storage ? 2 : lockHeld ? 0 : 1;
      api.storeAccess = ['write', 'held_elsewhere', 'none'][store.access];
      const args = await commandLine();
      statusBox.textContent = '';
      started = true;
      Module.callMain(args);
      setTimeout(loadFullFonts, 1500);
    } catch (e) {
      console.error(e);
      fail('crashed');
    }
  }

  // ---- The app itself ----
  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    fail('nogl');
    return;
  }
  say('loading');

  host.storeAccess = () => store.access;
  host.storeCommitted = () => store.committed();
  host.finished = (status, report) => {
    api.exit = { status, report: report ? JSON.parse(report) : null };
    finishedResolve(api.exit);
  };

  window.Module = {
    canvas,
    noInitialRun: true,
    plinkoraHost: host,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    onRuntimeInitialized: start,
    onAbort: (what) => {
      if (started) fail('crashed'); else fail('failed', moduleName + '.wasm');
      console.error('abort', what);
    },
    setStatus: () => {},
    monitorRunDependencies: () => {},
  };
  // A packed file that does not arrive throws from its loader, outside the module.
  window.addEventListener('error', (e) => {
    if (started) return;
    const m = /NetworkError for: (\S+)|failed to (?:load|fetch)[^:]*: ?(\S+)/i.exec(String(e.message));
    fail('failed', m ? (m[1] || m[2]) : moduleName + '.data');
  });
  // A module of one function returning a v128: valid only where WebAssembly SIMD is.
  const simdProbe = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x60, 0x00,
    0x01, 0x7b, 0x03, 0x02, 0x01, 0x00, 0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x0f, 0x0b]);
  const simd = typeof WebAssembly === 'object' && WebAssembly.validate(simdProbe);
  const moduleName = simd ? 'plinkora' : 'plinkora-compat';
  api.module = moduleName;
  const script = document.createElement('script');
  script.src = moduleName + '.js';
  script.onerror = () => fail('failed', moduleName + '.js');
  document.body.appendChild(script);
})();
