// The page around the calculator (vellmark.js, the WebAssembly module): it
// fetches the skin, starts the calculator, hands it the pointer, keyboard,
// clipboard and visibility events, puts its frames on the canvas and keeps
// its settings in the local storage. It also makes the page work offline.
//
// URL parameters, for tests: script=TEXT plays a headless script (the
// desktop's --script format) on a virtual clock; size=WxH fixes the screen
// (else the viewport decides); tutorial=1 starts the tutorial. The state a
// test reads is window.vellmark (firstFrameMs, done, captures, rgba()).
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const script = params.get('script') || '';
  const size = /^(\d+)x(\d+)$/.exec(params.get('size') || '') || [0, 0, 0];
  const tutorial = params.get('tutorial') === '1' ? 1 : 0;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  let host = 0;
  let penDown = false;
  let lastCopy = null;
  let shiftHeld = false;

  // The skin is fetched while the module loads.
  const skin = fetch('windows.vfs')
    .then((response) => (response.ok ? response.arrayBuffer() : null))
    .catch(() => null);

  const page = {
    firstFrameMs: null,
    done: false,
    closed: false,
    captures: {},
    errors: [],

    canvasSize(width, height, cssScale) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      place(cssScale);
    },
    put(rgba, x, y, width, height) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context.putImageData(new ImageData(pixels, width, height), x, y);
    },
    frameShown() {
      page.firstFrameMs = performance.now();
    },
    capture(name) {
      page.captures[name] = context.getImageData(0, 0, canvas.width, canvas.height);
    },
    copy(text) {
      lastCopy = text;
    },
    showError(caption, text) {
      page.errors.push(caption + ': ' + text);
      console.error(caption + ': ' + text);
      const box = document.getElementById('message');
      box.querySelector('h1').textContent = caption;
      box.querySelector('div').textContent = text;
      box.hidden = false;
    },
    load(name) {
      try {
        return localStorage.getItem(name);
      } catch (e) {
        return null;
      }
    },
    store(name, text) {
      try {
        localStorage.setItem(name, text);
      } catch (e) {
        console.warn('Vellmark: the settings cannot be kept: ' + e);
      }
    },
    closed() {
      page.closed = true;
      document.getElementById('closed').hidden = false;
    },
    scriptDone() {
      page.done = true;
    },
    // A capture (or the canvas now) as base64 RGBA bytes, for tests.
    rgba(name) {
      const image = name in page.captures
        ? page.captures[name]
        : context.getImageData(0, 0, canvas.width, canvas.height);
      let text = '';
      for (let i = 0; i < image.data.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, image.data.subarray(i, i + 0x8000));
      }
      return { width: image.width, height: image.height, data: btoa(text) };
    },
  };
  window.vellmark = page;

  // The canvas magnified by cssScale, its corner on a whole device pixel.
  function place(cssScale) {
    const ratio = window.devicePixelRatio || 1;
    const width = canvas.width * cssScale;
    const height = canvas.height * cssScale;
    const left = Math.max(0, Math.floor(((innerWidth - width) * ratio) / 2)) / ratio;
    const top = Math.max(0, Math.floor(((innerHeight - height) * ratio) / 2)) / ratio;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
  }

  function screenPoint(event) {
    const r = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - r.left) * canvas.width) / r.width),
      Math.floor(((event.clientY - r.top) * canvas.height) / r.height),
    ];
  }

  function pen(type, event) {
    const [x, y] = screenPoint(event);
    Module._web_pen(host, type, x, y);
  }

  function key(down, event, code, ctrl) {
    const numLock = event.getModifierState ? event.getModifierState('NumLock') : false;
    return Module.ccall('web_key', 'number',
      ['number', 'number', 'string', 'number', 'number', 'number', 'number', 'number'],
      [host, down, code, ctrl, event.shiftKey, event.altKey, event.repeat, numLock]);
  }

  // Control, or Command on a Mac; AltGr (Control and Alt on some systems) types.
  function ctrlHeld(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return (event.ctrlKey || event.metaKey) && !altGraph ? 1 : 0;
  }

  function listen() {
    canvas.addEventListener('pointerdown', (event) => {
      if (!event.isPrimary || (event.pointerType === 'mouse' && event.button !== 0)) return;
      canvas.focus();
      canvas.setPointerCapture(event.pointerId);
      penDown = true;
      pen(0, event);
      event.preventDefault();
    });
    // A stylus only moves while it touches the screen.
    canvas.addEventListener('pointermove', (event) => {
      if (event.isPrimary && penDown) pen(1, event);
    });
    const up = (event) => {
      if (!event.isPrimary || !penDown) return;
      penDown = false;
      pen(2, event);
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    addEventListener('keydown', (event) => {
      if (event.isComposing) return;
      const ctrl = ctrlHeld(event);
      shiftHeld = event.shiftKey;
      // Ctrl+V waits for the paste event, which brings the clipboard's text.
      if (ctrl && event.code === 'KeyV') return;
      const keep = key(1, event, event.code, ctrl);
      if (!ctrl && [...event.key].length === 1) {
        Module.ccall('web_text', null, ['number', 'string'], [host, event.key]);
        event.preventDefault();
      }
      if (keep) event.preventDefault();
    });
    addEventListener('keyup', (event) => {
      const ctrl = ctrlHeld(event);
      if (ctrl && event.code === 'KeyV') return;
      if (key(0, event, event.code, ctrl)) event.preventDefault();
    });
    document.addEventListener('paste', (event) => {
      const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
      Module.ccall('web_paste', null, ['number', 'string'], [host, text]);
      // The Ctrl+V it came from, with the Shift it had.
      const modifiers = { shiftKey: shiftHeld, altKey: false, repeat: false };
      key(1, modifiers, 'KeyV', 1);
      key(0, modifiers, 'KeyV', 1);
      event.preventDefault();
    });
    // The copy event comes right after the Ctrl+C: the calculator takes the
    // key at once, and what it copied goes to the clipboard.
    document.addEventListener('copy', (event) => {
      lastCopy = null;
      Module._web_run_turn(host);
      if (lastCopy === null || !event.clipboardData) return;
      event.clipboardData.setData('text/plain', lastCopy);
      event.preventDefault();
    });

    // A hidden page may be ended without a word: the calculator keeps its
    // settings first.
    document.addEventListener('visibilitychange', () => {
      Module._web_visibility(host, document.visibilityState === 'visible' ? 1 : 0);
    });
    addEventListener('pagehide', () => Module._web_visibility(host, 0));
    addEventListener('pageshow', (event) => {
      if (event.persisted) Module._web_visibility(host, 1);
    });
    addEventListener('resize', () => {
      Module._web_viewport(host, innerWidth, innerHeight, window.devicePixelRatio || 1);
    });
    document.getElementById('closed').addEventListener('click', () => {
      document.getElementById('closed').hidden = true;
      page.closed = false;
      Module._web_restart(host);
    });
  }

  window.Module = {
    vellmark: page,
    preRun: [
      () => {
        Module.addRunDependency('skin');
        skin
          .then((bytes) => {
            if (bytes) Module.FS.writeFile('/windows.vfs', new Uint8Array(bytes));
          })
          .finally(() => Module.removeRunDependency('skin'));
      },
    ],
    onRuntimeInitialized() {
      host = Module.ccall('web_start', 'number',
        ['string', 'number', 'number', 'number', 'number', 'number', 'number'],
        [script, Number(size[1]), Number(size[2]), innerWidth, innerHeight,
          window.devicePixelRatio || 1, tutorial]);
      if (host) listen();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  if ('serviceWorker' in navigator) {
    addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => {
        console.warn('Vellmark: no offline copy: ' + e);
      });
    });
  }
})();
