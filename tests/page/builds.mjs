// The installed page's host, builds and steps, shared by the tests of its updates and of its
// deployments: a host that caches as most do, build A (the built site) and builds changed from
// it, and a player's steps on the page.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { appendFileSync, cpSync, readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";

export const siteA = process.env.PELMO_WEB_SITE;
// The site's types, as serve-web sends them.
const Types = JSON.parse(readFileSync(new URL("../../tools/web-types.json", import.meta.url), "utf8"));

// Serves `host.root`, except the files `host.stale` names, which come from another folder (a
// host that has not caught up with every file of a deploy), and under "/NAME/" the site
// `host.folders[NAME]` (a host that serves several deployments on one origin).
export function cachingHost() {
  const host = { root: null, stale: {}, folders: {} };
  const server = http.createServer((request, response) => {
    const address = decodeURIComponent(new URL(request.url, "http://host").pathname).replace(/^\/+/, "");
    const [top, ...rest] = address.split("/");
    const deployment = rest.length > 0 ? host.folders[top] : undefined;
    const name = (deployment ? rest.join("/") : address) || "index.html";
    const folder = path.resolve(deployment ?? host.stale[name] ?? host.root);
    const file = path.resolve(folder, name);
    let body;
    try {
      if (!file.startsWith(folder + path.sep)) throw new Error("outside");
      body = readFileSync(file);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    const modified = statSync(file).mtime;
    const etag = `"${createHash("sha256").update(body).digest("hex").slice(0, 20)}"`;
    const headers = {
      "Content-Type": Types[path.extname(file)] ?? "application/octet-stream",
      "Cache-Control": "max-age=3600",
      ETag: etag,
      "Last-Modified": modified.toUTCString(),
    };
    const tags = request.headers["if-none-match"];
    const since = request.headers["if-modified-since"];
    const unchanged = tags
      ? tags.split(/\s*,\s*/).includes(etag)
      : since !== undefined && Math.floor(modified.getTime() / 1000) * 1000 <= Date.parse(since);
    if (unchanged) response.writeHead(304, headers).end();
    else response.writeHead(200, { ...headers, "Content-Length": body.length }).end(body);
  });
  host.listen = () => new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  host.origin = () => `http://127.0.0.1:${server.address().port}`;
  // Gone for good: also the connections a browser keeps open to it.
  host.close = () => {
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    return closed;
  };
  return host;
}

function filesOf(folder, under = "") {
  return readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(under, entry.name);
    return entry.isDirectory() ? filesOf(folder, name) : [name];
  });
}

// What a cache should hold for a site: each file's SHA-256 by its path, "./" the page itself
// (the worker itself is the browser's to keep).
export function hashesOf(folder) {
  const hash = (name) => createHash("sha256").update(readFileSync(path.join(folder, name))).digest("hex");
  const hashes = { "./": hash("index.html") };
  for (const name of filesOf(folder)) if (name !== "sw.js") hashes[name] = hash(name);
  return hashes;
}

// Another build, named `build` ("B"): build A with a change in its style and in the program's
// code, each of which the page shows when it runs them, one in a picture the page loads after its
// start, and its own service worker.
export const picture = "pictures/back.svg";
export function makeBuild(folder, build) {
  cpSync(siteA, folder, { recursive: true });
  appendFileSync(path.join(folder, "style-pelmo.css"), `\n:root { --build: ${build}; }\n`);
  // As the build does, the page links the changed sheet by an address that names its contents.
  const sheet = createHash("sha256").update(readFileSync(path.join(folder, "style-pelmo.css"))).digest("hex");
  const page = path.join(folder, "index.html");
  const linked = readFileSync(page, "utf8").replace(/style-pelmo\.css\?\w+/, `style-pelmo.css?${sheet.slice(0, 12)}`);
  assert.notEqual(linked, readFileSync(page, "utf8"), "build A's page links no versioned style sheet");
  writeFileSync(page, linked);
  appendFileSync(path.join(folder, "pelmo.js"), `\nwindow.build = "${build}";\n`);
  appendFileSync(path.join(folder, picture), `<!-- build ${build} -->\n`);
  writeWorker(folder, process.env.PELMO_SW_TEMPLATE);
}

// Writes a site's sw.js from a template, as the build does.
export function writeWorker(folder, template) {
  execFileSync(process.env.PELMO_CMAKE, [`-DSITE_DIR=${folder}`, `-DTEMPLATE=${template}`, "-P", process.env.PELMO_PRECACHE]);
}

// Polls the page until `test` gives a truthy value; the page may load anew meanwhile.
export async function until(page, what, test, arg, limit = 30000) {
  const deadline = Date.now() + limit;
  for (;;) {
    const value = await page.evaluate(test, arg).catch(() => null);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`never came: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// What a promise gives, or an error naming what never came.
export function within(promise, what, limit = 30000) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`never came: ${what}`)), limit);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// The page's caches: each cache's files by path with the SHA-256 of what it holds.
export function cached(page) {
  return page.evaluate(async () => {
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, "0")).join("");
    const result = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      result[name] = {};
      for (const request of await cache.keys()) {
        const file = new URL(request.url).pathname.replace(/^\//, "") || "./";
        result[name][file] = hex(await crypto.subtle.digest("SHA-256", await (await cache.match(request)).arrayBuffer()));
      }
    }
    return result;
  });
}

// The build whose style and code the page runs: "A", "B", or "A and B" mixed.
export const builds = () => {
  const style = getComputedStyle(document.documentElement).getPropertyValue("--build").trim() || "A";
  const code = window.build ?? "A";
  return style === code ? style : `${style} and ${code}`;
};

// The player's game as it starts: No to the rules question, then "Start" deals six cards.
export async function deals(page) {
  await until(page, "the rules question", () => window.pelmo?.state() === "box");
  await page.click("#box-no");
  await until(page, "the table idle", () => window.pelmo.state() === "idle");
  await page.click("#Button1");
  await until(page, "six cards dealt", () => document.querySelectorAll("#table .card:not([hidden])").length === 6);
}

// The new build fetched: the host's files are checked for a new worker, which installs and waits.
export async function installsAndWaits(page, what) {
  await within(
    page.evaluate(async () => {
      await (await navigator.serviceWorker.getRegistration()).update();
      return true;
    }),
    "the update checked",
  );
  await until(page, what, async () => (await navigator.serviceWorker.getRegistration()).waiting?.state === "installed");
}

// A page in `context` with the site at `site` (an origin, or a folder of one), its game started,
// the site's build installed meanwhile.
export async function firstVisit(context, site) {
  const page = await context.newPage();
  await page.goto(`${site}/`);
  await within(page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), "the build installed");
  await page.reload();
  await deals(page);
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), "the build runs the page");
  return page;
}
