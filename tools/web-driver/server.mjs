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

// The file a request path names, or null for one outside the folders.
function fileFor(urlPath, site, cards) {
  const name = decodeURIComponent(urlPath).replace(/^\/+/, "") || "index.html";
  if (cards && cardFiles.has(name)) return path.join(cards, name);
  const file = path.resolve(site, name);
  return file.startsWith(path.resolve(site) + path.sep) ? file : null;
}

async function answer(request, response, site, cards) {
  const file = fileFor(new URL(request.url, "http://127.0.0.1").pathname, site, cards);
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
// Resolves to { origin, close }.
export async function serve(site, cards = null) {
  const server = http.createServer((request, response) => {
    answer(request, response, site, cards).catch(() => response.destroy());
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
