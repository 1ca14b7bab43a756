// Serves the page's folder on 127.0.0.1 at a free port, for the driver, the tests and the bench.
// The card files come from a folder of their own (the one the driver was started in), so a
// card file missing there is missing for the page too.
import { createReadStream, readFileSync } from "node:fs";
import { stat } from "node:fs/promises";
import http from "node:http";
import path from "node:path";

// The site's types, as serve-web sends them.
const types = JSON.parse(readFileSync(new URL("../web-types.json", import.meta.url), "utf8"));

// The page's Content-Security-Policy, as serve-web sends it.
const policy = JSON.parse(readFileSync(new URL("../../platform/web/page-policy.json", import.meta.url), "utf8"));
const policyHeader = { "Content-Security-Policy": `${policy.page}; ${policy.headerOnly}` };

const cardFiles = new Set(["werte.txt", "sorten.txt"]);

// The name a request asks for, as the page writes it: "pelmo.js", "pictures/x.png".
const nameOf = (request) =>
  decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname).replace(/^\/+/, "") || "index.html";

// The file a name stands for, or null for one outside the folders.
function fileFor(name, site, cards) {
  if (cards && cardFiles.has(name)) return path.join(cards, name);
  const file = path.resolve(site, name);
  return file.startsWith(path.resolve(site) + path.sep) ? file : null;
}

async function answer(request, response, site, cards, held) {
  const name = nameOf(request);
  await held.get(name)?.released;
  const file = fileFor(name, site, cards);
  const info = file && (await stat(file).catch(() => null));
  if (!info || !info.isFile()) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    return;
  }
  response.writeHead(200, {
    "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
    "Content-Length": info.size,
    "Cache-Control": "no-store",
    ...policyHeader,
  });
  createReadStream(file).pipe(response);
}

// Starts serving `site`; with `cards`, werte.txt and sorten.txt come from there instead.
// Resolves to { origin, hold, close }. hold(name) leaves every request for that file (its name
// as the page asks for it: "pelmo.js") unanswered until the function it returns is called, so
// a test sees the page before the file has come, in an engine that cannot hold a request itself.
export async function serve(site, cards = null) {
  const held = new Map();  // a held file's name -> { released: a promise, release }
  const server = http.createServer((request, response) => {
    answer(request, response, site, cards, held).catch(() => response.destroy());
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const release = (name) => {
    held.get(name)?.release();
    held.delete(name);
  };
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    hold(name) {
      release(name);
      let resolve;
      const released = new Promise((done) => { resolve = done; });
      held.set(name, { released, release: resolve });
      return () => held.get(name)?.released === released && release(name);
    },
    // What is still held is answered first, so that no request keeps the server open.
    close: () => {
      for (const name of [...held.keys()]) release(name);
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
