#!/usr/bin/env node
// The page's weight and start-up in headless Chromium against a local server:
//   - every file the game's page loads on a first visit, each gzip -9, and their sum;
//   - every file of the site, each gzip -9, against the most one file may weigh;
//   - the time from navigation to the rules question shown and answerable (#box open and not
//     hidden: the page's first screen, once its script has fitted it and takes the answer for
//     the program), beside a blank page that loads an empty module built with the same
//     emscripten and flags, taking turns; medians; and the first contentful paint;
//   - where the game's time goes: the steps of its start (the page's marks, platform/web/page/gate.js, the files' arrival).
// Usage: bench/page.mjs [SITE] [RUNS]   (SITE: build-web/site; RUNS: 15)
import { existsSync, readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Worker } from "node:worker_threads";
import { gzipSync } from "node:zlib";

import { launchPlaywright } from "../tools/web-driver/chromium.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const site = path.resolve(process.argv[2] ?? path.join(root, "build-web/site"));
const runs = Number(process.argv[3] ?? 15);
const WeightGoal = 500 * 1024;
const FileGoal = 400 * 1024;
const TimeGoal = 1.0;
// The rules question, shown and answerable.
const Question = "#box[open]:not([hidden])";

// The blank page, which the page's build links beside the site with the site's programs' own
// options (bench/CMakeLists.txt).
function blankPage() {
  const folder = path.join(site, "..", "bench-blank");
  if (!existsSync(path.join(folder, "blank_page.js"))) {
    throw new Error(`${folder} has no blank page: build the page (cmake --build --preset web)`);
  }
  return folder;
}

// Notes, from the page's own clock, when `selector` first matches: before any script runs.
function markWhen(selector) {
  return `new MutationObserver((_, observer) => {
    if (!document.querySelector(${JSON.stringify(selector)})) return;
    window.benchReadyAt = performance.now();
    observer.disconnect();
  }).observe(document, { subtree: true, childList: true, attributes: true });`;
}

// When each step of the start ended, in ms from navigation: the page's marks and the arrival
// of its files.
function steps() {
  const at = {};
  const navigation = performance.getEntriesByType("navigation")[0];
  at["page arrived"] = navigation.responseEnd;
  for (const entry of performance.getEntriesByType("resource")) {
    const file = new URL(entry.name).pathname.slice(1);
    if (/\.(js|wasm|css|woff2|txt)$/.test(file)) at[`${file} arrived`] = entry.responseEnd;
  }
  for (const entry of performance.getEntriesByType("mark")) {
    if (entry.name.startsWith("start:")) at[entry.name.slice(6)] = entry.startTime;
  }
  at["page read (DOMContentLoaded)"] = navigation.domContentLoadedEventEnd || undefined;
  const painted = performance.getEntriesByName("first-contentful-paint")[0];
  if (painted) at["first contentful paint"] = painted.startTime;
  return at;
}

// Milliseconds from navigation until `selector` matches, in a fresh context (a first visit),
// and the steps on the way.
async function timeOnce(browser, url, selector) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.addInitScript(markWhen(selector));
  await page.goto(url);
  await page.waitForFunction(() => window.benchReadyAt !== undefined, null, { timeout: 30000 })
      .catch((error) => { throw new Error(`${url}: ${error.message}`); });
  const elapsed = await page.evaluate(() => window.benchReadyAt);
  // The trace's later steps too: the program's start, which takes the question over.
  await page.waitForFunction(() => !document.getElementById("box") || window.pelmo?.state?.() !== undefined, null,
                             { timeout: 30000 }).catch(() => {});
  const trace = await page.evaluate(steps);
  await context.close();
  return { elapsed, trace };
}

// Every file of the site, the largest first.
function siteFiles(folder, prefix = "") {
  return readdirSync(path.join(folder, prefix), { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? siteFiles(folder, path.join(prefix, entry.name)) : [path.join(prefix, entry.name)]);
}

// Every file a first visit loads, until the rules question is open and the network is quiet.
async function firstVisitFiles(browser, origin) {
  const context = await browser.newContext();
  const files = new Set();
  const missing = new Set();
  context.on("response", (response) => {
    const url = new URL(response.url());
    const file = decodeURIComponent(url.pathname).replace(/^\//, "") || "index.html";
    if (url.origin === origin) (response.ok() ? files : missing).add(file);
  });
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`, { waitUntil: "networkidle" });
  await page.waitForSelector(Question);
  await page.waitForLoadState("networkidle");
  await context.close();
  if (missing.size) console.log(`not found on the server: ${[...missing].sort().join(" ")}`);
  return [...files].sort();
}

// Serves `folder` from a thread of its own, as a host would from its own process: served from
// the thread that also drives the browser, each file waited on the driver's traffic.
async function serveApart(folder) {
  const server = new URL("../tools/web-driver/server.mjs", import.meta.url).href;
  const worker = new Worker(`
    const { parentPort, workerData } = require("node:worker_threads");
    import(workerData.server).then(({ serve }) => serve(workerData.folder, null))
      .then(({ origin }) => parentPort.postMessage(origin));`,
    { eval: true, workerData: { server, folder } });
  const origin = await new Promise((resolve, reject) => {
    worker.once("message", resolve);
    worker.once("error", reject);
  });
  return { origin, close: () => worker.terminate() };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => (bytes / 1024).toFixed(1);

async function main() {
  const blankFolder = blankPage();
  const game = await serveApart(site);
  const blank = await serveApart(blankFolder);
  const browser = await launchPlaywright();
  try {
    const files = await firstVisitFiles(browser, game.origin);
    let total = 0;
    console.log("== the page's weight: every file of a first visit, gzip -9");
    for (const file of files) {
      const raw = readFileSync(path.join(site, file));
      const packed = gzipSync(raw, { level: 9 }).length;
      total += packed;
      console.log(`${file.padEnd(32)} ${kb(raw.length).padStart(8)} KB ${kb(packed).padStart(8)} KB gzip`);
    }
    console.log(`${"total".padEnd(32)} ${"".padStart(11)} ${kb(total).padStart(8)} KB gzip   (goal: at most ${kb(WeightGoal)} KB)`);

    const packed = siteFiles(site).map((file) => [file, gzipSync(readFileSync(path.join(site, file)), { level: 9 }).length]);
    packed.sort((a, b) => b[1] - a[1]);
    console.log(`\n== the site's largest files, gzip -9 (goal: each at most ${kb(FileGoal)} KB)`);
    for (const [file, bytes] of packed.slice(0, 5)) {
      console.log(`${file.padEnd(32)} ${kb(bytes).padStart(8)} KB gzip${bytes > FileGoal ? "   over the goal" : ""}`);
    }

    const gameTimes = [];
    const blankTimes = [];
    const traces = [];
    for (let run = 0; run < runs; run += 1) {
      const result = await timeOnce(browser, `${game.origin}/index.html`, Question);
      gameTimes.push(result.elapsed);
      traces.push(result.trace);
      blankTimes.push((await timeOnce(browser, `${blank.origin}/blank_page.html`, "body[data-ready]")).elapsed);
    }
    const ratio = median(gameTimes) / median(blankTimes);
    console.log(`\n== the game's start, median ms from navigation at the end of each step`);
    const names = [...new Set(traces.flatMap((trace) => Object.keys(trace)))];
    // A step that most runs skip (the program waiting for the page to be read) is left out.
    const rows = names
      .map((name) => traces.map((t) => t[name]).filter((v) => v !== undefined))
      .map((values, i) => [names[i], values.length > runs / 2 ? median(values) : undefined])
      .filter(([, ms]) => ms !== undefined);
    rows.push(["rules question shown, answerable", median(gameTimes)]);
    rows.sort((a, b) => a[1] - b[1]);
    for (const [name, ms] of rows) console.log(`${name.padEnd(36)} ${ms.toFixed(1).padStart(7)}`);
    console.log(`\n== navigation to ready, median of ${runs} runs taking turns (headless Chromium)`);
    console.log(`game: rules question shown ${median(gameTimes).toFixed(1).padStart(7)} ms`);
    console.log(`blank page: module ready   ${median(blankTimes).toFixed(1).padStart(7)} ms`);
    console.log(`ratio                      ${ratio.toFixed(2).padStart(7)}     (goal: at most ${TimeGoal})`);
  } finally {
    await browser.close();
    await game.close();
    await blank.close();
  }
}

main().catch((error) => {
  console.error(`page.mjs: ${error.message}`);
  process.exit(1);
});
