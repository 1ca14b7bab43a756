// Installs the service worker once the page has loaded, so that its downloads do not slow the
// start. A page played by a driver (?driver) keeps to the network: each run sees the files
// as they are on the server.
'use strict';

if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('driver')) {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
}
