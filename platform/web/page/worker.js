// The service worker: registered once the game has started, and a new build taken on a restart.

// Installs the service worker once the program has started and the page has loaded, so that
// its downloads of the whole site do not slow the start (on a slow link the page's load event
// comes before the program's code). A new build installs beside the running one and waits
// until no page of the old one is open (sw.js). The worker that runs this page is told the
// game has started, the moment to put back what the browser evicted of its files.
function registerWorker() {
  if (!('serviceWorker' in navigator)) return;
  const workers = navigator.serviceWorker;
  // A browser may refuse (a private window, storage turned off): the page plays on without.
  const register = () => {
    if (workers.controller) workers.controller.postMessage('started');
    workers.register('sw.js', {updateViaCache: 'none'})
        .catch((error) => console.warn(`${programName}: no service worker:`, error));
  };
  if (document.readyState === 'complete') register();
  else addEventListener('load', register);
}

// Starts the page again. A new build that waits (sw.js) takes over first when no other page
// of this build is open, so that the new start runs it.
async function restart() {
  const workers = navigator.serviceWorker;
  const registration = workers && (await workers.getRegistration().catch(() => null));
  const waiting = registration && registration.waiting;
  if (waiting && workers.controller) {
    const changed = new Promise((resolve) => workers.addEventListener('controllerchange', resolve));
    const channel = new MessageChannel();
    const takesOver = new Promise((resolve) => { channel.port1.onmessage = (e) => resolve(e.data); });
    waiting.postMessage('restart', [channel.port2]);
    // A worker that never answers must not keep the player from starting again.
    const limit = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    if (await Promise.race([takesOver, limit(5000)])) await Promise.race([changed, limit(5000)]);
  }
  location.reload();
}
