// The three engines behind one small page interface, shaped after playwright's Page so the
// session and the tests are written once:
//   page.goto(url), page.evaluate(fn, arg), page.waitForFunction(fn, arg, {timeout}),
//   page.waitForSelector(selector), page.waitForTimeout(ms), page.keyboard.press/down/up(key)
//   ("Enter", "Shift+Tab", "Control+Escape", "n"), page.mouse.click(x, y), page.click(selector),
//   page.tap(selector), page.locator(selector).boundingBox()/click()/tap(),
//   page.setViewportSize({width, height}), page.screenshot() (the viewport as PNG bytes, in the
//   device's pixels; not in WebKit, whose WebKitWebDriver here never answers for one),
//   page.errors (the page's uncaught errors), page.context().close().
// launch(engine).newPage({viewport, locale, hasTouch, isMobile, deviceScaleFactor}) opens one,
// in a context of its own. Chromium's page is playwright's own, so anything more it offers
// (its accessibility tree, screenshots) is there for Chromium-only checks.
// In Chromium and Firefox, launch(engine).newContext(options) opens one profile for several
// pages, as a player's browser is: context.newPage() opens a tab in it (page.reload();
// page.close() closes that tab alone), context.setOffline(true) takes the network from its
// pages (in Chromium from its service workers too), context.close().
import { launchChromium } from "./chromium.mjs";
import { launchFirefox } from "./firefox.mjs";
import { launchWebKit } from "./webkit.mjs";

export const engines = ["chromium", "firefox", "webkit"];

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
