#!/usr/bin/env node
// The page's first visit on a slow phone's link, in headless Chromium: 150 ms latency,
// 1.6 Mbit/s down, 750 kbit/s up, the CPU four times slower. Medians of RUNS fresh visits of:
//   - the first contentful paint, and when the line saying the page loads is painted;
//   - the rules question shown and answerable (#box open, not hidden: the page's first screen),
//     the largest contentful paint and its element, the program's start (which takes the
//     question over), and the page's load event (after which the service worker starts
//     fetching the whole site);
//   - the bytes that came before the question (headers and bodies as sent), and which files.
// Measurement only; nothing here passes or fails.
// With --trace, when each file was asked for and came, and the page's own start marks.
// Usage: bench/page-throttled.mjs [SITE] [--runs N] [--server serve-web|plain|gzip] [--trace]
//   serve-web: this checkout's tools/serve-web; plain: a server that never compresses;
//   gzip: one that compresses every text and the program's code, as many hosts do.
import { spawn } from "node:child_process";
import { createReadStream, readFileSync } from "node:fs";
import { stat } from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { createGzip } from "node:zlib";

import { launchPlaywright } from "../tools/web-driver/chromium.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    runs: { type: "string", default: "5" },
    server: { type: "string", default: "serve-web" },
    trace: { type: "boolean", default: false },
  },
});
const site = path.resolve(positionals[0] ?? path.join(root, "build-web/site"));
const runs = Number(options.runs);

const Link = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CpuSlowdown = 4;

// The site's types, as serve-web sends them.
const types = JSON.parse(readFileSync(new URL("../tools/web-types.json", import.meta.url), "utf8"));
const packable = new Set([".html", ".js", ".css", ".wasm", ".svg", ".webmanifest", ".txt"]);

// A host of our own, compressing or not; the security policy is the page's own <meta>.
async function serveNode(folder, gzip) {
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).slice(1) || "index.html";
    const file = path.resolve(folder, name);
    const info = file.startsWith(folder + path.sep) && (await stat(file).catch(() => null));
    if (!info || !info.isFile()) return response.writeHead(404).end();
    const extension = path.extname(file);
    const pack = gzip && packable.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    response.writeHead(200, {
      "Content-Type": types[extension] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      ...(pack ? { "Content-Encoding": "gzip", Vary: "Accept-Encoding" } : { "Content-Length": info.size }),
    });
    const body = createReadStream(file);
    (pack ? body.pipe(createGzip()) : body).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

function serveWeb(folder) {
  const server = spawn(path.join(root, "tools/serve-web"), [folder, "--port", "0"],
                       { stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.stdout.on("data", (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+/.exec(String(data));
      if (found) resolve({ origin: found[0], close: () => server.kill() });
    });
  });
}

// Before any script of the page: when the question opens, on the page's clock.
const watchQuestion = `new MutationObserver((_, observer) => {
  if (!document.querySelector("#box[open]:not([hidden])")) return;
  window.benchQuestionAt = performance.now();
  observer.disconnect();
}).observe(document, { subtree: true, childList: true, attributes: true });
window.benchPaints = [];
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    const loading = entry.element?.closest?.("#loading");
    window.benchPaints.push({ id: loading ? "loading" : entry.element?.id ?? "", at: entry.renderTime || entry.loadTime });
  }
}).observe({ type: "largest-contentful-paint", buffered: true });`;

// What one visit measured, from the page's own records.
function readings() {
  const question = window.benchQuestionAt;
  const paint = performance.getEntriesByName("first-contentful-paint")[0];
  const navigation = performance.getEntriesByType("navigation")[0];
  const words = window.benchPaints.find((entry) => entry.id === "loading");
  const largest = window.benchPaints.at(-1);
  const started = performance.getEntriesByName("start:program-started")[0];
  const before = [navigation, ...performance.getEntriesByType("resource")]
      .filter((entry) => entry.responseEnd <= question);
  return {
    paint: paint?.startTime,
    words: words?.at,
    question,
    largest: largest?.at,
    largestId: largest?.id,
    started: started?.startTime,
    load: navigation.loadEventStart || undefined,
    bytes: before.reduce((sum, entry) => sum + entry.transferSize, 0),
    files: before.map((entry) => new URL(entry.name).pathname.slice(1) || "index.html"),
    steps: [
      ...[navigation, ...performance.getEntriesByType("resource")].map((entry) =>
        [`${new URL(entry.name).pathname.slice(1) || "index.html"}`, entry.requestStart, entry.responseStart, entry.responseEnd]),
      ...performance.getEntriesByType("mark").map((entry) => [entry.name, entry.startTime]),
    ],
    late: performance.getEntriesByType("resource").filter((entry) => entry.startTime < question &&
        entry.responseEnd > question).map((entry) => new URL(entry.name).pathname.slice(1)),
  };
}

async function visit(browser, origin) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.emulateNetworkConditions", Link);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: CpuSlowdown });
  await page.addInitScript(watchQuestion);
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.benchQuestionAt !== undefined, null, { timeout: 60000 });
  await page.waitForFunction(() => document.readyState === "complete", null, { timeout: 60000 });
  await page.waitForFunction(() => window.pelmo?.state?.() === "box", null, { timeout: 60000 });
  const result = await page.evaluate(readings);
  await context.close();
  return result;
}

const median = (values) => {
  const known = values.filter((value) => value !== undefined).sort((a, b) => a - b);
  return known.length ? known[Math.floor(known.length / 2)] : undefined;
};
const ms = (value) => (value === undefined ? "   never" : `${value.toFixed(0).padStart(5)} ms`);

async function main() {
  const host = options.server === "serve-web" ? await serveWeb(site)
      : await serveNode(site, options.server === "gzip");
  const browser = await launchPlaywright();
  try {
    const results = [];
    for (let run = 0; run < runs; run += 1) results.push(await visit(browser, host.origin));
    const at = (key) => median(results.map((result) => result[key]));
    console.log(`== first visit, ${runs} runs, server ${options.server}: 150 ms, 1.6 Mbit/s down, ` +
                `750 kbit/s up, CPU / ${CpuSlowdown}; medians from navigation`);
    console.log(`first contentful paint          ${ms(at("paint"))}`);
    console.log(`loading line painted            ${ms(at("words"))}`);
    console.log(`rules question shown            ${ms(at("question"))}`);
    console.log(`largest contentful paint        ${ms(at("largest"))}   (${results.at(-1).largestId || "?"})`);
    console.log(`program started, took it over   ${ms(at("started"))}`);
    console.log(`load event                      ${ms(at("load"))}`);
    console.log(`bytes before the question       ${(at("bytes") / 1024).toFixed(1).padStart(5)} KB`);
    const last = results[results.length - 1];
    console.log(`files before the question       ${last.files.join(" ")}`);
    if (last.late.length) console.log(`still coming at the question    ${last.late.join(" ")}`);
    if (options.trace) {
      console.log("\n== the last run: asked, first byte, last byte (ms); the page's marks");
      const at = (value) => (value === undefined ? "" : value.toFixed(0).padStart(6));
      for (const [name, ...times] of last.steps.sort((a, b) => a.at(-1) - b.at(-1))) {
        console.log(`${name.padEnd(40)} ${times.map(at).join(" ")}`);
      }
    }
  } finally {
    await browser.close();
    host.close();
  }
}

main().catch((error) => {
  console.error(`page-throttled.mjs: ${error.message}`);
  process.exit(1);
});
