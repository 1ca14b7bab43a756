// Loading the program: its WebAssembly compiled as it comes, the files it reads, and the line
// that says how far the page has loaded.

// The program's files as they come: each one's bytes so far and its size, where the host
// says it (a host that compresses a file sends the packed size, not the bytes the page reads).
const loading = {files: new Map(), expected: 0, due: false};

// How far: in per cent once every file's size is known, else the kilobytes that have come.
function loadedText() {
  const files = [...loading.files.values()];
  const come = files.reduce((sum, file) => sum + file.come, 0);
  if (files.some((file) => file.size === null)) return `${Math.round(come / 1000)} kB`;
  if (files.length < loading.expected) return '';
  const size = files.reduce((sum, file) => sum + file.size, 0);
  return size ? `${Math.min(100, Math.floor((100 * come) / size))}%` : '';
}

// Once a frame at most, and only once the page is read.
function showLoaded() {
  if (loading.due) return;
  loading.due = true;
  requestAnimationFrame(() => {
    loading.due = false;
    const line = byId('loading-progress');
    if (line) line.textContent = loadedText();
  });
}

// Counts the response's body as it comes, on a copy of it: the response itself goes on to
// its reader untouched, so the streaming compile never waits for this script's turn, and the
// browser can keep the compiled code for the file. A failed one counts as an empty file.
function count(url, response) {
  const file = {come: 0, size: 0};
  loading.files.set(url, file);  // a second fetch of the same file replaces the first
  if (!response || !response.ok || !response.body) return response;
  const length = Number(response.headers.get('Content-Length'));
  file.size = !response.headers.has('Content-Encoding') && length > 0 ? length : null;
  const reader = response.clone().body.getReader();
  const next = () => reader.read().then(({done, value}) => {
    if (done) return;
    file.come += value.byteLength;
    showLoaded();
    return next();
  });
  next().catch(() => {});  // the response's own reader reports a broken file
  return response;
}

// The program has started, or could not: the line's work is done.
function endLoading() {
  whenRead(() => byId('loading')?.remove());
}

// Each file is fetched from beside the page while the program loads, and handed to the
// program (handFiles); a missing one is simply not there, and the program's reader says so as
// it would on the desktop.
function fetchFiles(files) {
  loading.expected += files.length;
  const fetchOne = async (name) => {
    const response = count(name, await fetch(name).catch(() => null));
    const bytes = response && response.ok ? await response.arrayBuffer().catch(() => null) : null;
    return [name, bytes];
  };
  return Promise.all(files.map(fetchOne)).finally(() => mark('files'));
}

// The program starts once the files have come (or failed to), and has them before its
// start-up reads them: the page has no file system, so they are handed in.
let files = [];
function awaitFiles(fetched) {
  Module.addRunDependency('files');
  fetched.then((came) => { files = came; }).finally(() => Module.removeRunDependency('files'));
}

function handFiles() {
  for (const [name, bytes] of files) {
    if (bytes) call('page_file', null, ['string', 'array', 'number'], [name, new Uint8Array(bytes), bytes.byteLength]);
  }
}

// The program's WebAssembly, compiled from the moment the page's script runs, while the
// program's script and the rest of the page come. A host that sends it with another type than
// application/wasm refuses the streaming compile; its bytes still compile. The loading line
// counts them.
function compileProgram(program) {
  const url = `${program}.wasm`;
  loading.expected += 1;
  const load = () => fetch(url, {credentials: 'same-origin'})
      .then((response) => count(url, response));
  const streamed = typeof WebAssembly.compileStreaming === 'function'
      ? WebAssembly.compileStreaming(load())
      : Promise.reject(new Error('no streaming compile'));
  const compiled = streamed.catch(() => load().then((response) => {
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
  }).then((bytes) => WebAssembly.compile(bytes)));
  compiled.catch(() => {});  // reported once the runtime asks for it (instantiateWasm)
  return compiled;
}
