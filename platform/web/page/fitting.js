// The table fitted to the window, and each button's tap target set from what targets.js finds.

// The whole table, uniformly scaled to the window and centred; never cut, never distorted.
// Held upright, a phone also shows the line asking to turn it, below the table; a window that
// is merely tall, wider than a phone, does not.
// Around the table the fitting leaves the width of the focus frame's rings, which lie outside
// the framed button: a button at the table's edge ("close") keeps its whole frame on the screen.
// The frame is not drawn inside the table there instead, as that would cover the button's edge.
const TurnGap = 12;
const Upright = '(orientation: portrait) and (max-width: 600px)';
let scale = 1;

// The rings' width in the table's pixels, as the style sheet draws them (page.css), which has
// come before this script runs (the start fails without it, failure.js).
function frameRoom() {
  const style = getComputedStyle(document.documentElement);
  const width = (name) => parseFloat(style.getPropertyValue(name)) || 0;
  return width('--frame-black-width') + width('--frame-yellow-width');
}

// The window's size and the room the table leaves round it. Read before the first screen
// shows, they cost the browser a layout of the page without its table; read after, one of the
// whole table more before its first paint.
function viewOf() {
  return {width: innerWidth, height: innerHeight, room: 2 * frameRoom()};
}

function fit(view = viewOf()) {
  const stage = byId('stage');
  // A hidden table is fitted once it shows (show): fitting it now would lay it out for nothing.
  if (stage.hidden) return;
  // The window's designed size, from the markup: asking the style or the layout would lay the
  // whole table out once more before it is first drawn.
  const width = Number(stage.dataset.width);
  const height = Number(stage.dataset.height);
  const turn = byId('turn');
  turn.hidden = !matchMedia(Upright).matches;
  const line = turn.hidden ? 0 : turn.offsetHeight + TurnGap;
  scale = Math.min(view.width / (width + view.room), (view.height - line) / (height + view.room));
  const left = (view.width - width * scale) / 2;
  const top = (view.height - line - height * scale) / 2;
  stage.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  turn.style.top = `${top + height * scale + TurnGap}px`;
  reachLater();
}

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
