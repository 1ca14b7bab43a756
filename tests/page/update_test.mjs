// The installed page across a new build, in headless Chromium and Firefox, behind a host that
// caches as most do (Cache-Control: max-age, ETag, Last-Modified, 304 for what the browser
// already has): a build is kept only whole, an open game finishes on the build it started with,
// also beside a second open game, "Opnieuw starten" and the next start run the new one once no
// game of the old one is open, and that plays offline too; a restart the worker never answers
// still starts the page again.
//   node --test tests/page/update_test.mjs   with PELMO_WEB_SITE, PELMO_CMAKE, PELMO_PRECACHE,
//   PELMO_SW_TEMPLATE set, and PELMO_BROWSER to run one engine of them
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, afterEach, before, beforeEach, describe, test } from "node:test";

import { launch } from "../../tools/web-driver/engines.mjs";
import {
  builds,
  cached,
  cachingHost,
  deals,
  firstVisit,
  hashesOf,
  installsAndWaits,
  makeBuild,
  picture,
  siteA,
  until,
  within,
  writeWorker,
} from "./builds.mjs";

// Build B with a worker that never answers a page's "restart": a listener of its own, ahead of
// the worker's, keeps the message from it.
function makeMuteBuild(folder, folderB) {
  cpSync(folderB, folder, { recursive: true });
  const template = path.join(folder, "..", `${path.basename(folder)}.sw.js.in`);
  writeFileSync(
    template,
    "'use strict';\nself.addEventListener('message', (event) => event.stopImmediatePropagation());\n" +
      readFileSync(process.env.PELMO_SW_TEMPLATE, "utf8"),
  );
  writeWorker(folder, template);
  rmSync(template);
}

const text = (page, file) => page.evaluate((name) => fetch(name).then((r) => r.text()), file);

// The game ends ("close", Yes), which offers "Opnieuw starten".
async function ends(page) {
  await page.click("#Button3");
  await until(page, "the question to close", () => window.pelmo.state() === "box");
  await page.click("#box-yes");
  await until(page, "the game ended", () => !document.getElementById("ended").hidden);
}

// "Opnieuw starten", and the page as it has started again (a new document asks the rules
// question); the time until then.
async function restarts(page, limit = 30000) {
  await page.evaluate(() => {
    window.beforeRestart = true;
  });
  const clicked = Date.now();
  await page.click("#restart");
  await until(page, "the page started again", () => !window.beforeRestart && window.pelmo?.state() === "box", undefined, limit);
  return Date.now() - clicked;
}

// The waiting build's answer to a page's "restart", as the page asks it (platform/web/page/worker.js): whether it takes over.
function answersRestart(page) {
  return within(
    page.evaluate(async () => {
      const { waiting } = await navigator.serviceWorker.getRegistration();
      const channel = new MessageChannel();
      const answer = new Promise((resolve) => {
        channel.port1.onmessage = (event) => resolve(event.data);
      });
      waiting.postMessage("restart", [channel.port2]);
      return answer;
    }),
    "the worker's answer",
  );
}

// The page is a game of build A: its style and code, and the files it fetches now.
async function onBuildA(page, what) {
  assert.equal(await page.evaluate(builds), "A", `${what}: the build it runs`);
  assert.equal(await text(page, picture), readFileSync(path.join(siteA, picture), "utf8"), `${what}: a picture it loads`);
}


// The engines the update path runs in: the same cases in each.
const Engines = ["chromium", "firefox"];
const engines = process.env.PELMO_BROWSER ? [process.env.PELMO_BROWSER] : Engines;

let folder;
let muteFolder;
before(() => {
  folder = mkdtempSync(path.join(os.tmpdir(), "pelmo-build-b-"));
  makeBuild(folder, "B");
  muteFolder = mkdtempSync(path.join(os.tmpdir(), "pelmo-build-mute-"));
  makeMuteBuild(muteFolder, folder);
});
after(() => {
  rmSync(folder, { recursive: true });
  rmSync(muteFolder, { recursive: true });
});

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    let host;
    let context;
    before(async () => {
      browser = await launch(engine);
    });
    after(() => browser.close());
    // Each case has a profile and a host of its own, so that no installed build carries over.
    beforeEach(async () => {
      host = cachingHost();
      await host.listen();
      host.root = siteA;
      context = await browser.newContext();
    });
    afterEach(async () => {
      await context.close().catch(() => {});
      await host.close().catch(() => {});
    });

    test("a new build replaces the installed one whole, never under an open game, and plays offline", async () => {
      const hashesA = hashesOf(siteA);
      const hashesB = hashesOf(folder);
      assert.notEqual(hashesA[picture], hashesB[picture]);
      const errors = [];
      const step = (what) => console.log(`# ${engine}: ${what}`);
      step("first visit");
      // First visit: the page from the network, build A installed meanwhile; then a start from it.
      let page = await firstVisit(context, host.origin());
      const [nameA] = Object.keys(await cached(page));
      assert.deepEqual(await cached(page), { [nameA]: hashesA });

      step("stale host");
      // A host that serves B's list with one file still A's: B is not kept, A stays whole.
      host.root = folder;
      host.stale = { "style-pelmo.css": siteA };
      const refused = await within(
        page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          await registration.update().catch(() => {});
          const worker = registration.installing ?? registration.waiting;
          if (worker && worker.state !== "redundant") {
            await new Promise((resolve) => worker.addEventListener("statechange", () => worker.state === "redundant" && resolve()));
          }
          return !registration.waiting;
        }),
        "the install refused",
      );
      assert.ok(refused, "a build with a file of another build was installed");
      assert.deepEqual(await cached(page), { [nameA]: hashesA });

      step("B arrives");
      // B arrives whole while the game is open: it waits; the game goes on with A's files.
      host.stale = {};
      await installsAndWaits(page, "build B installed and waiting");
      await onBuildA(page, "the open game");
      const waiting = await cached(page);
      const [nameB] = Object.keys(waiting).filter((name) => name !== nameA);
      assert.deepEqual(waiting, { [nameA]: hashesA, [nameB]: hashesB }, "both builds kept whole");
      await page.click("#table .card:not([hidden])");
      await until(page, "the game answers a click", () => window.pelmo.state() === "idle");

      step("Opnieuw starten");
      // The game ends and the player starts again: that start runs B.
      await ends(page);
      await restarts(page);
      await until(page, "the page on build B", () => window.build === "B");
      assert.equal(await page.evaluate(builds), "B");
      await until(page, "A's files gone after the restart", async () => (await caches.keys()).length === 1);

      step("next start");
      // The app closed and started again runs B, and B alone is kept, every file as B has it.
      errors.push(...page.errors);
      await page.close();
      page = await context.newPage();
      await page.goto(`${host.origin()}/`);
      await until(page, "the page on build B", () => window.pelmo?.state() === "box" && window.build === "B");
      assert.equal(await page.evaluate(builds), "B");
      await until(page, "A's files gone", async () => (await caches.keys()).length === 1);
      assert.deepEqual(await cached(page), { [nameB]: hashesB });
      await deals(page);

      step("offline");
      // Offline, with the host gone: still B, and it plays.
      await host.close();
      await context.setOffline(true);
      await page.reload();
      await deals(page);
      assert.equal(await page.evaluate(builds), "B");
      assert.deepEqual([...errors, ...page.errors], []);
    });

    test("beside a second open game the new build waits, and runs once both games are closed", async () => {
      const first = await firstVisit(context, host.origin());
      const second = await context.newPage();
      await second.goto(`${host.origin()}/`);
      await deals(second);
      assert.ok(await second.evaluate(() => Boolean(navigator.serviceWorker.controller)), "build A runs the second page");

      // B arrives while both games are open: it waits, and each game goes on with A's files.
      host.root = folder;
      await installsAndWaits(first, "build B installed and waiting");
      await onBuildA(first, "the first game");
      await onBuildA(second, "the second game");

      // "Opnieuw starten" on the first page while the second is open: the first starts again,
      // still on A, the second plays on with A, and B still waits.
      await ends(first);
      await restarts(first);
      await onBuildA(first, "the first page started again");
      await deals(first);
      await second.click("#table .card:not([hidden])");
      await until(second, "the second game answers a click", () => window.pelmo.state() === "idle");
      await onBuildA(second, "the second game after the first's restart");
      for (const page of [first, second]) {
        assert.ok(await page.evaluate(async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting)), "B waits");
      }
      // Asked as "Opnieuw starten" asks it, B declines to take over while another page is open.
      assert.equal(await answersRestart(first), false, "B's answer: take over now");
      await onBuildA(second, "the second game after B was asked");

      // Both games closed, the next start runs B, and B alone is kept.
      const errors = [...first.errors, ...second.errors];
      await first.close();
      await second.close();
      const page = await context.newPage();
      await page.goto(`${host.origin()}/`);
      await until(page, "a new page on build B", () => window.pelmo?.state() === "box" && window.build === "B");
      assert.equal(await page.evaluate(builds), "B");
      await until(page, "A's files gone", async () => (await caches.keys()).length === 1);
      await deals(page);
      assert.deepEqual([...errors, ...page.errors], []);
    });

    test("a restart the waiting build never answers starts the page again after the wait", async () => {
      const page = await firstVisit(context, host.origin());
      host.root = muteFolder;
      await installsAndWaits(page, "the mute build installed and waiting");
      await ends(page);
      // The page (platform/web/page/worker.js) waits 5 s for the worker's answer, then starts the page again as it is.
      const took = await restarts(page, 20000);
      assert.ok(took >= 4500, `the page started again after ${took} ms, before the worker's time was up`);
      assert.ok(["A", "B"].includes(await page.evaluate(builds)), "the page runs one build");
      await deals(page);
      assert.deepEqual(page.errors, []);
    });
  });
}
