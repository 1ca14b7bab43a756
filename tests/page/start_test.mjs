// The page a player opens, in headless Chromium: a small line says that it loads until the
// program has started (its first screen, in every engine: first_screen_test.mjs), without
// scripts it says it needs them, a start that fails says why in one line, a program that stops
// says so too, the pictures come only when shown, the page's security policy lets a game play
// and nothing else run, and the driver's hooks are the driver's alone and refuse what is no
// script.
//   node --test tests/page/start_test.mjs   with PELMO_WEB_SITE set
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { statSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";

import { launchPlaywright } from "../../tools/web-driver/chromium.mjs";
import { serve } from "../../tools/web-driver/server.mjs";

const site = process.env.PELMO_WEB_SITE;
const order = "9 2 19 28 13 6 11 1 17 25 23 16 3 4 5 7 8 10 12 14 15 18 20 21 22 24 26 27 29 30 31 32";

let browser;
let server;
before(async () => {
  browser = await launchPlaywright();
  server = await serve(site);
});
after(async () => {
  await browser.close();
  await server.close();
});

// A page in a context of its own, without the service worker (whose fetches no route sees);
// its console errors and uncaught errors are gathered.
async function newPage() {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  page.consoleErrors = [];
  page.errors = [];
  page.on("console", (message) => message.type() === "error" && page.consoleErrors.push(message.text()));
  page.on("pageerror", (error) => page.errors.push(error.message));
  return page;
}

// The line the page shows for a failure, once it shows one; the table is gone then, and the
// button to start again is there.
async function failure(page) {
  await page.waitForFunction(() => document.getElementById("failed")?.hidden === false, null, { timeout: 20000 });
  return page.evaluate(() => ({
    line: document.getElementById("failed").textContent,
    alert: document.getElementById("failed").getAttribute("role"),
    table: !document.getElementById("stage").hidden,
    restart: !document.getElementById("restart").closest("[hidden]"),
    loading: Boolean(document.getElementById("loading")),
  }));
}

const Missing = "PELMO kon niet starten: het programma ontbreekt of is beschadigd.";
const Stopped = "PELMO is gestopt: het programma is vastgelopen.";

// Replaces Module's hooks as the page's start (platform/web/page/start.js) sets them: `change` runs on the object first.
const beforeProgram = (change) => `
  Object.defineProperty(window, "Module", {
    configurable: true,
    set(module) {
      (${change})(module);
      Object.defineProperty(window, "Module", { value: module, writable: true, configurable: true });
    },
  });`;

const cases = [
  {
    what: "the program's code missing",
    line: Missing,
    prepare: (page) => page.route("**/pelmo.wasm", (route) => route.fulfill({ status: 404, body: "" })),
  },
  {
    what: "the program's code broken",
    line: Missing,
    prepare: (page) => page.route("**/pelmo.wasm", (route) =>
      route.fulfill({ status: 200, contentType: "application/wasm", body: Buffer.from("\0asm broken") })),
  },
  {
    what: "the program's script missing",
    line: Missing,
    prepare: (page) => page.route("**/pelmo.js", (route) => route.fulfill({ status: 404, body: "" })),
  },
  {
    what: "the program's script broken",
    line: Missing,
    prepare: (page) => page.route("**/pelmo.js", (route) =>
      route.fulfill({ status: 200, contentType: "text/javascript", body: "var Module = }{;" })),
  },
  {
    what: "a script error before the start",
    line: "PELMO kon niet starten: er ging iets mis in de pagina.",
    prepare: (page) => page.addInitScript(beforeProgram((module) =>
      module.preRun.push(() => { throw new TypeError("planted"); }))),
  },
  {
    what: "a browser without WebAssembly",
    line: "PELMO kon niet starten: deze browser kan geen WebAssembly uitvoeren.",
    prepare: (page) => page.addInitScript(() => { delete window.WebAssembly; }),
  },
  {
    what: "a browser without <dialog>",
    line: "PELMO kon niet starten: deze browser kent geen dialoogvensters (<dialog>).",
    prepare: (page) => page.addInitScript(() => { delete window.HTMLDialogElement; }),
  },
  {
    what: "the page's style sheet missing",
    line: "PELMO kon niet starten: de pagina is niet helemaal geladen.",
    prepare: (page) => page.route(/\/style-pelmo\.css(\?[^/]*)?$/, (route) => route.fulfill({ status: 404, body: "" })),
  },
  {
    what: "a browser that knows <dialog> but not its modal form",
    line: "PELMO kon niet starten: deze browser kent geen dialoogvensters (<dialog>).",
    prepare: (page) => page.addInitScript(() => { delete HTMLDialogElement.prototype.showModal; }),
  },
  {
    what: "flashpic's code missing",
    page: "flashpic.html",
    line: "flashpic kon niet starten: het programma ontbreekt of is beschadigd.",
    prepare: (page) => page.route("**/flashpic.wasm", (route) => route.fulfill({ status: 404, body: "" })),
  },
];

test("a start that fails says so in one line, with the detail in the console", async (t) => {
  for (const { what, line, prepare, page: file = "" } of cases) {
    await t.test(what, async () => {
      const page = await newPage();
      await prepare(page);
      await page.goto(`${server.origin}/${file}`);
      assert.deepEqual(await failure(page), { line, alert: "alert", table: false, restart: true, loading: false });
      assert.ok(page.consoleErrors.some((message) => message.startsWith(line)), page.consoleErrors.join("\n"));
      await page.context().close();
    });
  }

  await t.test("a page opened from a file", async () => {
    const page = await newPage();
    await page.goto(`file://${path.resolve(site, "index.html")}`);
    const shown = await failure(page);
    assert.equal(shown.line, "PELMO kon niet starten: open de pagina via een webserver, niet als bestand.");
    await page.context().close();
  });
});

// tools/serve-web, which compresses what a host compresses: the page's fetches then see no sizes.
async function serveCompressed() {
  const serveWeb = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../tools/serve-web");
  const server = spawn(serveWeb, [site, "--port", "0"], { stdio: ["ignore", "pipe", "ignore"] });
  const origin = await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.stdout.on("data", (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+/.exec(String(data));
      if (found) resolve(found[0]);
    });
  });
  return { origin, close: () => server.kill() };
}

// Holds every request for `pattern` until release() is called.
async function hold(page, pattern) {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await page.route(pattern, async (route) => {
    await released;
    await route.continue();
  });
  return release;
}

// What the page shows as text, by its rendering (hidden text is none), and the loading line.
const shown = () => {
  const line = document.getElementById("loading");
  return {
    text: document.body.innerText.trim(),
    loading: line && { color: getComputedStyle(line).color, role: line.getAttribute("role") },
  };
};

const kB = (...files) => `${Math.round(files.reduce((sum, file) => sum + statSync(path.join(site, file)).size, 0) / 1000)} kB`;

test("until the program has started, a small line says the page loads and how far; then it goes", async (t) => {
  const compressing = await serveCompressed();
  t.after(() => compressing.close());
  const cases = [
    { what: "a host that sends each file's size", name: "PELMO", page: "", origin: server.origin,
      far: "100%", ready: "box", color: "rgb(255, 255, 255)" },
    { what: "a host that compresses", name: "PELMO", page: "", origin: compressing.origin,
      far: kB("pelmo.wasm", "werte.txt", "sorten.txt"), ready: "box", color: "rgb(255, 255, 255)" },
    { what: "flashpic, on its grey", name: "flashpic", page: "flashpic.html", origin: server.origin,
      far: "100%", ready: "idle", color: "rgb(0, 0, 0)" },
  ];
  for (const { what, name, page: file, origin, far, ready, color } of cases) {
    await t.test(what, async () => {
      const page = await newPage();
      // The program's script waits, so the program cannot start; first the style sheet waits.
      const releaseScript = await hold(page, `**/${name.toLowerCase()}.js`);
      // The page links its sheet by an address that names the sheet's contents (?version).
      const releaseStyle = await hold(page, /\/style-[^/?]*\.css(\?[^/]*)?$/);
      await page.goto(`${origin}/${file}`, { waitUntil: "commit" });
      assert.equal((await page.evaluate(shown)).text, "", "text shows before the style sheet has come");
      releaseStyle();
      const line = `${name} wordt geladen… ${far}`;
      await page.waitForFunction((text) => document.getElementById("loading")?.innerText.trim() === text, line, { timeout: 20000 })
          .catch(async () => assert.fail(`the line never read "${line}": ${JSON.stringify(await page.evaluate(shown))}`));
      assert.equal((await page.evaluate(shown)).loading.color, color);
      // The first screen's box holds the reader's ear: the count is for the eye alone.
      assert.equal(await page.evaluate(() => document.getElementById("loading").getAttribute("aria-hidden")), "true");
      releaseScript();
      await page.waitForFunction((state) => window.pelmo?.state() === state, ready, { timeout: 20000 });
      assert.equal(await page.evaluate(() => document.getElementById("loading")), null);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

test("with scripts blocked, the page says in one line that the game needs them, and nothing loads", async () => {
  for (const file of ["", "flashpic.html"]) {
    const context = await browser.newContext({ serviceWorkers: "block", javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(`${server.origin}/${file}`);
    const name = file ? "flashpic" : "PELMO";
    assert.equal(await page.evaluate(() => document.body.innerText.trim()), `${name} werkt alleen met JavaScript: zet het aan om te spelen.`);
    assert.equal(await page.evaluate(() => document.body.getAttribute("role")), null, "an application without its program");
    await context.close();
  }
});

test("a page whose own script does not come says in one line that it could not start; nowhere else", async () => {
  const line = (name) => `${name} kon niet starten: de pagina is niet helemaal geladen. Laad haar opnieuw.`;
  const shownText = () => document.body.innerText.trim();
  for (const [file, name] of [["", "PELMO"], ["flashpic.html", "flashpic"]]) {
    for (const [what, answer] of [
      ["missing", (route) => route.fulfill({ status: 404, body: "" })],
      ["dropped", (route) => route.abort("connectionreset")],
    ]) {
      const page = await newPage();
      await page.route("**/page.js", answer);
      await page.goto(`${server.origin}/${file}`);
      await page.waitForFunction(() => document.readyState === "complete");
      assert.equal(await page.evaluate(shownText), line(name), `${name}, page.js ${what}`);
      // A document a screen reader reads, not an application that takes its keys for nothing.
      assert.equal(await page.evaluate(() => document.body.getAttribute("role")), null);
      await page.context().close();
    }
    // Where the script runs, the line never shows: neither as the page starts, nor after.
    const page = await newPage();
    await page.addInitScript(() => {
      window.lineSeen = false;
      new MutationObserver(() => {
        const element = document.getElementById("no-page-script");
        if (element && element.getClientRects().length) window.lineSeen = true;
      }).observe(document, { subtree: true, childList: true, attributes: true });
    });
    await page.goto(`${server.origin}/${file}`);
    await page.waitForFunction(() => window.pelmo?.state?.() !== undefined, null, { timeout: 20000 });
    assert.equal(await page.evaluate(() => window.lineSeen ||
                                             document.getElementById("no-page-script").getClientRects().length > 0), false, name);
    await page.context().close();
  }
});

test("pictures come when their controls first show: none before the first deal", async () => {
  const page = await newPage();
  const asked = new Set();
  page.on("request", (request) => {
    const file = new URL(request.url()).pathname;
    if (file.startsWith("/pictures/")) asked.add(file.slice(1));
  });
  await page.goto(`${server.origin}/`);
  await page.waitForFunction(() => window.pelmo?.state() === "box");
  await page.click("#box-no");
  await page.waitForFunction(() => window.pelmo.state() === "idle");
  await page.waitForLoadState("networkidle");
  assert.deepEqual([...asked], [], "pictures asked for before the deal");

  await page.click("#Button1");
  await page.waitForFunction(() => document.querySelectorAll("#table .card:not([hidden])").length === 6);
  await page.waitForFunction(() => window.pelmo.state() === "idle");
  await page.waitForLoadState("networkidle");
  const given = await page.evaluate(() => [...document.querySelectorAll("#table img[src]")].map((image) => image.getAttribute("src")));
  const all = await page.evaluate(() => document.querySelectorAll("#table img").length);
  assert.deepEqual([...asked].sort(), [...new Set(given)].sort());
  assert.ok(asked.size > 0 && asked.size < all, `${asked.size} of ${all} pictures asked for`);
  await page.context().close();
});

test("a host that sends the program's code as any file still gets the game started", async () => {
  const page = await newPage();
  await page.route("**/pelmo.wasm", async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, headers: { ...response.headers(), "content-type": "application/octet-stream" } });
  });
  await page.goto(`${server.origin}/`);
  await page.waitForFunction(() => window.pelmo?.state() === "box");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a trap while the game runs stops it with the same line, and the page starts again", async () => {
  const page = await newPage();
  await page.goto(`${server.origin}/`);
  await page.waitForFunction(() => window.pelmo?.state() === "box");
  await page.click("#box-no");
  await page.waitForFunction(() => window.pelmo.state() === "idle");
  // The program reads a string from outside its memory in the click's handler.
  await page.evaluate(() => { Module._page_click = () => Module._page_key(-1, 0); });
  await page.click("#Button1");
  assert.deepEqual(await failure(page), { line: Stopped, alert: "alert", table: false, restart: true, loading: false });
  assert.equal(await page.evaluate(() => window.pelmo.state()), "failed");
  await page.click("#restart");
  await page.waitForFunction(() => window.pelmo?.state() === "box");
  await page.click("#box-no");
  await page.waitForFunction(() => window.pelmo.state() === "idle");

  // A trap outside any handler of the page, as from the console.
  await page.evaluate(() => setTimeout(() => Module._page_key(-1, 0)));
  assert.equal((await failure(page)).line, Stopped);
  await page.context().close();
});

test("a game plays under the page's security policy, which keeps out any other script", async () => {
  const page = await newPage();
  await page.addInitScript(() => {
    window.violations = [];
    document.addEventListener("securitypolicyviolation", (event) => window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  const response = await page.goto(`${server.origin}/`);
  assert.match(response.headers()["content-security-policy"], /script-src 'self' 'wasm-unsafe-eval'/);
  await page.waitForFunction(() => window.pelmo?.state() === "box");
  await page.click("#box-no");
  await page.waitForFunction(() => window.pelmo.state() === "idle");
  await page.click("#Button1");
  await page.waitForFunction(() => document.querySelectorAll("#table .card:not([hidden])").length === 6);
  await page.click("#table .card:not([hidden])");
  await page.waitForFunction(() => window.pelmo.state() === "idle");
  await page.waitForFunction(() => [...document.images].every((image) => !image.src || image.complete));
  assert.deepEqual(await page.evaluate(() => window.violations), []);
  assert.deepEqual(page.consoleErrors, []);

  // What the policy is for: a script written into the page does not run.
  await page.evaluate(() => {
    const script = document.createElement("script");
    script.textContent = "window.ran = true";
    document.body.append(script);
  });
  await page.waitForFunction(() => window.violations.length > 0);
  assert.equal(await page.evaluate(() => window.ran), undefined);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the driver's hooks exist for a driver alone and refuse bad input without a trap", async () => {
  const player = await newPage();
  await player.goto(`${server.origin}/`);
  await player.waitForFunction(() => window.pelmo?.state() === "box");
  assert.deepEqual(await player.evaluate(() => Object.keys(window.pelmo).sort()), ["create", "state"]);
  await player.context().close();

  const page = await newPage();
  await page.goto(`${server.origin}/index.html?driver`);
  await page.waitForFunction(() => window.pelmo?.state() === "idle");
  const orders = ["-5 40", "0 1 2", "33", "1 1 2 3", order.replace("32", "").trim(), `${order} 1`, "sieben",
                  "9x", "", "7".repeat(100000), [-1, 2], [1.5], null, undefined, {}, 12];
  const refused = await page.evaluate((inputs) => inputs.map((numbers) => {
    try {
      window.pelmo.order(numbers);
      return "taken";
    } catch (error) {
      return error.message;
    }
  }), orders);
  for (const [index, message] of refused.entries()) assert.match(message, /^order: /, JSON.stringify(orders[index]));
  // Any value to parse, and odd names to the program's own functions, as from the console.
  const odd = ["", "x".repeat(100000), "click", "click Image999", "key Nothing", "clickat -1e99 9e99", "ä \u0000 ☃", null, -1, 12345, {}];
  const parsed = await page.evaluate((inputs) => inputs.map((line) => JSON.parse(window.pelmo.parse(line, -7))), odd);
  assert.ok(parsed.every((result) => result.status === 2 || result.kind === "none" || result.kind), JSON.stringify(parsed));
  await page.evaluate(async (names) => {
    for (const name of names) {
      await Module.ccall("page_click", null, ["string"], [name], { async: true });
      await Module.ccall("page_press", null, ["string"], [name], { async: true });
      await Module.ccall("page_key", null, ["string", "string", "number"], [name, name, -1], { async: true });
    }
  }, ["", "Image0", "Image999", "Button1x", "x".repeat(100000), "☃"]);

  // The game plays on, with the talon a valid order pins.
  await page.evaluate(() => window.pelmo.create());
  await page.waitForFunction(() => window.pelmo.state() === "box");
  await page.click("#box-no");
  await page.waitForFunction(() => window.pelmo.state() === "idle");
  await page.evaluate((numbers) => window.pelmo.order(numbers), order);
  await page.click("#Button1");
  await page.waitForFunction(() => window.pelmo.state() === "idle");
  assert.equal(JSON.parse(await page.evaluate(() => window.pelmo.dump())).PlayerCount, 6);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
