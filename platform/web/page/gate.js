// The gate: the page's state as the program and a driver see it, and the calls into the
// program, which let one event at a time in.

const byId = (id) => document.getElementById(id);
// The steps of the start on the page's own clock, for a trace (bench/page.mjs reads them).
const mark = (step) => performance.mark(`start:${step}`);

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
