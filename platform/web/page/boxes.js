// The boxes: a modal <dialog> the program opens, answered by its buttons or by the keys the
// program's rule for boxes gives it.

// The first screen's box, from the first paint until the program asks its own first box: what
// it shows, and what the player gave it meanwhile (clicks and keys, in order), which wait for
// the program. Null once the program has taken it over, or without one.
let first = null;

// Opens the first screen's box (the page's markup holds it, web-export wrote it from the
// program's start-up) as the modal box it is, before the first paint, with the words of the
// reader's language as the program picks them (platform/answerwords.h: the language's two
// letters, English for any other), and the focus on its first button. A driver starts the
// program at its own time, without it.
function showFirstBox(driver) {
  const dialog = byId('box');
  if (!dialog.hasAttribute('data-first') || driver) return dropFirstBox();
  const words = JSON.parse(dialog.dataset.words);
  const [yes, no] = words[(navigator.language || '').slice(0, 2)] ?? words[dialog.dataset.wordsElse];
  byId('box-yes').textContent = yes;
  byId('box-no').textContent = no;
  first = {kind: dialog.dataset.kind, text: byId('box-text').textContent, yes, no, given: []};
  dialog.showModal();
  byId(first.kind === 'question' ? 'box-yes' : 'box-ok').focus();
}

// Closes the box; the first screen's is the page's no longer.
function closeBox(dialog) {
  if (dialog.open) dialog.close();
  dialog.removeAttribute('data-first');
}

// The program's first box is not the first screen's: that one goes, and what it was given
// goes with it, never to be applied to another question.
function dropFirstBox() {
  first = null;
  closeBox(byId('box'));
}

// The answer of the open box goes to the program, 1 for Yes (and OK), where the handler that
// asked goes on (and may open the next box).
function answerer(dialog) {
  return (yes) => {
    answer = null;
    closeBox(dialog);
    call('page_answer', null, ['number'], [yes ? 1 : 0]);
  };
}

// Opens the box; a button or key answers it. The words of a question's buttons are the
// reader's language's, from the program. The first screen's box, where it is the same, the
// program takes over as it is: nothing moves, and a screen reader hears it once. What the
// player gave it before then is acted on now, in order, after the box has opened.
function box(kind, title, text, yes, no) {
  const dialog = byId('box');
  if (first) {
    const {given} = first;
    const same = first.kind === kind && !title && first.text === text && first.yes === yes &&
                 first.no === no;
    if (same) {
      first = null;
      answer = answerer(dialog);
      setTimeout(() => replay(given));
      return;
    }
    dropFirstBox();
  }
  byId('box-yes').textContent = yes;
  byId('box-no').textContent = no;
  dialog.dataset.kind = kind;
  byId('box-title').textContent = title;
  byId('box-title').hidden = !title;
  byId('box-text').textContent = text;
  const question = kind === 'question';
  byId('box-yes').hidden = byId('box-no').hidden = !question;
  byId('box-ok').hidden = question;
  dialog.setAttribute('aria-labelledby', question ? 'box-text' : 'box-title');
  dialog.setAttribute('aria-describedby', question ? '' : 'box-text');
  answer = answerer(dialog);
  dialog.showModal();
  byId(question ? 'box-yes' : 'box-ok').focus();
}

// What the player gave the first screen's box before the program ran, as if given now: a key
// does what the boxes' rule makes of it, a click answers; once the box is answered, the rest
// is dropped (the table behind was inert).
function replay(given) {
  for (const input of given) {
    if (!answer) return;
    if (input.press) boxPress(input.press);
    else answer(input.yes);
  }
}

// The box's buttons that show, in their order.
function boxButtons() {
  return [...byId('box-buttons').children].filter((button) => !button.hidden);
}

// What a key does while the box is open, wherever the focus lies in it (a click on its text
// or backdrop leaves it on the page's body), is the program's rule for boxes, as the
// desktop's: page_box_key's answer, by name ('browser', 'taken', 'yes', 'no', 'next',
// 'previous'). The focused button goes by name too: 'yes' (or OK), 'no', or none.
function boxEffect(press, focused) {
  const button = !focused ? '' : focused.id === 'box-no' ? 'no' : 'yes';
  return call('page_box_key', 'string', ['string', 'string', 'number', 'string'],
              [press.key, press.modifiers, press.repeat ? 1 : 0, button]);
}

// The key as the program's rules read it.
function pressOf(event) {
  return {key: keyOf(event), modifiers: modifiers(event), repeat: event.repeat};
}

// Carries out what the boxes' rule makes of the key; false where it is the browser's.
function boxPress(press) {
  const buttons = boxButtons();
  const focused = buttons.includes(document.activeElement) ? document.activeElement : null;
  const effect = boxEffect(press, focused);
  if (effect === 'browser') return false;
  if (effect === 'next' || effect === 'previous') {
    const step = effect === 'next' ? 1 : -1;
    const at = focused ? buttons.indexOf(focused) : step > 0 ? -1 : buttons.length;
    buttons[(at + step + buttons.length) % buttons.length].focus();
  } else if ((effect === 'yes' || effect === 'no') && answer) {
    answer(effect === 'yes');
  }
  return true;
}

function boxKey(event) {
  const dialog = byId('box');
  if (!dialog.open) return;
  // Before the program runs, a key it may take waits for its rule (first.given).
  if (first) {
    if (!waitsForProgram(event)) return;
    event.preventDefault();
    event.stopPropagation();
    first.given.push({press: pressOf(event)});
    return;
  }
  const press = pressOf(event);
  if (!boxPress(press)) return browserKey(event, press.key);
  // The box took the key: the event goes no further, to the table, which would then press its
  // focused button with the same key once the handler the box answered has gone on.
  event.preventDefault();
  event.stopPropagation();
}

function setUpBox() {
  const dialog = byId('box');
  const clicked = (yes) => {
    if (answer) answer(yes);
    else if (first) first.given.push({yes});
  };
  byId('box-yes').addEventListener('click', () => clicked(true));
  byId('box-no').addEventListener('click', () => clicked(false));
  byId('box-ok').addEventListener('click', () => clicked(true));
  // Before anything else on the page sees the key, wherever the focus is.
  document.addEventListener('keydown', boxKey, true);
  // The buttons act on our key presses alone, never on the browser's own key releases.
  document.addEventListener('keyup', (event) => {
    if (!dialog.open) return;
    const box = first ? waitsForProgram(event) : boxEffect(pressOf(event), null) !== 'browser';
    if (box) event.preventDefault();
  }, true);
  // A click on the box's text or backdrop leaves the focus on its button.
  dialog.addEventListener('mousedown', (event) => {
    if (!event.target.closest('button')) event.preventDefault();
  });
  dialog.addEventListener('cancel', (event) => event.preventDefault());
}
