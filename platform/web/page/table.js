// The table's keys and pointer, handed to the program, which says which keys it takes.

function modifiers(event) {
  const held = {shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey};
  return Object.keys(held).filter((name) => held[name]).join(' ');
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

// Before the program runs its rules cannot say which keys it takes: those it may take (a
// character, Enter, Tab or Escape, without Ctrl, Alt or Meta) wait for it, and do then what
// they would have done; the browser's own (its commands, the function keys) go on at once.
function waitsForProgram(event) {
  const key = keyOf(event);
  return !event.ctrlKey && !event.altKey && !event.metaKey &&
         (key.length === 1 || key === 'Enter' || key === 'Tab' || key === 'Escape');
}

// What the player does on the table before the program runs: done once it has started, in
// order (start.js), as if done then.
const earlyOnTable = [];

// An event for the program: now, or once it has started.
function toProgram(name, types, args) {
  if (ready) run(name, types, args);
  else earlyOnTable.push([name, types, args]);
}

function replayTable() {
  for (const [name, types, args] of earlyOnTable.splice(0)) run(name, types, args);
}

// Whether the table takes the key from the browser: the program's rule says.
function tableTakes(event) {
  return ready && !answer && !ended &&
         call('page_takes_key', 'number', ['string', 'string'],
              [keyOf(event), modifiers(event)]) === 1;
}

function tableKey(event) {
  if (!ready && !ended && waitsForProgram(event)) {
    event.preventDefault();
    return toProgram('page_key', ['string', 'string', 'number'],
                     [keyOf(event), modifiers(event), event.repeat ? 1 : 0]);
  }
  if (!ready || answer || ended) return;
  const key = keyOf(event);
  if (!tableTakes(event)) return browserKey(event, key);
  event.preventDefault();
  // The program drops the repeats of a held key that acts once.
  run('page_key', ['string', 'string', 'number'], [key, modifiers(event), event.repeat ? 1 : 0]);
}

function setUpTable() {
  const table = byId('table');
  // The form's own rule says where the focus goes, not the browser's mouse.
  table.addEventListener('mousedown', (event) => event.preventDefault());
  table.addEventListener('pointerdown', (event) => {
    const control = event.target.closest('.control');
    toProgram('page_press', ['string'], [control ? control.id : '']);
  });
  table.addEventListener('click', (event) => {
    const control = event.target.closest('.control');
    if (control) toProgram('page_click', ['string'], [control.id]);
  });
  // A long press on a card, a picture or the table opens no menu; the tap still clicks.
  byId('stage').addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('keydown', tableKey);
  // A focused <button> would press itself on the release of Space or Enter.
  document.addEventListener('keyup', (event) => {
    if (ready ? tableTakes(event) : waitsForProgram(event)) event.preventDefault();
  });
  addEventListener('resize', () => fit());
  document.fonts.ready.then(() => fit());  // the line asking to turn the phone wraps in its own face
}
