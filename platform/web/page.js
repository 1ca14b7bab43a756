// The page's side of the program: the elements the C++ controls own (dom.cpp calls Page.*),
// the boxes, the frames, the sentences for a screen reader, the table's scale, and the gate
// that lets one event at a time into the program. The page's <body> names the program
// (data-program on its script element) and the files it reads (data-files); "?driver" leaves
// the start to a driver.
'use strict';

const Page = (() => {
  const ClientWidth = 1041, ClientHeight = 522;
  // The keys the table takes; the browser does nothing else with them.
  const TableKeys = new Set(['Tab', 'Escape', ' ', 'Enter', 'ArrowLeft', 'ArrowRight',
                             'ArrowUp', 'ArrowDown', 'Home', 'End']);
  // A held key acts once: the repeats of these do nothing (the cursor and Tab keys repeat).
  const OnceKeys = new Set([' ', 'Enter', 'Escape', 'ArrowUp']);

  const byId = (id) => document.getElementById(id);
  let ready = false;  // the program's runtime is up
  let busy = false;   // a handler runs
  let answer = null;  // answers the open box
  let ended = false;

  function state() {
    return answer ? 'box' : busy ? 'busy' : 'idle';
  }

  // Calls into the program while nothing else runs there; anything that comes meanwhile is
  // dropped, as a window under a box or a busy program takes no input.
  async function run(name, types = [], args = []) {
    if (!ready || state() !== 'idle') return;
    busy = true;
    try {
      await Module.ccall(name, null, types, args, {async: true});
    } finally {
      busy = false;
    }
  }

  function setRect(element, [left, top, width, height]) {
    Object.assign(element.style, {left: `${left}px`, top: `${top}px`,
                                  width: `${width}px`, height: `${height}px`});
  }

  function addControl(element, id, rect, look) {
    element.id = id;
    element.className = `control ${look}`;
    setRect(element, rect);
    byId('table').append(element);
    return element;
  }

  // The picture at its own size from the control's top-left corner, clipped to the control.
  // Every picture is hidden at start-up: it loads once the first question is open, or when
  // its control first shows.
  function addPicture(id, rect, picture, name, clickable) {
    const image = document.createElement('img');
    image.dataset.src = `pictures/${picture}.svg`;
    image.alt = clickable ? '' : name;
    image.draggable = false;
    if (!clickable) return addControl(image, id, rect, 'picture');
    const card = document.createElement('div');
    card.setAttribute('role', 'button');
    card.setAttribute('aria-label', name);
    card.tabIndex = -1;  // the cursor keys reach it, Tab does not
    card.append(image);
    return addControl(card, id, rect, 'picture card');
  }

  function addLabel(id, rect, text, look, statusLine) {
    const label = addControl(document.createElement('div'), id, rect, `label ${look}`);
    label.textContent = text;
    if (statusLine) {
      // Its sentences are said through the speech region; said here too they would come twice.
      label.setAttribute('role', 'status');
      label.setAttribute('aria-live', 'off');
    }
  }

  function addButton(id, rect, caption, look) {
    const button = addControl(document.createElement('button'), id, rect, `button ${look}`);
    button.type = 'button';
    button.textContent = caption;
  }

  function place(id, left, top) {
    Object.assign(byId(id).style, {left: `${left}px`, top: `${top}px`});
  }

  function loadPicture(control) {
    const image = control.tagName === 'IMG' ? control : control.querySelector('img');
    if (image && !image.hasAttribute('src')) image.src = image.dataset.src;
  }

  function loadPictures() {
    for (const control of byId('table').children) loadPicture(control);
  }

  function setHidden(id, hidden) {
    const control = byId(id);
    control.hidden = hidden;
    if (!hidden) loadPicture(control);
  }

  // Greyed, but still able to hold the focus, as a greyed button on the desktop does.
  function setDisabled(id, disabled) {
    byId(id).setAttribute('aria-disabled', String(disabled));
  }

  // A new text sizes the label to it.
  function setText(id, text) {
    const label = byId(id);
    label.textContent = text;
    label.style.width = label.style.height = '';
    label.classList.toggle('empty', text === '');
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

  // The answer letters of the buttons in the reader's language, as the desktop's boxes take
  // them; Y and N always answer too.
  const Words = {
    nl: {yes: 'Ja', no: 'Nee'},
    de: {yes: 'Ja', no: 'Nein'},
    en: {yes: 'Yes', no: 'No'},
  };
  const words = Words[(navigator.language || 'en').slice(0, 2)] || Words.en;

  // Resolves to 1 for Yes (and OK), 0 for No, once a button or key answers.
  function box(kind, title, text) {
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
    return new Promise((resolve) => {
      answer = (yes) => {
        answer = null;
        dialog.close();
        resolve(yes ? 1 : 0);
      };
      dialog.showModal();
      byId(question ? 'box-yes' : 'box-ok').focus();
    });
  }

  // The desktop's keys: Y, N and the buttons' own letters answer a question; Escape closes
  // only a message; Space and Enter press the box's focused button. Held keys act once.
  function boxKey(event) {
    const dialog = byId('box');
    if (event.key === 'Tab') return;  // between the box's buttons
    // The box takes the key: the handler it answers resumes before the event would go on to
    // the table, which would then press its focused button with the same key.
    event.preventDefault();
    event.stopPropagation();
    if (!answer || event.repeat) return;
    const letter = event.key.length === 1 ? event.key.toLowerCase() : '';
    const question = dialog.dataset.kind === 'question';
    if (event.key === ' ' || event.key === 'Enter') {
      const focused = document.activeElement;
      if (focused && focused.parentElement === byId('box-buttons')) answer(focused.id !== 'box-no');
    } else if (!question) {
      if (event.key === 'Escape') answer(true);
    } else if (letter === 'y' || letter === words.yes[0].toLowerCase()) {
      answer(true);
    } else if (letter === 'n' || letter === words.no[0].toLowerCase()) {
      answer(false);
    }
  }

  function setUpBox() {
    const dialog = byId('box');
    byId('box-yes').textContent = words.yes;
    byId('box-no').textContent = words.no;
    byId('box-yes').addEventListener('click', () => answer && answer(true));
    byId('box-no').addEventListener('click', () => answer && answer(false));
    byId('box-ok').addEventListener('click', () => answer && answer(true));
    dialog.addEventListener('keydown', boxKey);
    // The buttons act on our key presses alone, never on the browser's own key releases.
    dialog.addEventListener('keyup', (event) => event.key !== 'Tab' && event.preventDefault());
    dialog.addEventListener('cancel', (event) => event.preventDefault());
  }

  // --- Events on the table ---

  function modifiers(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (event.metaKey ? 8 : 0);
  }

  function tableKey(event) {
    if (answer || ended || !TableKeys.has(event.key)) return;
    event.preventDefault();
    if (event.repeat && OnceKeys.has(event.key)) return;
    run('page_key', ['string', 'number'], [event.key, modifiers(event)]);
  }

  function setUpTable() {
    const table = byId('table');
    // The form's own rule says where the focus goes, not the browser's mouse.
    table.addEventListener('mousedown', (event) => event.preventDefault());
    table.addEventListener('pointerdown', (event) => {
      const control = event.target.closest('.control');
      if (ready && state() === 'idle') callNow('page_press', false, [control ? control.id : '']);
    });
    table.addEventListener('click', (event) => {
      const control = event.target.closest('.control');
      if (control) run('page_click', ['string'], [control.id]);
    });
    document.addEventListener('keydown', tableKey);
    // A focused <button> would press itself on the release of Space or Enter.
    document.addEventListener('keyup', (event) => {
      if (!answer && !ended && TableKeys.has(event.key)) event.preventDefault();
    });
    byId('restart').addEventListener('click', () => location.reload());
    addEventListener('resize', fit);
  }

  // The whole table, uniformly scaled to the window and centred; never cut, never distorted.
  function fit() {
    const scale = Math.min(innerWidth / ClientWidth, innerHeight / ClientHeight);
    const left = (innerWidth - ClientWidth * scale) / 2;
    const top = (innerHeight - ClientHeight * scale) / 2;
    byId('stage').style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  }

  // --- Start ---

  // Each file is fetched from beside the page, while the program loads, into the program's
  // current folder; a missing one is simply not there, and the program's reader says so as it
  // would on the desktop.
  function fetchFiles(files) {
    const fetchOne = async (name) => {
      const response = await fetch(name).catch(() => null);
      const bytes = response && response.ok ? await response.arrayBuffer().catch(() => null) : null;
      return [name, bytes];
    };
    return Promise.all(files.map(fetchOne));
  }

  function writeFiles(fetched) {
    Module.addRunDependency('files');
    fetched.then((files) => {
      for (const [name, bytes] of files) {
        if (bytes) Module.FS.writeFile(name, new Uint8Array(bytes));
      }
    }).finally(() => Module.removeRunDependency('files'));
  }

  // Calls a function of the program at once, also while a handler waits in a box. (ccall would
  // take the waiting handler for this call's own and answer only when the box is closed.)
  function callNow(name, returnsString, args = []) {
    const strings = [];
    const words = args.map((arg) => {
      if (typeof arg !== 'string') return arg;
      strings.push(Module.allocateUTF8(arg));
      return strings[strings.length - 1];
    });
    try {
      const result = Module[`_${name}`](...words);
      return returnsString ? Module.UTF8ToString(result) : result;
    } finally {
      strings.forEach((pointer) => Module._free(pointer));
    }
  }

  // What a driver (or the console) sees; the script driver's hooks where the program has them.
  function expose() {
    window.pelmo = {
      state,
      create: () => { run('page_create'); },
    };
    if (Module._pelmo_parse) {
      const words = (numbers) => (Array.isArray(numbers) ? numbers.join(' ') : String(numbers));
      Object.assign(window.pelmo, {
        parse: (line, lineNo) => callNow('pelmo_parse', true, [line, lineNo]),
        order: (numbers) => { callNow('pelmo_order', false, [words(numbers)]); },
        answer: (yes) => { callNow('pelmo_answer', false, [yes ? 1 : 0]); },
        reply: () => callNow('pelmo_reply', true),
        dump: () => callNow('pelmo_dump', true),
      });
    }
  }

  // The page's elements are there once the document is read; main waits for them.
  function setUpPage() {
    setUpBox();
    setUpTable();
    fit();
  }

  function awaitPage() {
    if (document.readyState !== 'loading') return setUpPage();
    Module.addRunDependency('page');
    document.addEventListener('DOMContentLoaded', () => {
      setUpPage();
      Module.removeRunDependency('page');
    });
  }

  // Runs from the page's <head>, named by the script's data-program and data-files: the
  // program, its code and the files it reads load while the rest of the page is read.
  function start(script) {
    const {program, files = ''} = script.dataset;
    const driver = new URLSearchParams(location.search).has('driver');
    const fetched = fetchFiles(files.split(/\s+/).filter(Boolean));
    window.Module = {
      preRun: [() => {
        writeFiles(fetched);
        awaitPage();
      }],
      // After main, which builds the window.
      postRun: [() => {
        ready = true;
        expose();
        if (!driver) window.pelmo.create();
        requestAnimationFrame(() => setTimeout(loadPictures));
      }],
    };
    const code = document.createElement('script');
    code.src = `${program}.js`;
    document.head.append(code);
  }

  return {addPicture, addLabel, addButton, place, setHidden, setDisabled, setText, focus, frame,
          speak, show, end, box, start};
})();

Page.start(document.currentScript);
