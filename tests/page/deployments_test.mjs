// Two deployments of the page on one origin, as a host serves a release and a preview in two
// folders, in headless Chromium and Firefox: each installed keeps its own build whole, an update
// of one replaces that one's cache alone, and each starts offline; a cache an earlier worker
// named without its deployment goes only from the deployment whose page it holds.
//   node --test tests/page/deployments_test.mjs   with PELMO_WEB_SITE, PELMO_CMAKE,
//   PELMO_PRECACHE, PELMO_SW_TEMPLATE set, and PELMO_BROWSER to run one engine of them
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { isDeepStrictEqual } from "node:util";
import { after, before, describe, test } from "node:test";

import { launch } from "../../tools/web-driver/engines.mjs";
import { builds, cached, cachingHost, deals, firstVisit, hashesOf, installsAndWaits, makeBuild, siteA, until } from "./builds.mjs";

// Caches as an earlier worker named them ('pelmo-' and the version), each holding one folder's
// page: the cache's name by the folder.
const Earlier = { release: "pelmo-0123456789abcdef", elsewhere: "pelmo-fedcba9876543210" };

// What a cache may hold whole, by the build's name: filled once the builds are made.
const Held = { earlier: { "./": createHash("sha256").update("").digest("hex") } };

// The origin's caches by the folders whose files each holds ("release", or "preview and
// release" for a cache shared by both), each cache named by the build it holds whole.
async function cachesByFolder(page) {
  const result = {};
  for (const files of Object.values(await cached(page))) {
    const folders = [...new Set(Object.keys(files).map((file) => file.split("/")[0]))].sort().join(" and ");
    const own = Object.fromEntries(Object.entries(files).map(([file, hash]) => [file.slice(file.indexOf("/") + 1) || "./", hash]));
    const build = Object.keys(Held).find((name) => isDeepStrictEqual(Held[name], own));
    (result[folders] ??= []).push(build ?? "other files");
  }
  return result;
}

const Engines = ["chromium", "firefox"];
const engines = process.env.PELMO_BROWSER ? [process.env.PELMO_BROWSER] : Engines;

const folders = {};
before(() => {
  for (const build of ["B", "C"]) {
    folders[build] = mkdtempSync(path.join(os.tmpdir(), `pelmo-build-${build.toLowerCase()}-`));
    makeBuild(folders[build], build);
  }
  Object.assign(Held, { A: hashesOf(siteA), B: hashesOf(folders.B), C: hashesOf(folders.C) });
});
after(() => {
  for (const folder of Object.values(folders)) rmSync(folder, { recursive: true });
});

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    before(async () => {
      browser = await launch(engine);
    });
    after(() => browser.close());

    test("a release and a preview on one origin keep, update and start offline each its own build", async () => {
      const step = (what) => console.log(`# ${engine}: ${what}`);
      const host = cachingHost();
      await host.listen();
      const origin = host.origin();
      host.root = siteA;
      host.folders = { release: siteA, preview: folders.B };
      const context = await browser.newContext();
      try {
        step("earlier caches");
        // Left by workers before a cache's name held its deployment: one of the release's, one of
        // a deployment elsewhere on the origin. The page that writes them is no deployment's.
        const blank = await context.newPage();
        await blank.goto(`${origin}/none`);
        await blank.evaluate(
          async ({ names, origin }) => {
            for (const [folder, name] of Object.entries(names)) {
              await (await caches.open(name)).put(`${origin}/${folder}/`, new Response(""));
            }
          },
          { names: Earlier, origin },
        );
        await blank.close();

        step("both installed");
        // The release runs A, the preview B: each keeps its own cache, whole; the release's earlier
        // cache has gone, the other deployment's stays.
        const release = await firstVisit(context, `${origin}/release`);
        const preview = await firstVisit(context, `${origin}/preview`);
        assert.equal(await release.evaluate(builds), "A");
        assert.equal(await preview.evaluate(builds), "B");
        assert.deepEqual(await cachesByFolder(preview), { release: ["A"], preview: ["B"], elsewhere: ["earlier"] });

        step("the preview updated");
        // C comes to the preview and waits beside B; the preview opened anew runs C, and B's cache
        // goes, the release's stays.
        host.folders.preview = folders.C;
        await installsAndWaits(preview, "build C installed and waiting");
        await preview.close();
        const updated = await context.newPage();
        await updated.goto(`${origin}/preview/`);
        await until(updated, "the preview on build C", () => window.pelmo?.state() === "box" && window.build === "C");
        await until(updated, "B's cache gone", async () => (await caches.keys()).length === 3);
        assert.deepEqual(await cachesByFolder(updated), { release: ["A"], preview: ["C"], elsewhere: ["earlier"] });
        // The release's open game plays on, on A.
        await release.click("#table .card:not([hidden])");
        await until(release, "the release's game answers a click", () => window.pelmo.state() === "idle");
        assert.equal(await release.evaluate(builds), "A");

        step("offline");
        // With the host gone, each starts again in a new page: the release on A, the preview on C.
        const errors = [...release.errors, ...updated.errors];
        await release.close();
        await updated.close();
        await host.close();
        await context.setOffline(true);
        for (const [folder, build] of [
          ["release", "A"],
          ["preview", "C"],
        ]) {
          const page = await context.newPage();
          await page.goto(`${origin}/${folder}/`);
          await deals(page);
          assert.equal(await page.evaluate(builds), build, `the ${folder} offline`);
          errors.push(...page.errors);
          await page.close();
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close().catch(() => {});
        await host.close().catch(() => {});
      }
    });
  });
}
