// Installs the service worker once the page has loaded, so that its downloads do not slow the
// start. A page played by a driver (?driver) keeps to the network: each run sees the files
// as they are on the server.
//
// A new build installs beside the running one and waits (sw.js). A page that starts (a load,
// or "Opnieuw starten", which loads the page again) asks a waiting build at once to take over
// and, once it has, starts again on it; a game that is open meanwhile goes on with its build.
'use strict';

if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('driver')) {
  let asked = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (asked) location.reload();
  });
  const askWaiting = (registration) => {
    if (!asked && registration?.waiting && navigator.serviceWorker.controller) {
      asked = true;
      registration.waiting.postMessage('start-new-build');
    }
  };
  navigator.serviceWorker.getRegistration().then(askWaiting, () => {});
  window.addEventListener('load', () => {
    // A browser may refuse (a private window, storage turned off): the page plays on without.
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'})
        .then(askWaiting, (error) => console.warn('PELMO: no service worker:', error));
  });
}
