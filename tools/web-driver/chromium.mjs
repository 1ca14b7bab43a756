// Debian's Chromium, headless, through playwright-core (which downloads no browser of its own).
import { chromium } from "playwright-core";

export const executablePath = process.env.PELMO_CHROMIUM ?? "/usr/bin/chromium";

export function launch() {
  // Chromium's sandbox refuses to start as root.
  const args = ["--disable-crash-reporter", "--disable-breakpad"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath, headless: true, args });
}
