// The installed page without a network: after one visit the service worker has every file, and
// with the server gone and the browser offline both pages still start, pictures and all, also
// at each address a host that redirects (index.html to the folder) let the page be opened at,
// and after the browser evicted the site's caches and the game was played once more online.
// On the way, flashpic's wait: its picture shows for twenty seconds, and a click meanwhile is
// dropped. Usage: node web_offline_test.js SERVE-WEB SITE-DIR (exit 77: nothing to test with).
'use strict';
const { spawn } = require('child_process');
const assert = require('assert');

let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch {
  console.log('skipped: playwright-core is not installed (npm ci)');
  process.exit(77);
}
const [serveWeb, site] = process.argv.slice(2).map((arg) => require('path').resolve(arg));
if (!require('fs').existsSync(`${site}/index.html`)) {
  console.log(`skipped: no page in ${site} (cmake --build --preset web)`);
  process.exit(77);
}

function serve() {
  const server = spawn(serveWeb, [site, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    const limit = setTimeout(() => reject(new Error('serve-web never printed its address')), 20000);
    server.stdout.on('data', (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(data));
      if (found) {
        clearTimeout(limit);
        resolve({ server, origin: found[0] });
      }
    });
  });
}

// A host that answers a page's name with a redirect to the address without it, as many static
// hosts do: /index.html to /, /flashpic.html to /flashpic.
function serveRedirecting() {
  const http = require('http');
  const fs = require('fs');
  const path = require('path');
  const types = require('../../tools/web-types.json');
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const moved = { '/index.html': '/', '/flashpic.html': '/flashpic' }[name];
    if (moved) {
      response.writeHead(301, { Location: moved });
      return response.end();
    }
    const file = path.join(site, { '/': 'index.html', '/flashpic': 'flashpic.html' }[name] ?? name);
    if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      return response.end();
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'text/html' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ server, origin: `http://127.0.0.1:${server.address().port}/` })));
}

const waitFor = (page, what, test, timeout = 15000) =>
  page.waitForFunction(test, null, { timeout, polling: 100 })
      .catch(() => { throw new Error(`never came: ${what}`); });

async function flashpicWait(page, origin) {
  await page.goto(`${origin}flashpic.html`);
  await waitFor(page, 'flashpic ready', () => window.pelmo && pelmo.state() === 'idle');
  await page.click('#Button1');
  const shown = Date.now();
  await waitFor(page, 'the drawing shown', () => !document.getElementById('Image1').hidden);
  assert.strictEqual(await page.evaluate(() => pelmo.state()), 'busy');
  await page.click('#Button1', { force: true });  // during the wait: dropped
  await waitFor(page, 'the drawing hidden again',
                () => document.getElementById('Image1').hidden, 40000);
  const seconds = (Date.now() - shown) / 1000;
  assert(seconds > 19 && seconds < 30, `the drawing showed ${seconds} s`);
  await page.waitForTimeout(1000);  // a second wait would have shown it again by now
  assert(await page.evaluate(() => document.getElementById('Image1').hidden),
         'a click during the wait was kept');
}

// The files the running build's worker lists (sw.js's Files), as the page asks its cache for them.
function listedFiles() {
  const worker = require('fs').readFileSync(`${site}/sw.js`, 'utf8');
  const files = /const Files = \{(.*?)\};/s.exec(worker)[1];
  return [...files.matchAll(/'([^']*)': '[0-9a-f]{64}'/g)].map((found) => found[1]);
}

// The files of `listed` that no cache of the site holds.
const uncached = (page, listed) => page.evaluate(async (names) => {
  const lacking = [];
  for (const name of names) if (!(await caches.match(name, {ignoreSearch: true}))) lacking.push(name);
  return lacking;
}, listed);

async function refilledAfterEviction(page, origin) {
  const listed = listedFiles();
  await page.evaluate(async () => {
    for (const name of await caches.keys()) await caches.delete(name);
  });
  assert.deepStrictEqual(await uncached(page, ['index.html']), ['index.html']);
  await page.goto(origin);
  await waitFor(page, 'the game online, its cache evicted', () => window.pelmo && pelmo.state() === 'box');
  const deadline = Date.now() + 30000;
  let lacking = await uncached(page, listed);
  while (lacking.length && Date.now() < deadline) {
    await page.waitForTimeout(200);
    lacking = await uncached(page, listed);
  }
  assert.deepStrictEqual(lacking, [], 'the evicted files were never put back');
}

async function startsOffline(page, origin) {
  await page.goto(origin);
  await waitFor(page, 'the rules question offline', () => window.pelmo && pelmo.state() === 'box');
  await page.goto(`${origin}flashpic.html`);
  await waitFor(page, 'flashpic offline', () => window.pelmo && pelmo.state() === 'idle');
  await page.click('#Button1');
  await waitFor(page, 'the drawing offline', () => {
    const image = document.querySelector('#Image1 img, img#Image1');
    return image && image.complete && image.naturalWidth > 0;
  });
}

(async () => {
  const { server, origin } = await serve();
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    const elsewhere = [];
    page.on('request', (request) => {
      if (!request.url().startsWith(origin)) elsewhere.push(request.url());
    });
    await flashpicWait(page, origin);
    await page.goto(origin);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();  // now under the worker, which tells the page's build has started
    await refilledAfterEviction(page, origin);
    server.kill();
    await context.setOffline(true);
    await startsOffline(page, origin);
    assert.deepStrictEqual(elsewhere, [], 'loaded from another origin');

    const redirecting = await serveRedirecting();
    const installed = await browser.newContext();
    const game = await installed.newPage();
    await game.goto(redirecting.origin);
    await game.evaluate(() => navigator.serviceWorker.ready);
    redirecting.server.close();
    await installed.setOffline(true);
    for (const address of ['index.html', '', 'flashpic.html', 'flashpic']) {
      await game.goto(`${redirecting.origin}${address}`).catch(() => {});
      await waitFor(game, `the page offline at /${address}`,
                    () => window.pelmo && ['box', 'idle'].includes(pelmo.state()));
    }
    console.log('ok');
  } finally {
    server.kill();
    await browser.close();
  }
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
