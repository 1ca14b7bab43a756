// The controls' elements as dom.cpp sets them: place, shown, greyed, text, focus; the frames,
// the sentences for a screen reader, and the table shown or ended.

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

// A black ring outside, a yellow one inside, around the rectangle (the style sheet draws them).
function frame(id, rect) {
  const ring = byId(id);
  ring.hidden = !rect;
  if (rect) setRect(ring, rect);
}

// What one event says comes as one new node in place of the last: a reader says an added
// node, also when its text is the last one's again.
function speak(text) {
  const sentence = document.createElement('p');
  sentence.textContent = text;
  byId('speech').replaceChildren(sentence);
}

// The program's state of a control, written where the element shows another: the first
// screen's markup shows the program's, unless the two drifted apart.
function claim(id, hidden, disabled, text) {
  const control = byId(id);
  if (control.hidden !== hidden) setHidden(id, hidden);
  const greyed = control.getAttribute('aria-disabled') === 'true';
  if (disabled !== null && greyed !== disabled) setDisabled(id, disabled);
  if (text !== null && control.textContent !== text) setText(id, text);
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
