// WebKit: WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (W3C WebDriver), behind the
// engines' page interface (engines.mjs). The driver has no headless mode: it and its browsers
// get an Xvfb of their own.
import { splitKey, webDriverKey } from "./keys.mjs";
import { sleep, startWebDriver } from "./webdriver.mjs";
import { startXvfb } from "./xvfb.mjs";

const executables = {
  driver: process.env.PELMO_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver",
  browser: process.env.PELMO_WEBKIT ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
};

// One browser in the player's language (an empty locale: en-US).
export async function launchWebKit(locale) {
  const xvfb = await startXvfb();
  // No accessibility bus to look for (GTK waits for one it cannot reach).
  const env = { ...process.env, DISPLAY: xvfb.display, NO_AT_BRIDGE: "1", GTK_A11Y: "none", WEBKIT_DISABLE_DMABUF_RENDERER: "1", WEBKIT_DISABLE_COMPOSITING_MODE: "1" };
  const language = (locale || "en-US").replace("-", "_");
  Object.assign(env, { LANGUAGE: language, LANG: `${language}.UTF-8` });
  // The browsers lose their display with the driver.
  const { call, stop } = await startWebDriver("WebKitWebDriver", executables.driver, env, () => xvfb.process.kill());
  let open = null;
  return {
    name: "webkit",
    // The driver holds one session at a time: a page left open (a failed test's) goes first.
    async newPage(options = {}) {
      if (open) await open.close().catch(() => {});
      const { sessionId } = await call("POST", "/session", {
        capabilities: {
          alwaysMatch: {
            "webkitgtk:browserOptions": { binary: executables.browser, args: ["--automation"] },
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

// The window is the viewport plus the browser's own frame. The page learns its size a while
// after the window has it, longer under load: each step waits until the page's size is the one
// asked for or has stopped changing, and then sizes the window by the frame it has measured.
// `frame` keeps the frame's size from the last time, for the next first step.
async function setViewportSize(call, evaluate, frame, { width, height }) {
  const settled = async ([w, h, limit]) => {
    const deadline = performance.now() + limit;
    let last = [innerWidth, innerHeight];
    let since = performance.now();
    for (;;) {
      await new Promise((resolve) => setTimeout(resolve, 20));
      const now = [innerWidth, innerHeight];
      if ((now[0] === w && now[1] === h) || performance.now() > deadline) return now;
      if (now[0] !== last[0] || now[1] !== last[1]) [last, since] = [now, performance.now()];
      else if (performance.now() - since > 300) return now;
    }
  };
  let rect = { width: width + frame.width, height: height + frame.height };
  for (let step = 0; ; step += 1) {
    await call("POST", "/window/rect", rect);
    const inner = await evaluate(settled, [width, height, 5000]);
    if (inner[0] === width && inner[1] === height) {
      Object.assign(frame, { width: rect.width - width, height: rect.height - height });
      return;
    }
    const window = await call("GET", "/window/rect");
    const next = { width: width + window.width - inner[0], height: height + window.height - inner[1] };
    // MiniBrowser's window has a least width (447 px here): a narrower page is not there.
    if (step === 5 || (next.width === rect.width && next.height === rect.height)) {
      throw new Error(`WebKit: a ${width}x${height} viewport came out ${inner[0]}x${inner[1]}`);
    }
    rect = next;
  }
}

function webkitPage(call, hasTouch) {
  const errors = [];
  const frame = { width: 0, height: 0 };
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
      // (platform/web/page/head.js), which the next call here collects; any other page gathers them from now on.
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
    setViewportSize: (size) => setViewportSize(call, evaluate, frame, size),
    context: () => ({ close: () => page.close() }),
    close: () => call("DELETE", ""),
  };
  return page;
}
