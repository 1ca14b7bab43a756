// The page's side of the program: the elements the C++ controls own (dom.cpp calls Page.*),
// the boxes, the frames, the sentences for a screen reader, the table's scale, and the gate
// that lets one event at a time into the program. The page's <body> names the program
// (data-program on its script element), the files it reads (data-files) and its name for the
// player (data-name); "?driver" leaves the start to a driver. A start that fails, or a program
// that stops with an error, says so in one line instead of leaving the page bare.
'use strict';

// Every uncaught error of the page from its first script on (this one; the program's code
// comes later): a driver that cannot hear them itself, as WebDriver cannot, reads and empties
// this record, and also sees what went wrong before it could first look.
window.pelmoErrors = [];
addEventListener('error', (event) => window.pelmoErrors.push(event.message));
addEventListener('unhandledrejection', (event) => window.pelmoErrors.push(String(event.reason)));

const Page = (() => {
  const byId = (id) => document.getElementById(id);
  // The steps of the start on the page's own clock, for a trace (bench/page.mjs reads them).
  const mark = (step) => performance.mark(`start:${step}`);
  let ready = false;  // the program's runtime is up
  let answer = null;  // answers the open box
  let ended = false;
  let failed = false;

  // 'busy' while a handler of the program waits for its time to pass (flashpic's picture).
  function state() {
    if (failed) return 'failed';
    if (answer) return 'box';
    return ready && Module._page_waits() ? 'busy' : 'idle';
  }

  // Calls into the program, whose code never waits: a handler that asks a box pauses and goes
  // on when the box is answered. A trap of the program stops the page.
  function call(name, returns = null, types = [], args = []) {
    try {
      return Module.ccall(name, returns, types, args);
    } catch (error) {
      fail('trap', error);
      return null;
    }
  }

  // An event for the program while nothing there waits; anything that comes meanwhile is
  // dropped, as a window under a box or a busy program takes no input.
  function run(name, types = [], args = []) {
    if (ready && state() === 'idle') call(name, null, types, args);
  }

  function setRect(element, [left, top, width, height]) {
    Object.assign(element.style, {left: `${left}px`, top: `${top}px`,
                                  width: `${width}px`, height: `${height}px`});
  }

  // Every control's element comes with the page's markup, written from the design.
  function find(id) {
    if (!byId(id)) throw new Error(`the page has no element #${id}`);
  }

  function place(id, left, top) {
    Object.assign(byId(id).style, {left: `${left}px`, top: `${top}px`});
    reachLater();
  }

  // A picture comes when its control first shows, not while the page starts: the cards alone
  // would hold up the start on a slow link. Installed, the service worker has them all.
  function loadPicture(control) {
    const image = control.tagName === 'IMG' ? control : control.querySelector('img');
    if (image && !image.hasAttribute('src')) image.src = image.dataset.src;
  }

  function setHidden(id, hidden) {
    const control = byId(id);
    control.hidden = hidden;
    if (!hidden) loadPicture(control);
    reachLater();
  }

  // Greyed, but still able to hold the focus, as a greyed button on the desktop does.
  function setDisabled(id, disabled) {
    byId(id).setAttribute('aria-disabled', String(disabled));
  }

  // A new text sizes the label to it (page.css).
  function setText(id, text) {
    const label = byId(id);
    label.textContent = text;
    label.classList.add('texted');
    label.classList.toggle('empty', text === '');
    reachLater();
  }

  function focus(id) {
    const element = id && byId(id);
    if (element && document.activeElement !== element) element.focus({preventScroll: true});
  }

  // A black ring outside, a yellow one inside, around the rectangle.
  function frame(id, rect) {
    const ring = byId(id);
    ring.hidden = !rect;
    if (rect) setRect(ring, [rect[0] - 4, rect[1] - 4, rect[2] + 8, rect[3] + 8]);
  }

  // What one event says comes as one new node in place of the last: a reader says an added
  // node, also when its text is the last one's again.
  function speak(text) {
    const sentence = document.createElement('p');
    sentence.textContent = text;
    byId('speech').replaceChildren(sentence);
  }

  function show() {
    byId('stage').hidden = false;
    fit();
  }

  // The reader hears the line; the focus is not on the button to start again, where a key
  // still held from the last answer would press it.
  function end() {
    ended = true;
    byId('stage').hidden = true;
    byId('ended').hidden = false;
    const line = byId('ended').querySelector('p');
    line.tabIndex = -1;
    line.focus();
  }

  // --- Boxes ---

  // Opens the box; a button or key answers it by handing the answer to the program, 1 for Yes
  // (and OK), 0 for No, where the handler that asked goes on (and may open the next box).
  // The words of a question's buttons are the reader's language's, from the program.
  function box(kind, title, text, yes, no) {
    byId('box-yes').textContent = yes;
    byId('box-no').textContent = no;
    const dialog = byId('box');
    dialog.dataset.kind = kind;
    byId('box-title').textContent = title;
    byId('box-title').hidden = !title;
    byId('box-text').textContent = text;
    const question = kind === 'question';
    byId('box-yes').hidden = byId('box-no').hidden = !question;
    byId('box-ok').hidden = question;
    dialog.setAttribute('aria-labelledby', question ? 'box-text' : 'box-title');
    dialog.setAttribute('aria-describedby', question ? '' : 'box-text');
    answer = (yes) => {
      answer = null;
      dialog.close();
      call('page_answer', null, ['number'], [yes ? 1 : 0]);
    };
    dialog.showModal();
    byId(question ? 'box-yes' : 'box-ok').focus();
  }

  // The box's buttons that show, in their order.
  function boxButtons() {
    return [...byId('box-buttons').children].filter((button) => !button.hidden);
  }

  // What a key does while the box is open, wherever the focus lies in it (a click on its text
  // or backdrop leaves it on the page's body), is the program's rule for boxes, as the
  // desktop's: page_box_key's answer.
  const BoxEffects = ['browser', 'taken', 'yes', 'no', 'next', 'previous'];

  function boxEffect(event, focused) {
    const button = !focused ? 0 : focused.id === 'box-no' ? 2 : 1;
    return BoxEffects[call('page_box_key', 'number', ['string', 'number', 'number', 'number'],
                           [keyOf(event), modifiers(event), event.repeat ? 1 : 0, button])];
  }

  function boxKey(event) {
    const dialog = byId('box');
    if (!dialog.open) return;
    const key = keyOf(event);
    const buttons = boxButtons();
    const focused = buttons.includes(document.activeElement) ? document.activeElement : null;
    const effect = boxEffect(event, focused);
    if (effect === 'browser') return browserKey(event, key);
    // The box takes the key: the handler it answers resumes before the event would go on to
    // the table, which would then press its focused button with the same key.
    event.preventDefault();
    event.stopPropagation();
    if (effect === 'next' || effect === 'previous') {
      const step = effect === 'next' ? 1 : -1;
      const at = focused ? buttons.indexOf(focused) : step > 0 ? -1 : buttons.length;
      buttons[(at + step + buttons.length) % buttons.length].focus();
    } else if ((effect === 'yes' || effect === 'no') && answer) {
      answer(effect === 'yes');
    }
  }

  function setUpBox() {
    const dialog = byId('box');
    byId('box-yes').addEventListener('click', () => answer && answer(true));
    byId('box-no').addEventListener('click', () => answer && answer(false));
    byId('box-ok').addEventListener('click', () => answer && answer(true));
    // Before anything else on the page sees the key, wherever the focus is.
    document.addEventListener('keydown', boxKey, true);
    // The buttons act on our key presses alone, never on the browser's own key releases.
    document.addEventListener('keyup', (event) => {
      if (dialog.open && boxEffect(event, null) !== 'browser') event.preventDefault();
    }, true);
    // A click on the box's text or backdrop leaves the focus on its button.
    dialog.addEventListener('mousedown', (event) => {
      if (!event.target.closest('button')) event.preventDefault();
    });
    dialog.addEventListener('cancel', (event) => event.preventDefault());
  }

  // --- Events on the table ---

  function modifiers(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (event.metaKey ? 8 : 0);
  }

  // The key's name; where the browser leaves it "Unidentified" (WebKitGTK, for Shift+Tab),
  // the name its place on the keyboard has.
  function keyOf(event) {
    if (event.key !== 'Unidentified') return event.key;
    const code = event.code || '';
    if (code === 'Space') return ' ';
    if (code === 'NumpadEnter') return 'Enter';
    if (/^Key[A-Z]$/.test(code)) return code.slice(3).toLowerCase();
    return code;
  }

  // A key the program leaves to the browser stays the browser's, except that it presses no
  // focused control (all a browser would do with Space or Enter), as on the desktop.
  function browserKey(event, key) {
    if (key === ' ' || key === 'Enter') event.preventDefault();
  }

  // Whether the table takes the key from the browser: the program's rule says.
  function tableTakes(event) {
    return ready && !answer && !ended &&
           call('page_takes_key', 'number', ['string', 'number'], [keyOf(event), modifiers(event)]) === 1;
  }

  function tableKey(event) {
    if (!ready || answer || ended) return;
    const key = keyOf(event);
    if (!tableTakes(event)) return browserKey(event, key);
    event.preventDefault();
    // The program drops the repeats of a held key that acts once.
    run('page_key', ['string', 'number', 'number'], [key, modifiers(event), event.repeat ? 1 : 0]);
  }

  function setUpTable() {
    const table = byId('table');
    // The form's own rule says where the focus goes, not the browser's mouse.
    table.addEventListener('mousedown', (event) => event.preventDefault());
    table.addEventListener('pointerdown', (event) => {
      const control = event.target.closest('.control');
      run('page_press', ['string'], [control ? control.id : '']);
    });
    table.addEventListener('click', (event) => {
      const control = event.target.closest('.control');
      if (control) run('page_click', ['string'], [control.id]);
    });
    // A long press on a card, a picture or the table opens no menu; the tap still clicks.
    byId('stage').addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('keydown', tableKey);
    // A focused <button> would press itself on the release of Space or Enter.
    document.addEventListener('keyup', (event) => {
      if (tableTakes(event)) event.preventDefault();
    });
    addEventListener('resize', fit);
    addEventListener('load', fit);  // the page may be read before its style sheets have come
    document.fonts.ready.then(fit);  // the line asking to turn the phone wraps in its own face
  }

  // The whole table, uniformly scaled to the window and centred; never cut, never distorted.
  // Held upright, a phone also shows the line asking to turn it (page.css), below the table.
  const TurnGap = 12;
  let scale = 1;
  function fit() {
    const stage = byId('stage');
    // A hidden table is fitted once it shows (show): fitting it now would lay it out for nothing.
    if (stage.hidden) return;
    // The window's designed size, from the markup: asking the style or the layout would lay the
    // whole table out once more before it is first drawn.
    const width = Number(stage.dataset.width);
    const height = Number(stage.dataset.height);
    const turn = byId('turn');
    const line = getComputedStyle(turn).display === 'none' ? 0 : turn.offsetHeight + TurnGap;
    scale = Math.min(innerWidth / width, (innerHeight - line) / height);
    const left = (innerWidth - width * scale) / 2;
    const top = (innerHeight - line - height * scale) / 2;
    stage.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    turn.style.top = `${top + height * scale + TurnGap}px`;
    reachLater();
  }

  // --- Tap targets ---

  // A tap needs a target of 24 by 24 CSS pixels at least, more than a button of the table is
  // on a phone. A button's transparent ::before (page.css) reaches as far into the free table
  // around it, and no further than its neighbours: never over another control, except the
  // picture it is drawn on. The button itself keeps its designed place and size.
  const MinTarget = 24;
  let reachDue = false;

  function reachLater() {
    // A hidden table takes no tap: its reaches are set once it shows (fit).
    if (reachDue || byId('stage').hidden) return;
    reachDue = true;
    queueMicrotask(setReaches);
  }

  const area = (r) => Math.max(0, r.right - r.left) * Math.max(0, r.bottom - r.top);
  const cut = (a, b) => ({left: Math.max(a.left, b.left), top: Math.max(a.top, b.top),
                         right: Math.min(a.right, b.right), bottom: Math.min(a.bottom, b.bottom)});
  const clamp = (value, low, high) => Math.min(Math.max(value, low), high);

  // [start, end] at least `size` long around [from, to], moved inside [0, limit].
  function widen(from, to, size, limit) {
    const extra = Math.max(0, size - (to - from)) / 2;
    const start = from - extra, end = to + extra;
    if (start < 0) return [0, Math.min(limit, end - start)];
    if (end > limit) return [Math.max(0, start - (end - limit)), limit];
    return [start, end];
  }

  // The target of the button drawn at `own`, in table pixels: `need` each way where the table
  // and the other controls (`others`) leave room.
  function targetOf(own, others, need, width, height) {
    const [left, right] = widen(own.left, own.right, need, width);
    const [top, bottom] = widen(own.top, own.bottom, need, height);
    let target = {left, top, right, bottom};
    // What of `other` the target covers outside the button's own drawing.
    const outside = (t, other) => area(cut(t, other)) - area(cut(cut(t, other), own));
    for (const other of others) {
      if (area(cut(other, own)) === area(own)) continue;  // the picture under the button
      // Four cuts at most, one a side, leave nothing of it outside the button.
      for (let cuts = 0; cuts < 4 && outside(target, other) > 0; ++cuts) {
        // Each way of cutting the target back towards the button; the one that frees most of
        // the other control, then the one that keeps most of the target.
        const ways = [
          {...target, top: clamp(other.bottom, target.top, own.top)},
          {...target, bottom: clamp(other.top, own.bottom, target.bottom)},
          {...target, left: clamp(other.right, target.left, own.left)},
          {...target, right: clamp(other.left, own.right, target.right)},
        ];
        ways.sort((a, b) => outside(a, other) - outside(b, other) || area(b) - area(a));
        target = ways[0];
      }
    }
    return target;
  }

  function setReaches() {
    reachDue = false;
    const table = byId('table');
    const shown = [...table.children].filter((control) => !control.hidden).map((control) => ({
      control,
      rect: {left: control.offsetLeft, top: control.offsetTop,
             right: control.offsetLeft + control.offsetWidth,
             bottom: control.offsetTop + control.offsetHeight},
    }));
    for (const {control, rect} of shown) {
      if (!control.classList.contains('button')) continue;
      const others = shown.filter((other) => other.control !== control).map((other) => other.rect);
      const target = targetOf(rect, others, MinTarget / scale, table.offsetWidth,
                              table.offsetHeight);
      control.style.setProperty('--reach-left', `${rect.left - target.left}px`);
      control.style.setProperty('--reach-top', `${rect.top - target.top}px`);
      control.style.setProperty('--reach-right', `${target.right - rect.right}px`);
      control.style.setProperty('--reach-bottom', `${target.bottom - rect.bottom}px`);
    }
  }

  // --- The line that says the page loads ---

  // The program's files as they come: each one's bytes so far and its size, where the host
  // says it (a host that compresses a file sends the packed size, not the bytes the page reads).
  const loading = {files: new Map(), expected: 0, due: false};

  // How far: in per cent once every file's size is known, else the kilobytes that have come.
  function loadedText() {
    const files = [...loading.files.values()];
    const come = files.reduce((sum, file) => sum + file.come, 0);
    if (files.some((file) => file.size === null)) return `${Math.round(come / 1000)} kB`;
    if (files.length < loading.expected) return '';
    const size = files.reduce((sum, file) => sum + file.size, 0);
    return size ? `${Math.min(100, Math.floor((100 * come) / size))}%` : '';
  }

  // Once a frame at most, and only once the page is read.
  function showLoaded() {
    if (loading.due) return;
    loading.due = true;
    requestAnimationFrame(() => {
      loading.due = false;
      const line = byId('loading-progress');
      if (line) line.textContent = loadedText();
    });
  }

  // Counts the response's body as it comes, on a copy of it: the response itself goes on to
  // its reader untouched, so the streaming compile never waits for this script's turn, and the
  // browser can keep the compiled code for the file. A failed one counts as an empty file.
  function count(url, response) {
    const file = {come: 0, size: 0};
    loading.files.set(url, file);  // a second fetch of the same file replaces the first
    if (!response || !response.ok || !response.body) return response;
    const length = Number(response.headers.get('Content-Length'));
    file.size = !response.headers.has('Content-Encoding') && length > 0 ? length : null;
    const reader = response.clone().body.getReader();
    const next = () => reader.read().then(({done, value}) => {
      if (done) return;
      file.come += value.byteLength;
      showLoaded();
      return next();
    });
    next().catch(() => {});  // the response's own reader reports a broken file
    return response;
  }

  // The program has started, or could not: the line's work is done.
  function endLoading() {
    whenRead(() => byId('loading')?.remove());
  }

  // --- Start ---

  // Each file is fetched from beside the page while the program loads, and handed to the
  // program (handFiles); a missing one is simply not there, and the program's reader says so as
  // it would on the desktop.
  function fetchFiles(files) {
    loading.expected += files.length;
    const fetchOne = async (name) => {
      const response = count(name, await fetch(name).catch(() => null));
      const bytes = response && response.ok ? await response.arrayBuffer().catch(() => null) : null;
      return [name, bytes];
    };
    return Promise.all(files.map(fetchOne)).finally(() => mark('files'));
  }

  // The program starts once the files have come (or failed to), and has them before its
  // start-up reads them: the page has no file system, so they are handed in.
  let files = [];
  function awaitFiles(fetched) {
    Module.addRunDependency('files');
    fetched.then((came) => { files = came; }).finally(() => Module.removeRunDependency('files'));
  }

  function handFiles() {
    for (const [name, bytes] of files) {
      if (bytes) call('page_file', null, ['string', 'array', 'number'], [name, new Uint8Array(bytes), bytes.byteLength]);
    }
  }

  // The program's WebAssembly, compiled from the moment the page's script runs, while the
  // program's script and the rest of the page come. A host that sends it with another type than
  // application/wasm refuses the streaming compile; its bytes still compile. The loading line
  // counts them.
  function compileProgram(program) {
    const url = `${program}.wasm`;
    loading.expected += 1;
    const load = () => fetch(url, {credentials: 'same-origin'})
        .then((response) => count(url, response));
    const streamed = typeof WebAssembly.compileStreaming === 'function'
        ? WebAssembly.compileStreaming(load())
        : Promise.reject(new Error('no streaming compile'));
    const compiled = streamed.catch(() => load().then((response) => {
      if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
      return response.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes)));
    compiled.catch(() => {});  // reported once the runtime asks for it (instantiateWasm)
    return compiled;
  }

  // What a driver (or the console) sees. The script driver's hooks only where a driver loads the
  // page and the program has them; they take any value, as text or a number.
  function expose(driver) {
    window.pelmo = {
      state,
      create: () => { run('page_create'); },
    };
    if (driver && Module._pelmo_parse) {
      const words = (numbers) => (Array.isArray(numbers) ? numbers.join(' ') : String(numbers));
      const text = (name, types = [], args = []) => Module.ccall(name, 'string', types, args);
      Object.assign(window.pelmo, {
        parse: (line, lineNo) => text('pelmo_parse', ['string', 'number'],
                                      [String(line), Number(lineNo) | 0]),
        order: (numbers) => {
          const refused = JSON.parse(text('pelmo_order', ['string'], [words(numbers)]));
          if (refused.error) throw new Error(refused.error);
        },
        answer: (yes) => { Module.ccall('pelmo_answer', null, ['number'], [yes ? 1 : 0]); },
        reply: () => text('pelmo_reply'),
        dump: () => text('pelmo_dump'),
        keys: () => text('pelmo_keys'),
      });
    }
  }

  // --- A start that fails ---

  const Failures = {
    missing: 'het programma ontbreekt of is beschadigd.',
    script: 'er ging iets mis in de pagina.',
    trap: 'het programma is vastgelopen.',
    wasm: 'deze browser kan geen WebAssembly uitvoeren.',
    dialog: 'deze browser kent geen dialoogvensters (<dialog>).',
    file: 'open de pagina via een webserver, niet als bestand.',
  };
  let programName = 'PELMO';

  // Runs once the page's elements are there.
  function whenRead(action) {
    if (document.readyState !== 'loading') action();
    else document.addEventListener('DOMContentLoaded', action);
  }

  // One line for the player, the detail for the console; the first failure is the one shown.
  function fail(cause, detail) {
    if (failed) return;
    failed = ended = true;
    const line = `${programName} ${ready ? 'is gestopt' : 'kon niet starten'}: ${Failures[cause]}`;
    console.error(line, detail);
    endLoading();
    whenRead(() => {
      const dialog = byId('box');
      if (dialog.open && typeof dialog.close === 'function') dialog.close();
      dialog.hidden = true;  // a browser without <dialog> would show its buttons
      byId('stage').hidden = true;
      const notice = byId('ended');
      notice.querySelector('p:not(#failed)').hidden = true;
      byId('failed').textContent = line;
      byId('failed').hidden = false;
      notice.hidden = false;
    });
  }

  // What no browser that runs the program lacks, and what a page from a file cannot have.
  function missing() {
    if (location.protocol === 'file:') return 'file';
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'wasm';
    }
    if (typeof HTMLDialogElement !== 'function' ||
        typeof HTMLDialogElement.prototype.showModal !== 'function') {
      return 'dialog';
    }
    return null;
  }

  // Any error before the program runs stops the start (one in the program's own code means
  // that code is broken); later, a trap of the program does. The page's handlers catch what
  // the program throws at them (run).
  function watchErrors(code) {
    const stopped = (error, where = '') => {
      const trap = error instanceof WebAssembly.RuntimeError;
      if (!ready) fail(trap ? 'trap' : where === code ? 'missing' : 'script', error);
      else if (trap) fail('trap', error);
    };
    addEventListener('error', (event) => stopped(event.error ?? event.message, event.filename));
    addEventListener('unhandledrejection', (event) => stopped(event.reason));
  }

  // The page's elements are there once the document is read; main waits for them.
  function setUpPage() {
    setUpBox();
    setUpTable();
    fit();
  }

  function awaitPage() {
    if (document.readyState !== 'loading') return setUpPage();
    mark('waits-for-page');
    Module.addRunDependency('page');
    document.addEventListener('DOMContentLoaded', () => {
      setUpPage();
      Module.removeRunDependency('page');
    });
  }

  // Installs the service worker once the program has started and the page has loaded, so that
  // its downloads of the whole site do not slow the start (on a slow link the page's load event
  // comes before the program's code). A new build installs beside the running one and waits
  // until no page of the old one is open (sw.js). The worker that runs this page is told the
  // game has started, the moment to put back what the browser evicted of its files.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    const workers = navigator.serviceWorker;
    // A browser may refuse (a private window, storage turned off): the page plays on without.
    const register = () => {
      if (workers.controller) workers.controller.postMessage('started');
      workers.register('sw.js', {updateViaCache: 'none'})
          .catch((error) => console.warn(`${programName}: no service worker:`, error));
    };
    if (document.readyState === 'complete') register();
    else addEventListener('load', register);
  }

  // Starts the page again. A new build that waits (sw.js) takes over first when no other page
  // of this build is open, so that the new start runs it.
  async function restart() {
    const workers = navigator.serviceWorker;
    const registration = workers && (await workers.getRegistration().catch(() => null));
    const waiting = registration && registration.waiting;
    if (waiting && workers.controller) {
      const changed = new Promise((resolve) => workers.addEventListener('controllerchange', resolve));
      const channel = new MessageChannel();
      const takesOver = new Promise((resolve) => { channel.port1.onmessage = (e) => resolve(e.data); });
      waiting.postMessage('restart', [channel.port2]);
      // A worker that never answers must not keep the player from starting again.
      const limit = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
      if (await Promise.race([takesOver, limit(5000)])) await Promise.race([changed, limit(5000)]);
    }
    location.reload();
  }

  // Runs from the page's <head> as soon as it has come (async), named by the script's
  // data-program and data-files: the program, its code and the files it reads load while the
  // rest of the page is read.
  function start(script) {
    mark('script');
    const {program, files = ''} = script.dataset;
    programName = script.dataset.name || programName;
    const driver = new URLSearchParams(location.search).has('driver');
    whenRead(() => {
      mark('page-read');
      byId('restart').addEventListener('click', restart);
    });
    const lacking = missing();
    if (lacking) return fail(lacking, `${lacking}: cannot run here`);
    const code = document.createElement('script');
    code.src = `${program}.js`;
    watchErrors(code.src);
    const compiled = compileProgram(program);
    const fetched = fetchFiles(files.split(/\s+/).filter(Boolean));
    let loaded = false;  // the program's code is compiled and instantiated
    window.Module = {
      preRun: [() => {
        mark('program-loaded');
        loaded = true;
        awaitFiles(fetched);
        awaitPage();
      }],
      // After main, which builds the window.
      postRun: [() => {
        mark('program-started');
        ready = true;
        handFiles();
        expose(driver);
        if (!driver) window.pelmo.create();
        endLoading();
        // A page played by a driver keeps to the network: each run sees the files on the server.
        if (!driver) registerWorker();
      }],
      // The runtime takes the module compiled meanwhile instead of fetching and compiling it.
      instantiateWasm: (imports, receive) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports))
            .then((instance) => receive(instance), (error) => fail('missing', error));
        return {};
      },
      onAbort: (what) => fail(loaded ? 'trap' : 'missing', what),
    };
    code.onerror = () => fail('missing', `${code.src} did not load`);
    document.head.append(code);
  }

  return {find, place, setHidden, setDisabled, setText, focus, frame,
          speak, show, end, box, start};
})();

Page.start(document.currentScript);
