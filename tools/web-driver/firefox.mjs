// Firefox: Debian's ESR, headless, through puppeteer-core over WebDriver BiDi, behind the
// engines' page interface (engines.mjs).
import { splitKey } from "./keys.mjs";

const executablePath = process.env.PELMO_FIREFOX ?? "/usr/bin/firefox-esr";

// One browser in the player's language (an empty locale: the browser's own).
export async function launchFirefox(locale) {
  const { default: puppeteer } = await import("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath,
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
    screenshot: async () => Buffer.from(await page.screenshot()),
    context: () => ({ close: () => context.close() }),
    close: () => (shared ? page.close() : context.close()),
  };
}
