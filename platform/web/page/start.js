// The start: the program's runtime set up, the page's elements waited for, and the program
// started once its code and files have come.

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

// Runs from the page's <head> as soon as it has come (async), named by the script's
// data-program and data-files: the program, its code and the files it reads load while the
// rest of the page is read.
function start(script) {
  mark('script');
  const {program, files = ''} = script.dataset;
  programName = script.dataset.name || document.title;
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
