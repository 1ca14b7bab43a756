// pelmo-web-driver: pelmo-driver's script language and dump, played on the page in Chromium,
// Firefox or WebKit. Reads the script on standard input, one command a line.
import { existsSync } from "node:fs";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";

import { engines, launch } from "./engines.mjs";
import { serve } from "./server.mjs";
import { Session } from "./session.mjs";

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const usage = `usage: pelmo-web-driver [--site DIR] [--browser ${engines.join("|")}] < script`;

function options(args) {
  const chosen = { site: path.join(checkout, "build-web/site"), browser: "chromium" };
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === "--site" && i + 1 < args.length) chosen.site = path.resolve(args[i + 1]);
    else if (args[i] === "--browser" && engines.includes(args[i + 1])) chosen.browser = args[i + 1];
    else {
      process.stderr.write(usage + "\n");
      process.exit(2);
    }
  }
  return chosen;
}

// Like pelmo-driver: the message on standard error, standard output already written.
function fail(status, message) {
  process.stderr.write(`pelmo-web-driver: ${message}\n`);
  process.exit(status);
}

// Runs the lines as they come, each stretch that is there already in one go.
async function play(session) {
  const input = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
  const queue = [];
  let closed = false;
  let wake = () => {};
  input.on("line", (line) => {
    queue.push(line);
    wake();
  });
  input.on("close", () => {
    closed = true;
    wake();
  });
  let lineNo = 1;
  for (;;) {
    if (!queue.length) {
      if (closed) return;
      await new Promise((resolve) => (wake = resolve));
      continue;
    }
    const lines = queue.splice(0);
    const result = await session.runLines(lines, lineNo);
    for (const dump of result.dumps) process.stdout.write(dump + "\n");
    if (result.status) fail(result.status, result.error);
    if (result.timeout) fail(1, `line ${result.lineNo}: the page never became idle (${result.timeout})`);
    lineNo += lines.length;
  }
}

async function main() {
  const { site, browser: engine } = options(process.argv.slice(2));
  if (!existsSync(path.join(site, "index.html"))) {
    fail(1, `no page in ${site} (cmake --preset web && cmake --build --preset web builds it)`);
  }
  const server = await serve(site, process.cwd());
  const browser = await launch(engine);
  let page;
  try {
    page = await browser.newPage();
    const session = new Session(page);
    await session.open(server.origin);
    await play(session);
  } finally {
    for (const error of page?.errors ?? []) process.stderr.write(`pelmo-web-driver: page: ${error}\n`);
    await browser.close();
    await server.close();
  }
}

main().catch((error) => fail(1, error.message));
