// The boxes: a modal <dialog> the program opens, answered by its buttons or by the keys the
// program's rule for boxes gives it.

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
// desktop's: page_box_key's answer, by name ('browser', 'taken', 'yes', 'no', 'next',
// 'previous'). The focused button goes by name too: 'yes' (or OK), 'no', or none.
function boxEffect(event, focused) {
  const button = !focused ? '' : focused.id === 'box-no' ? 'no' : 'yes';
  return call('page_box_key', 'string', ['string', 'string', 'number', 'string'],
              [keyOf(event), modifiers(event), event.repeat ? 1 : 0, button]);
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
