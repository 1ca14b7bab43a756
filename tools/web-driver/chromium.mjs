// Chromium: Debian's, headless, through playwright-core (which downloads no browser of its own).
import { chromium } from "playwright-core";

const executablePath = process.env.PELMO_CHROMIUM ?? "/usr/bin/chromium";

// Playwright's own browser, for the checks that only Chromium can make (the bench's timings,
// the start's network).
export function launchPlaywright() {
  // Chromium's sandbox refuses to start as root.
  const args = ["--disable-crash-reporter", "--disable-breakpad"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath, headless: true, args });
}

// Chromium behind the engines' page interface (engines.mjs): playwright's page is that
// interface's model, so a page is playwright's own plus the errors it gathers.
export async function launchChromium() {
  const browser = await launchPlaywright();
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
