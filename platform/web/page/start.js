// The start: the first screen shown, the program's runtime set up, and the program started
// once its code and files have come.

// The first screen, as the page's markup holds it (the table as the program's start-up leaves
// it, and the box it waits in), fitted to the window and shown before the first paint: this
// script runs at the end of the page, once its elements are read, and the markup holds the
// first screen back until then.
function showFirstScreen(driver) {
  setUpBox();
  setUpTable();
  const view = viewOf();
  byId('stage').hidden = false;
  byId('loading').hidden = false;
  fit(view);
  showFirstBox(driver);
  const framed = byId('focus-frame');
  if (framed.classList.contains('first')) focus(framed.dataset.around);
}

// Runs at the end of the page, named by the script's data-program and data-files: the program
// and the files it reads, which the page's head asked for early, load meanwhile; its code (the
// runtime's script) is asked for here.
function start(script) {
  mark('script');
  const {program, files = ''} = script.dataset;
  programName = script.dataset.name || document.title;
  const driver = new URLSearchParams(location.search).has('driver');
  byId('restart').addEventListener('click', restart);
  // Before the first screen, which needs what may lack: its failure line shows in its place.
  const lacking = missing();
  if (lacking) return fail(lacking, `${lacking}: cannot run here`);
  showFirstScreen(driver);
  mark('first-screen');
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
    }],
    // After main, which builds the window.
    postRun: [() => {
      mark('program-started');
      ready = true;
      handFiles();
      expose(driver);
      // What the player did on the first screen is done now, as the program would have done it.
      if (!driver) {
        window.pelmo.create();
        replayTable();
      }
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
