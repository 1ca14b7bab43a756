// The three engines behind one small page interface, shaped after playwright's Page so the
// session and the tests are written once:
//   page.goto(url), page.evaluate(fn, arg), page.waitForFunction(fn, arg, {timeout}),
//   page.waitForSelector(selector), page.waitForTimeout(ms), page.keyboard.press/down/up(key)
//   ("Enter", "Shift+Tab", "Control+Escape", "n"), page.mouse.click(x, y), page.click(selector),
//   page.tap(selector), page.locator(selector).boundingBox()/click()/tap(),
//   page.setViewportSize({width, height}), page.errors (the page's
//   uncaught errors), page.context().close().
// launch(engine).newPage({viewport, locale, hasTouch, isMobile, deviceScaleFactor}) opens one,
// in a context of its own. Chromium's page is playwright's own, so anything more it offers
// (its accessibility tree, screenshots) is there for Chromium-only checks.
// In Chromium and Firefox, launch(engine).newContext(options) opens one profile for several
// pages, as a player's browser is: context.newPage() opens a tab in it (page.reload();
// page.close() closes that tab alone), context.setOffline(true) takes the network from its
// pages (in Chromium from its service workers too), context.close().
import { spawn } from "node:child_process";
import net from "node:net";

import { launch as launchPlaywrightChromium } from "./chromium.mjs";

export const engines = ["chromium", "firefox", "webkit"];

const executables = {
  firefox: process.env.PELMO_FIREFOX ?? "/usr/bin/firefox-esr",
  webkitDriver: process.env.PELMO_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver",
  webkit: process.env.PELMO_WEBKIT ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
};

export async function launch(engine = "chromium") {
  switch (engine) {
    case "chromium":
      return launchChromium();
    case "firefox":
      return perLocale(launchFirefox);
    case "webkit":
      return perLocale(launchWebKit);
    default:
      throw new Error(`no such browser "${engine}" (${engines.join(", ")})`);
  }
}

// "Shift+Tab" -> ["Shift"], "Tab"
function splitKey(key) {
  const parts = key.split("+");
  return parts.length > 1 && parts.at(-1) === "" ? [parts.slice(0, -2), "+"] : [parts.slice(0, -1), parts.at(-1)];
}

// --- Chromium: Debian's, headless, through playwright-core (which downloads no browser) ---

async function launchChromium() {
  const browser = await launchPlaywrightChromium();
  const withErrors = (page) => {
    page.errors = [];
    page.on("pageerror", (error) => page.errors.push(error.message));
    return page;
  };
  return {
    name: "chromium",
    newPage: async (options = {}) => withErrors(await (await browser.newContext(options)).newPage()),
    async newContext(options = {}) {
      const context = await browser.newContext(options);
      return {
        newPage: async () => withErrors(await context.newPage()),
        setOffline: (offline) => context.setOffline(offline),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// Firefox and WebKit take the player's language for the whole browser: one browser a language.
async function perLocale(start) {
  const browsers = new Map();
  const browserFor = (locale = "") => {
    if (!browsers.has(locale)) browsers.set(locale, start(locale));
    return browsers.get(locale);
  };
  const first = await browserFor();
  return {
    name: first.name,
    newPage: async (options = {}) => (await browserFor(options.locale)).newPage(options),
    async newContext(options = {}) {
      const browser = await browserFor(options.locale);
      if (!browser.newContext) throw new Error(`${browser.name}: no context of several pages here`);
      return browser.newContext(options);
    },
    close: async () => {
      for (const browser of browsers.values()) await (await browser).close();
    },
  };
}

// --- Firefox: Debian's ESR, headless, through puppeteer-core over WebDriver BiDi ---

async function launchFirefox(locale) {
  const { default: puppeteer } = await import("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: executables.firefox,
    headless: true,
    protocol: "webDriverBiDi",
    extraPrefsFirefox: locale ? { "intl.accept_languages": locale, "intl.locale.requested": locale } : {},
  });
  async function openPage(context, options) {
    const page = await context.newPage();
    const { width, height } = options.viewport ?? { width: 1280, height: 720 };
    await page.setViewport({
      width,
      height,
      deviceScaleFactor: options.deviceScaleFactor ?? 1,
      isMobile: Boolean(options.isMobile),
      hasTouch: Boolean(options.hasTouch),
    });
    return page;
  }
  return {
    name: "firefox",
    async newPage(options = {}) {
      const context = await browser.createBrowserContext();
      return firefoxPage(await openPage(context, options), context);
    },
    // A user context: one profile's storage, service workers and network for all its tabs.
    async newContext(options = {}) {
      const context = await browser.createBrowserContext();
      return {
        newPage: async () => firefoxPage(await openPage(context, options), context, { shared: true }),
        // Every tab of the user context, also those opened later. Firefox ESR 153 leaves the
        // service workers' own fetches to the network all the same: a test that needs those to
        // fail stops its host as well.
        setOffline: (offline) =>
          browser.connection.send("emulation.setNetworkConditions", {
            networkConditions: offline ? { type: "offline" } : null,
            userContexts: [context.id],
          }),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// Puppeteer's BiDi keyboard names the space bar by its character.
const puppeteerKey = (key) => (key === "Space" ? " " : key);

// page.close() closes the page's own context, or only its tab in a shared one.
function firefoxPage(page, context, { shared = false } = {}) {
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const keyboard = {
    down: (key) => page.keyboard.down(puppeteerKey(key)),
    up: (key) => page.keyboard.up(puppeteerKey(key)),
    async press(key) {
      const [modifiers, main] = splitKey(key);
      for (const modifier of modifiers) await page.keyboard.down(modifier);
      await page.keyboard.press(puppeteerKey(main));
      for (const modifier of modifiers.reverse()) await page.keyboard.up(modifier);
    },
  };
  // From the layout itself, as WebKit's is read: puppeteer's own answers null for an element
  // it takes to be out of view.
  const boundingBox = (selector) =>
    page.evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return null;
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    }, selector);
  return {
    errors,
    keyboard,
    mouse: { click: (x, y) => page.mouse.click(x, y) },
    touchscreen: { tap: (x, y) => page.touchscreen.tap(x, y) },
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => (typeof fn === "string" ? page.evaluate(fn) : page.evaluate(fn, arg)),
    waitForFunction: (fn, arg, { timeout = 30000 } = {}) => page.waitForFunction(fn, { timeout, polling: 20 }, arg),
    waitForSelector: (selector, { timeout = 30000 } = {}) => page.waitForSelector(selector, { visible: true, timeout }),
    waitForTimeout: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    click: (selector) => page.click(selector),
    tap: (selector) => page.tap(selector),
    locator: (selector) => ({
      boundingBox: () => boundingBox(selector),
      click: () => page.click(selector),
      tap: () => page.tap(selector),
    }),
    setViewportSize: ({ width, height }) => page.setViewport({ width, height }),
    context: () => ({ close: () => context.close() }),
    close: () => (shared ? page.close() : context.close()),
  };
}

// --- WebKit: WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (W3C WebDriver) ---
// The driver has no headless mode: it and its browsers get an Xvfb of their own.

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Xvfb picks a free display itself and writes its number to the descriptor we give it.
function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1200x24", "-nolisten", "tcp", "-noreset"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  return new Promise((resolve, reject) => {
    let text = "";
    xvfb.on("error", reject);
    xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code}) before it took a display`)));
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve({ process: xvfb, display: `:${text.trim()}` });
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function launchWebKit(locale) {
  const xvfb = await startXvfb();
  const port = await freePort();
  // No accessibility bus to look for (GTK waits for one it cannot reach).
  const env = { ...process.env, DISPLAY: xvfb.display, NO_AT_BRIDGE: "1", GTK_A11Y: "none", WEBKIT_DISABLE_DMABUF_RENDERER: "1", WEBKIT_DISABLE_COMPOSITING_MODE: "1" };
  const language = (locale || "en-US").replace("-", "_");
  Object.assign(env, { LANGUAGE: language, LANG: `${language}.UTF-8` });
  const driver = spawn(executables.webkitDriver, [`--port=${port}`], { env, stdio: "ignore" });
  // Also when the driver's caller exits at once (its errors do): the browsers lose their
  // display with it.
  const stop = () => {
    driver.kill();
    xvfb.process.kill();
  };
  process.on("exit", stop);
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await fetch(base + path, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebKitWebDriver ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }
  // The driver takes a moment to listen.
  for (let tries = 0; ; tries += 1) {
    try {
      await call("GET", "/status");
      break;
    } catch (error) {
      if (tries > 200 || driver.exitCode !== null) {
        stop();
        throw new Error(`WebKitWebDriver did not start: ${error.message}`);
      }
      await sleep(50);
    }
  }
  let open = null;
  return {
    name: "webkit",
    // The driver holds one session at a time: a page left open (a failed test's) goes first.
    async newPage(options = {}) {
      if (open) await open.close().catch(() => {});
      const { sessionId } = await call("POST", "/session", {
        capabilities: {
          alwaysMatch: {
            "webkitgtk:browserOptions": { binary: executables.webkit, args: ["--automation"] },
          },
        },
      });
      const page = webkitPage((method, path, body) => call(method, `/session/${sessionId}${path}`, body), Boolean(options.hasTouch));
      await call("POST", `/session/${sessionId}/timeouts`, { script: 600000, pageLoad: 60000 });
      open = page;
      await page.setViewportSize(options.viewport ?? { width: 1280, height: 720 });
      return page;
    },
    close: async () => stop(),
  };
}

// WebDriver's key values for the keys the game and its boxes take.
const webDriverKeys = {
  Tab: "\uE004",
  Enter: "\uE007",
  Shift: "\uE008",
  Control: "\uE009",
  Alt: "\uE00A",
  Escape: "\uE00C",
  Space: " ",
  End: "\uE010",
  Home: "\uE011",
  ArrowLeft: "\uE012",
  ArrowUp: "\uE013",
  ArrowRight: "\uE014",
  ArrowDown: "\uE015",
  Meta: "\uE03D",
};
const webDriverKey = (key) => webDriverKeys[key] ?? key;

function webkitPage(call, hasTouch) {
  const errors = [];
  // Runs `fn(arg)` in the page, awaited (fn: a function, an expression, or {source} of a
  // function); the page's errors since the last call come back too.
  async function evaluate(fn, arg) {
    const body = typeof fn === "string" ? `(() => (${fn}))` : `(${fn.source ?? fn})`;
    const script = `const done = arguments[arguments.length - 1];
      const errors = () => (window.pelmoErrors || []).splice(0);
      Promise.resolve().then(() => ${body}(arguments[0])).then(
        (value) => done({ value: value === undefined ? null : value, errors: errors() }),
        (error) => done({ thrown: String((error && error.message) || error), errors: errors() }));`;
    const result = await call("POST", "/execute/async", { script, args: [arg === undefined ? null : arg] });
    errors.push(...result.errors);
    if ("thrown" in result) throw new Error(result.thrown);
    return result.value;
  }
  // A pointer sequence at a CSS point of the viewport: a mouse click, or a finger's tap.
  function pointer(x, y, type) {
    return call("POST", "/actions", {
      actions: [
        {
          type: "pointer",
          id: type,
          parameters: { pointerType: type },
          actions: [
            { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0 },
            { type: "pointerDown", button: 0 },
            { type: "pointerUp", button: 0 },
          ],
        },
      ],
    });
  }
  const keys = (actions) => call("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  async function boundingBox(selector) {
    return evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return null;
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    }, selector);
  }
  async function at(selector, type) {
    const box = await boundingBox(selector);
    if (!box) throw new Error(`no element ${selector}`);
    await pointer(box.x + box.width / 2, box.y + box.height / 2, type);
  }
  const tap = (selector) => at(selector, hasTouch ? "touch" : "mouse");
  // The predicate travels as source inside the polling function: WebDriver passes only data.
  async function waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const test = typeof fn === "string" ? `(() => (${fn}))` : `(${fn})`;
    const poll = `async ([a, limit]) => {
      const deadline = performance.now() + limit;
      for (;;) {
        const value = await ${test}(a);
        if (value) return value;
        if (performance.now() > deadline) return null;
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    }`;
    const value = await evaluate({ source: poll }, [arg ?? null, timeout]);
    if (!value) throw new Error(`waitForFunction: not true within ${timeout} ms`);
    return value;
  }
  const page = {
    errors,
    keyboard: {
      down: (key) => keys([{ type: "keyDown", value: webDriverKey(key) }]),
      up: (key) => keys([{ type: "keyUp", value: webDriverKey(key) }]),
      press(key) {
        const [modifiers, main] = splitKey(key);
        const values = [...modifiers, main].map(webDriverKey);
        return keys([
          ...values.map((value) => ({ type: "keyDown", value })),
          ...values.reverse().map((value) => ({ type: "keyUp", value })),
        ]);
      },
    },
    mouse: { click: (x, y) => pointer(x, y, "mouse") },
    touchscreen: { tap: (x, y) => pointer(x, y, hasTouch ? "touch" : "mouse") },
    async goto(url) {
      await call("POST", "/url", { url });
      // WebDriver reports no page errors. Our page keeps its own from its first script on
      // (page.js), which the next call here collects; any other page gathers them from now on.
      await evaluate(() => {
        if (window.pelmoErrors) return;
        window.pelmoErrors = [];
        addEventListener("error", (event) => window.pelmoErrors.push(event.message));
        addEventListener("unhandledrejection", (event) => window.pelmoErrors.push(String(event.reason)));
      });
    },
    evaluate,
    waitForFunction,
    waitForSelector: (selector, options) =>
      waitForFunction(
        (s) => {
          const element = document.querySelector(s);
          return Boolean(element && element.getClientRects().length);
        },
        selector,
        options,
      ),
    waitForTimeout: (ms) => sleep(ms),
    click: (selector) => at(selector, "mouse"),
    tap,
    locator: (selector) => ({
      boundingBox: () => boundingBox(selector),
      click: () => at(selector, "mouse"),
      tap: () => tap(selector),
    }),
    // The window is the viewport plus the browser's own frame, which it measures once.
    async setViewportSize({ width, height }) {
      await call("POST", "/window/rect", { width, height });
      const inner = await evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] !== width || inner[1] !== height) {
        await call("POST", "/window/rect", { width: 2 * width - inner[0], height: 2 * height - inner[1] });
        const now = await evaluate(() => [innerWidth, innerHeight]);
        // MiniBrowser's window has a least width (447 px here): a narrower page is not there.
        if (now[0] !== width || now[1] !== height) {
          throw new Error(`WebKit: a ${width}x${height} viewport came out ${now[0]}x${now[1]}`);
        }
      }
    },
    context: () => ({ close: () => page.close() }),
    close: () => call("DELETE", ""),
  };
  return page;
}
