// Installs the service worker once the page has loaded, so that its downloads do not slow the
// start. A page played by a driver (?driver) keeps to the network: each run sees the files
// as they are on the server. A new build installs beside the running one and waits until no
// page of the old one is open (sw.js).
'use strict';

if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('driver')) {
  // A browser may refuse (a private window, storage turned off): the page plays on without.
  const register = () => navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'})
      .catch((error) => console.warn('PELMO: no service worker:', error));
  // Loaded on its own (async), it may come after the page's load.
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
}
