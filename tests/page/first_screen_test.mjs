// The page's first screen in one browser engine: from the first paint it shows the table and the
// start-up's question (flashpic its button), which the program takes over once it runs; what the
// player gives the box before then is done once the program runs, as if given then, and never
// answers another first box. The host holds the program's code, so the program waits.
//   node --test tests/page/first_screen_test.mjs   with PELMO_WEB_SITE set,
//   and PELMO_BROWSER (chromium, the default, firefox or webkit)
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";

import { launch } from "../../tools/web-driver/engines.mjs";
import { serve } from "../../tools/web-driver/server.mjs";

const engine = process.env.PELMO_BROWSER || "chromium";
const site = process.env.PELMO_WEB_SITE;
const data = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../data");

let browser;
let server;
before(async () => {
  browser = await launch(engine);
  server = await serve(site);
});
after(async () => {
  await browser.close();
  await server.close();
});

// What the player sees of the first screen: the box (and whether it is modal, the table behind
// it inert), the focus, the frames and every control of the table (shown, text, greyed).
const firstScreen = () => {
  const box = document.getElementById("box");
  const visible = (element) => !element.closest("[hidden]") && getComputedStyle(element).display !== "none";
  return {
    box: box.open && visible(box) && { kind: box.dataset.kind, text: document.getElementById("box-text").textContent,
      buttons: [...document.querySelectorAll("#box-buttons button")].filter(visible).map((b) => b.textContent) },
    focused: document.activeElement?.id,
    frames: [...document.querySelectorAll(".frame")].filter(visible).map((frame) => frame.id),
    modal: box.matches(":modal"),
    table: [...document.querySelectorAll("#table .control")].map((control) =>
      `${control.id}${visible(control) ? "" : " hidden"}${control.getAttribute("aria-disabled") === "true" ? " greyed" : ""}` +
      `${control.matches(".label, .button") ? ` "${control.textContent}"` : ""}`),
  };
};

// A page of `host` whose program waits until release(): the host holds the program's code.
// (Not its script, which would hold the page's load, and WebKit any click until then.)
// `locale` is the reader's language.
async function heldPage(locale, file = "", host = server) {
  const release = host.hold(`${file ? "flashpic" : "pelmo"}.wasm`);
  const page = await browser.newPage({ locale });
  await page.goto(`${host.origin}/${file}`);
  return { page, release };
}

test("from its first paint the page shows the table and the start-up's question, which the program takes over", async (t) => {
  for (const [locale, words] of [["nl-NL", ["Ja", "Nee"]], ["de-DE", ["Ja", "Nein"]], ["fr-FR", ["Yes", "No"]]]) {
    await t.test(locale, async () => {
      const { page, release } = await heldPage(locale);
      const before = await page.evaluate(firstScreen);
      assert.deepEqual(before.box, { kind: "question", text: "Wil jij de spelregel lezen?", buttons: words });
      assert.equal(before.focused, "box-yes");
      assert.deepEqual(before.frames, [], "a frame on the table behind the box");
      assert.equal(before.modal, true, "the table behind the box takes input");
      // From now on: each time the box opens or closes, and each time its Yes gets the focus.
      await page.evaluate(() => {
        window.seen = [];
        new MutationObserver(() => window.seen.push("open")).observe(document.getElementById("box"), { attributeFilter: ["open"] });
        document.getElementById("box-yes").addEventListener("focus", () => window.seen.push("focus"));
      });
      release();
      await page.waitForFunction(() => window.pelmo?.state() === "box", null, { timeout: 20000 });
      assert.deepEqual(await page.evaluate(firstScreen), before, "the program shows another first screen");
      assert.deepEqual(await page.evaluate(() => window.seen), [], "the box opened anew, or its focus came again");
      await page.click("#box-no");
      await page.waitForFunction(() => window.pelmo.state() === "idle");
      const after = await page.evaluate(firstScreen);
      assert.deepEqual([after.box, after.focused, after.frames, after.modal], [false, "Button1", ["focus-frame"], false]);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

test("what the player gives the first screen's box before the program runs is done once it runs, as if given then", async (t) => {
  const cases = [
    { what: "a click on Ja", give: (page) => page.click("#box-yes") },
    { what: "a click on Nee", give: (page) => page.click("#box-no") },
    { what: "the key J", give: (page) => page.keyboard.press("j") },
    { what: "the key N, then Y", give: async (page) => { await page.keyboard.press("n"); await page.keyboard.press("y"); } },
    { what: "Tab, then Space", give: async (page) => { await page.keyboard.press("Tab"); await page.keyboard.press("Space"); } },
    { what: "Enter", give: (page) => page.keyboard.press("Enter") },
  ];
  // What the answer left: the rules panel or not, the box, the focus and its frame.
  const left = () => ({
    rules: !document.getElementById("Image37").hidden, box: document.getElementById("box").open,
    focused: document.activeElement?.id, frame: !document.getElementById("focus-frame").hidden,
  });
  for (const { what, give } of cases) {
    await t.test(what, async () => {
      // One page after the other: WebKitWebDriver holds one page at a time.
      const { page: early, release } = await heldPage("nl-NL");
      await give(early);
      assert.equal(await early.evaluate(() => document.getElementById("box").open), true, "answered before the program ran");
      release();
      await early.waitForFunction(() => window.pelmo?.state() === "idle", null, { timeout: 20000 });
      const earlyLeft = await early.evaluate(left);
      assert.deepEqual(early.errors, []);
      await early.context().close();

      const later = await browser.newPage({ locale: "nl-NL" });
      await later.goto(`${server.origin}/`);
      await later.waitForFunction(() => window.pelmo?.state() === "box", null, { timeout: 20000 });
      await give(later);
      await later.waitForFunction(() => window.pelmo?.state() === "idle", null, { timeout: 20000 });
      const given = await later.evaluate(left);
      assert.equal(given.box, false);
      assert.deepEqual(earlyLeft, given);
      assert.deepEqual(later.errors, []);
      await later.context().close();
    });
  }
});

test("an answer given to the first screen's box never answers another first box", async (t) => {
  // Damaged card files: the program's first box is the error box, not the question.
  const cards = mkdtempSync(path.join(os.tmpdir(), "pelmo-damaged-cards-"));
  writeFileSync(path.join(cards, "werte.txt"), "x");
  copyFileSync(path.join(data, "sorten.txt"), path.join(cards, "sorten.txt"));
  const damaged = await serve(site, cards);
  t.after(async () => {
    await damaged.close();
    rmSync(cards, { recursive: true, force: true });
  });
  const { page, release } = await heldPage("nl-NL", "", damaged);
  await page.click("#box-yes");
  await page.keyboard.press("Enter");
  release();
  await page.waitForFunction(() => window.pelmo?.state() === "box", null, { timeout: 20000 });
  const shown = await page.evaluate(firstScreen);
  assert.equal(shown.box.kind, "error");
  assert.equal(shown.focused, "box-ok");
  await page.click("#box-ok");
  await page.waitForFunction(() => window.pelmo.state() === "idle");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("flashpic shows its button from the first paint, and a click before its program runs shows the picture once it does", async () => {
  const { page, release } = await heldPage("nl-NL", "flashpic.html");
  const before = await page.evaluate(firstScreen);
  assert.deepEqual([before.box, before.focused, before.frames, before.table], [false, "Button1", ["focus-frame"], ["Image1 hidden", 'Button1 "Button1"']]);
  await page.click("#Button1");
  release();
  await page.waitForFunction(() => !document.getElementById("Image1").hidden, null, { timeout: 20000 });
  assert.equal(await page.evaluate(() => window.pelmo.state()), "busy");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
