// A start that fails, or a program that stops: one line for the player instead of a bare page.

const Failures = {
  missing: 'het programma ontbreekt of is beschadigd.',
  script: 'er ging iets mis in de pagina.',
  trap: 'het programma is vastgelopen.',
  wasm: 'deze browser kan geen WebAssembly uitvoeren.',
  dialog: 'deze browser kent geen dialoogvensters (<dialog>).',
  file: 'open de pagina via een webserver, niet als bestand.',
  style: 'de pagina is niet helemaal geladen.',
};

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

// What no browser that runs the program lacks, what a page from a file cannot have, and the
// page's style sheet, which lays the table out (its design's part comes last): without it the
// first screen would be a heap of buttons under a question.
function missing() {
  if (location.protocol === 'file:') return 'file';
  const styled = getComputedStyle(document.documentElement).getPropertyValue('--client-width');
  if (!styled) return 'style';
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
