// The page itself in headless Chromium: its elements against the window's design, the boxes,
// the accessibility tree, a phone's viewport, and flashpic's wait.
//   node --test tests/page/page_test.mjs   with PELMO_WEB_SITE, PELMO_DESIGN_JSON, PELMO_DATA set
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, copyFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { launch } from "../../tools/web-driver/chromium.mjs";
import { serve } from "../../tools/web-driver/server.mjs";
import { Session } from "../../tools/web-driver/session.mjs";

const site = process.env.PELMO_WEB_SITE;
const data = process.env.PELMO_DATA;
const design = execFileSync(process.env.PELMO_DESIGN_JSON, { encoding: "utf8" })
  .trim()
  .split("\n")
  .map((line) => JSON.parse(line));
const order = "9 2 19 28 13 6 11 1 17 25 23 16 3 4 5 7 8 10 12 14 15 18 20 21 22 24 26 27 29 30 31 32";

let browser;
let server;
before(async () => {
  browser = await launch();
  server = await serve(site, data);
});
after(async () => {
  await browser.close();
  await server.close();
});

// A new page in a context of its own; the errors its scripts raise are gathered in page.errors,
// since a broken page may carry on looking right.
async function newPage(context = {}) {
  const page = await (await browser.newContext(context)).newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  return page;
}

// A driven page with the card files of `origin`'s server; `lines` run as a driver script.
async function drivenPage(lines, { origin = server.origin, context = {} } = {}) {
  const page = await newPage(context);
  const session = new Session(page);
  await session.open(origin, context.viewport);
  for (const [index, line] of lines.entries()) {
    const result = await session.run(await session.parse(line, index + 1));
    assert.equal(result.status, 0, `${line}: ${result.error ?? result.timeout}`);
  }
  return { page, session };
}

async function dump(session) {
  return JSON.parse((await session.run({ kind: "dump" })).dump);
}

test("every control stands where the design puts it, in stacking order, with its text", async () => {
  const { page } = await drivenPage([]);
  const elements = await page.evaluate(() =>
    // From the style, which a hidden element keeps too; the table itself is scaled as a whole.
    [...document.querySelectorAll("#table > *")].map((element) => ({
      name: element.id,
      left: parseFloat(getComputedStyle(element).left),
      top: parseFloat(getComputedStyle(element).top),
      width: parseFloat(getComputedStyle(element).width),
      height: parseFloat(getComputedStyle(element).height),
      hidden: element.hidden,
      text: element.textContent,
    })),
  );
  assert.deepEqual(elements.map((e) => e.name), design.map((c) => c.name), "stacking order");
  for (const [index, control] of design.entries()) {
    const element = elements[index];
    const place = { left: element.left, top: element.top, hidden: element.hidden };
    assert.deepEqual(place, { left: control.left, top: control.top, hidden: !control.visible }, control.name);
    // A label sizes itself to its text; pictures and buttons keep their designed size.
    if (control.kind !== "label") {
      assert.deepEqual([element.width, element.height], [control.width, control.height], control.name);
    }
    if (control.kind !== "image") assert.equal(element.text, control.text, control.name);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a question box takes all input until answered; an error box has only OK", async () => {
  const { page, session } = await drivenPage([]);
  await page.evaluate(() => window.pelmo.create());
  await page.waitForSelector("#box[open]");
  // Modal: the rest of the page is inert, not merely ignored by the game.
  const box = () =>
    page.evaluate(() => ({
      modal: document.querySelector("#box").matches(":modal"),
      kind: document.querySelector("#box").dataset.kind,
      text: document.querySelector("#box-text").textContent,
      buttons: ["box-yes", "box-no", "box-ok"].filter((id) => !document.getElementById(id).hidden),
    }));
  assert.deepEqual(await box(), {
    modal: true,
    kind: "question",
    text: "Wil jij de spelregel lezen?",
    buttons: ["box-yes", "box-no"],
  });
  await page.mouse.click(890, 55); // "Start", under the modal box
  await page.keyboard.press("Escape");
  assert.equal(await page.evaluate(() => window.pelmo.state()), "box");
  await page.click("#box-no");
  assert.equal((await session.settle()).status, 0);
  assert.equal((await dump(session)).controls.Image37.visible, false, "No leaves the rules shut");
  await page.context().close();

  const folder = mkdtempSync(path.join(os.tmpdir(), "pelmo-cards-"));
  copyFileSync(path.join(data, "werte.txt"), path.join(folder, "werte.txt"));
  const bare = await serve(site, folder);
  try {
    const errorPage = (await drivenPage([], { origin: bare.origin })).page;
    await errorPage.evaluate(() => window.pelmo.create());
    await errorPage.waitForSelector("#box[open]");
    const shown = await errorPage.evaluate(() => ({
      kind: document.querySelector("#box").dataset.kind,
      text: document.querySelector("#box-text").textContent,
      buttons: ["box-yes", "box-no", "box-ok"].filter((id) => !document.getElementById(id).hidden),
    }));
    assert.deepEqual(shown, { kind: "error", text: "Datei nicht gefunden.", buttons: ["box-ok"] });
    await errorPage.context().close();
  } finally {
    await bare.close();
    rmSync(folder, { recursive: true });
  }
});

test("a question takes the letters of the player's language, never Escape; a held Enter answers once", async () => {
  const { page, session } = await drivenPage([], { context: { locale: "nl-NL" } });
  await page.evaluate(() => window.pelmo.create());
  await page.waitForSelector("#box[open]");
  const buttons = await page.evaluate(() => [document.getElementById("box-yes").textContent,
                                             document.getElementById("box-no").textContent]);
  assert.deepEqual(buttons, ["Ja", "Nee"]);
  // Held on the rules question: Ja, and the key's repeats must not press "Start" behind it.
  await page.keyboard.down("Enter");
  await page.keyboard.down("Enter");
  await page.keyboard.down("Enter");
  await page.keyboard.up("Enter");
  assert.equal((await session.settle()).status, 0);
  let state = await dump(session);
  assert.equal(state.controls.Image37.visible, true, "Enter on Ja: the rules show");
  assert.equal(state.PlayerCount, 0, "no deal from the held key");

  await page.click("#Button3"); // "close"
  await page.waitForSelector("#box[open]");
  await page.keyboard.press("Escape");
  await page.keyboard.press("x");
  assert.equal(await page.evaluate(() => window.pelmo.state()), "box", "Escape and X leave it open");
  await page.keyboard.press("n");
  assert.equal((await session.settle()).status, 0);
  state = await dump(session);
  assert.equal(state.closed, false, "N is Nee");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The accessibility tree's nodes that matter to a player: role and name, ignored ones left out.
async function accessibleNodes(page) {
  const client = await page.context().newCDPSession(page);
  const { nodes } = await client.send("Accessibility.getFullAXTree");
  return nodes
    .filter((node) => !node.ignored)
    .map((node) => ({ role: node.role?.value, name: node.name?.value ?? "" }));
}

test("a screen reader finds the cards as Dutch buttons, the pictures, the status and the speech", async () => {
  const { page, session } = await drivenPage(["answer no", "create", `order ${order}`, "click Button1"]);
  const state = await dump(session);
  const nodes = await accessibleNodes(page);
  const named = (role, name) => nodes.filter((node) => node.role === role && node.name === name).length;
  for (const card of state.PlayerHand) {
    const { accessibleName } = design.find((control) => control.name === `Image${card}`);
    assert.match(accessibleName, /^(ruiten|harten|klaveren|schoppen) (zeven|acht|negen|tien|boer|vrouw|heer|aas)$/);
    assert.equal(named("button", accessibleName), 1, accessibleName);
  }
  const faceDown = design.find((control) => control.name === "Image38").accessibleName;
  assert.equal(named("image", faceDown), state.ComputerCount, "the computer's face-down cards");
  const talon = design.find((control) => control.name === "Image70").accessibleName;
  assert.equal(named("image", talon), 1, "the talon");
  assert.equal(nodes.filter((node) => node.role === "status").length, 1, "the status line");
  const speech = await page.evaluate(() => {
    const region = document.getElementById("speech");
    return { live: region.getAttribute("aria-live"), text: region.textContent };
  });
  assert.ok(["polite", "assertive"].includes(speech.live));
  assert.match(speech.text, /troef/, "the trump is spoken after Start");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the page is one application to a screen reader; each move is one update of the speech region", async () => {
  const { page, session } = await drivenPage(["answer no", "create", `order ${order}`]);
  const nodes = await accessibleNodes(page);
  assert.ok(nodes.some((node) => node.role === "application" && node.name === "PELMO"),
            "an application named PELMO");
  // Every change the region sees, as the nodes added and removed at once.
  await page.evaluate(() => {
    window.speechUpdates = [];
    new MutationObserver((records) => {
      window.speechUpdates.push(records.flatMap((record) => [...record.addedNodes]
        .map((node) => node.textContent)));
    }).observe(document.getElementById("speech"), { childList: true, subtree: true, characterData: true });
  });
  const updates = async (line) => {
    await page.evaluate(() => { window.speechUpdates = []; });
    assert.equal((await session.run(await session.parse(line, 1))).status, 0, line);
    // The observer hears of a change after the task that made it.
    await page.waitForFunction(() => window.speechUpdates.length > 0);
    return page.evaluate(() => window.speechUpdates);
  };
  const [dealt] = await updates("click Button1");
  assert.equal(dealt.length, 1, "the deal is one update");
  assert.match(dealt[0], /^troef \w+\. (\w+ \w+, ){5}\w+ \w+\. Jij bent aan de beurt!$/);
  const card = (await dump(session)).PlayerHand[0];
  const name = design.find((control) => control.name === `Image${card}`).accessibleName;
  assert.deepEqual(await updates(`click Image${card}`), [[`${name} gekozen`]]);
  assert.deepEqual(await updates(`click Image${card}`), [[`${name} gekozen`]], "said again, the same words");
  assert.equal(await page.evaluate(() => document.getElementById("speech").childElementCount), 1);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("on a phone the whole table fits, undistorted, and a tap on Start deals", async () => {
  const viewport = { width: 390, height: 844 };
  const { page, session } = await drivenPage(["answer no", "create", `order ${order}`], {
    context: { viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
  });
  const box = await page.locator("#table").boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0, "not cut at the top left");
  assert.ok(box.x + box.width <= viewport.width + 0.5 && box.y + box.height <= viewport.height + 0.5);
  assert.ok(Math.abs(box.width / box.height - 1041 / 522) < 0.01, "scaled uniformly");
  await page.locator("#Button1").tap();
  assert.equal((await session.settle()).status, 0);
  assert.equal((await dump(session)).PlayerCount, 6);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("flashpic takes no click or key while it shows its drawing", async () => {
  const page = await newPage();
  await page.goto(`${server.origin}/flashpic.html`);
  await page.waitForFunction(() => window.pelmo && window.pelmo.state() === "idle", null, { timeout: 30000 });
  const drawingShown = () => page.evaluate(() => !document.getElementById("Image1").hidden);
  assert.equal(await drawingShown(), false);
  await page.click("#Button1");
  await page.waitForFunction(() => window.pelmo.state() === "busy");
  assert.equal(await drawingShown(), true, "the drawing shows during the wait");
  await page.click("#Button1", { force: true });
  await page.keyboard.press("Space");
  await page.keyboard.press("Enter");
  assert.equal(await page.evaluate(() => window.pelmo.state()), "busy");
  assert.equal(await drawingShown(), true, "the drawing stays: the click did not reach the show");
  await page.waitForFunction(() => window.pelmo.state() === "idle", null, { timeout: 40000 });
  assert.equal(await drawingShown(), false, "the drawing goes after the wait");
  // A click or key kept from the wait would start the show again at once; none was kept.
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.pelmo.state()), "idle");
  assert.equal(await drawingShown(), false);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
