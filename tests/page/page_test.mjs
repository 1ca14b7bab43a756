// The page itself in one browser engine: its elements against the window's design, the boxes,
// the accessibility tree, a phone's viewport, and flashpic's wait.
//   node --test tests/page/page_test.mjs   with PELMO_WEB_SITE, PELMO_DESIGN_JSON, PELMO_DATA set,
//   and PELMO_BROWSER (chromium, the default, firefox or webkit)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, copyFileSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { launch } from "../../tools/web-driver/engines.mjs";
import { serve } from "../../tools/web-driver/server.mjs";
import { Session } from "../../tools/web-driver/session.mjs";
import { readPng } from "./png.mjs";

const engine = process.env.PELMO_BROWSER || "chromium";
const site = process.env.PELMO_WEB_SITE;
const data = process.env.PELMO_DATA;
const design = execFileSync(process.env.PELMO_DESIGN_JSON, { encoding: "utf8" })
  .trim()
  .split("\n")
  .map((line) => JSON.parse(line));
const order = "9 2 19 28 13 6 11 1 17 25 23 16 3 4 5 7 8 10 12 14 15 18 20 21 22 24 26 27 29 30 31 32";

let browser;
let server;
// The focus frame's width outside a control, which the page leaves round its table (design.json).
let frameRoom;
before(async () => {
  browser = await launch(engine);
  server = await serve(site, data);
  frameRoom = (await (await fetch(`${server.origin}/design.json`)).json()).frame;
});
after(async () => {
  await browser.close();
  await server.close();
});

// A new page in a context of its own (options: viewport, locale, hasTouch, isMobile,
// deviceScaleFactor); the errors its scripts raise are gathered in page.errors, since a broken
// page may carry on looking right.
function newPage(context = {}) {
  return browser.newPage(context);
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

// The colours the build writes into the page's style from the desktop's own values, as a player
// sees them on both: the yellow notes, the grey buttons, and the focus frame black outside,
// yellow inside.
test("the notes, the buttons and the focus frame wear the desktop's colours", async () => {
  const { page } = await drivenPage([]);
  const look = await page.evaluate(() => {
    const note = getComputedStyle(document.querySelector("#table .note"));
    const button = getComputedStyle(document.querySelector("#table .button"));
    const frame = getComputedStyle(document.getElementById("focus-frame"));
    return { note: note.backgroundColor, button: button.backgroundColor,
             outside: [frame.borderTopColor, frame.borderTopWidth], inside: frame.boxShadow };
  });
  assert.deepEqual(look, { note: "rgb(255, 255, 0)", button: "rgb(239, 239, 239)",
                           outside: ["rgb(0, 0, 0)", "2px"], inside: "rgb(255, 221, 0) 0px 0px 0px 2px inset" });
  await page.context().close();
});

// The desktop draws its rings outside the framed button (2 px black around 2 px yellow); the
// page places its frame on the button's own rectangle and its style sheet puts the rings outside.
test("the focus frame rings the focused button from outside, 4 px wide at the table's scale", async () => {
  const { page } = await drivenPage(["answer no", "create"]);
  await page.waitForFunction(() => !document.getElementById("focus-frame").hidden);
  const { frame, button, scale } = await page.evaluate(() => {
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const focused = document.activeElement;
    return { frame: box(document.getElementById("focus-frame")), button: box(focused),
             scale: focused.getBoundingClientRect().width / focused.offsetWidth };
  });
  for (const side of ["left", "top", "right", "bottom"]) {
    const outward = side === "left" || side === "top" ? button[side] - frame[side] : frame[side] - button[side];
    assert.ok(Math.abs(outward - 4 * scale) < 0.5, `${side}: ${JSON.stringify({ frame, button, scale })}`);
  }
  await page.context().close();
});

// Where the frame round `id` lies and what could clip it: its box and the viewport's, in CSS
// pixels, and the box of every element around it that clips what overflows it.
function frameOnScreen(id) {
  const box = (rect) => ({ left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom });
  const clippers = [];
  for (let element = document.getElementById("focus-frame").parentElement; element; element = element.parentElement) {
    const style = getComputedStyle(element);
    if (style.overflowX !== "visible" || style.overflowY !== "visible" || style.clipPath !== "none") {
      clippers.push({ name: element.id || element.tagName, ...box(element.getBoundingClientRect()) });
    }
  }
  const button = document.getElementById(id);
  return {
    frame: box(document.getElementById("focus-frame").getBoundingClientRect()),
    button: box(button.getBoundingClientRect()),
    viewport: { left: 0, top: 0, right: innerWidth, bottom: innerHeight },
    clippers,
    pixelRatio: devicePixelRatio,
  };
}

// Along a line from the middle of the button's side outwards to the screenshot's edge: the
// frame's yellow ring, then its black one, then something else beyond the black ring's outer
// edge, so that neither ring is cut.
function ringsOutward(image, { button, pixelRatio }) {
  const yellow = ([r, g, b]) => r > 160 && g > 130 && b < 90;
  const black = ([r, g, b]) => r < 70 && g < 70 && b < 70;
  const middle = { x: ((button.left + button.right) / 2) * pixelRatio, y: ((button.top + button.bottom) / 2) * pixelRatio };
  const sides = {
    left: { from: Math.floor(button.left * pixelRatio) - 1, step: [-1, 0] },
    top: { from: Math.floor(button.top * pixelRatio) - 1, step: [0, -1] },
    right: { from: Math.ceil(button.right * pixelRatio), step: [1, 0] },
    bottom: { from: Math.ceil(button.bottom * pixelRatio), step: [0, 1] },
  };
  const found = {};
  for (const [side, { from, step }] of Object.entries(sides)) {
    const seen = [];
    let x = step[0] ? from : Math.round(middle.x);
    let y = step[1] ? from : Math.round(middle.y);
    for (; x >= 0 && y >= 0 && x < image.width && y < image.height; x += step[0], y += step[1]) {
      seen.push(image.at(x, y));
    }
    const firstYellow = seen.findIndex(yellow);
    const firstBlack = seen.findIndex((pixel, index) => index > firstYellow && black(pixel));
    const beyond = seen.findIndex((pixel, index) => index > firstBlack && !black(pixel));
    found[side] = firstYellow >= 0 && firstBlack > firstYellow && beyond > firstBlack ? "whole" : JSON.stringify(seen.slice(0, 16));
  }
  return found;
}

// A button at the table's edge: "close" lies 1 px above the table's bottom, its frame's rings
// 3 px below it. On a phone held sideways, where the table fills the screen's height, the rings
// still show whole, on the screen and clipped by nothing.
test("on a landscape phone the frame round close, at the table's edge, shows whole", async () => {
  const phone = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
  const { page } = await drivenPage(["answer no", "create"], { context: phone });
  await page.keyboard.press("Tab");
  await page.waitForFunction(() => document.activeElement.id === "Button3" && !document.getElementById("focus-frame").hidden);
  const placed = await page.evaluate(frameOnScreen, "Button3");
  const holds = (outer, inner) =>
    outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
  assert.ok(holds(placed.viewport, placed.frame), `on the screen: ${JSON.stringify(placed)}`);
  for (const clipper of placed.clippers) assert.ok(holds(clipper, placed.frame), `within ${clipper.name}: ${JSON.stringify(placed)}`);
  // What the screen shows, where the engine's driver gives a screenshot (engines.mjs).
  if (page.screenshot) {
    const image = readPng(await page.screenshot());
    assert.deepEqual(ringsOutward(image, placed), { left: "whole", top: "whole", right: "whole", bottom: "whole" });
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// As on the desktop, where a modal box makes the game's window inactive and it frames no focus:
// behind the start-up question and a later box the table frames nothing, the box holds the only
// focus; answered, the frame shows where the focus is.
test("behind an open box the table frames nothing; answered, the frame is round the focus again", async () => {
  const { page } = await drivenPage([]);
  const frames = () =>
    page.evaluate(() => {
      const shown = (id) => !document.getElementById(id).hidden;
      const focusFrame = document.getElementById("focus-frame");
      const around = [...document.querySelectorAll("#table > .button")].find((button) =>
        ["left", "top", "width", "height"].every(
          (side) => parseFloat(focusFrame.style[side]) === parseFloat(getComputedStyle(button)[side]),
        ),
      );
      return { frame: shown("frame"), focusFrame: shown("focus-frame") && (around ? around.id : "elsewhere") };
    });
  const frameRound = (id) =>
    page.waitForFunction(
      (name) => !document.getElementById("box").open && !document.getElementById("focus-frame").hidden && document.activeElement.id === name,
      id,
    );
  await page.evaluate(() => window.pelmo.create());
  await page.waitForSelector("#box[open]");
  assert.deepEqual(await frames(), { frame: false, focusFrame: false }, "behind the start-up question");
  await page.click("#box-no");
  await frameRound("Button1");
  assert.deepEqual(await frames(), { frame: false, focusFrame: "Button1" }, "after the question");
  // "close" asks too.
  await page.keyboard.press("Tab");
  await frameRound("Button3");
  await page.keyboard.press("Space");
  await page.waitForSelector("#box[open]");
  assert.deepEqual(await frames(), { frame: false, focusFrame: false }, "behind close's question");
  await page.click("#box-no");
  await frameRound("Button3");
  assert.deepEqual(await frames(), { frame: false, focusFrame: "Button3" }, "after close's question");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// Every check of page.errors relies on this: an error from the very start of the page's load
// is there, in each engine, not only those after the driver first looked (WebDriver tells of
// none by itself).
test("an error a script throws while the page starts reaches page.errors", async () => {
  // The site with a page.js that throws right after it has begun the start.
  const folder = mkdtempSync(path.join(os.tmpdir(), "pelmo-site-"));
  for (const name of readdirSync(site)) {
    if (name !== "page.js") symlinkSync(path.join(site, name), path.join(folder, name));
  }
  const script = readFileSync(path.join(site, "page.js"), "utf8");
  writeFileSync(path.join(folder, "page.js"), `${script}\nthrow new Error("broken at the start");\n`);
  const broken = await serve(folder, data);
  try {
    const page = await newPage();
    await page.goto(`${broken.origin}/index.html?driver`);
    // The page says its start failed; the error behind it may reach the driver a little later.
    await page.waitForFunction(() => document.getElementById("failed")?.hidden === false);
    const deadline = Date.now() + 10000;
    while (!page.errors.length && Date.now() < deadline) await page.evaluate(() => null);
    assert.equal(page.errors.length, 1, String(page.errors));
    assert.match(page.errors[0], /broken at the start/);
    await page.context().close();
  } finally {
    await broken.close();
    rmSync(folder, { recursive: true });
  }
});

test("a whole game plays under the page's security policy without a violation", async () => {
  const { page, session } = await drivenPage([]);
  const policy = await page.evaluate(() =>
    document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? "");
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/);
  await page.evaluate(() => {
    window.violations = [];
    document.addEventListener("securitypolicyviolation", (event) =>
      window.violations.push(`${event.violatedDirective}: ${event.blockedURI}`));
  });
  // The pictures load after the first question, the rules page and the cards when shown.
  const lines = ["answer yes", "create", "click Button4", `order ${order}`, "click Button1"];
  for (const [index, line] of lines.entries()) {
    assert.equal((await session.run(await session.parse(line, index + 1))).status, 0, line);
  }
  const hand = (await dump(session)).PlayerHand;
  for (const line of [`click Image${hand[0]}`, "click Button2", "click Button5"]) {
    assert.equal((await session.run(await session.parse(line, 1))).status, 0, line);
  }
  await page.waitForFunction(() =>
    [...document.querySelectorAll("#table img")].every((image) => !image.src || image.complete));
  assert.deepEqual(await page.evaluate(() => window.violations), []);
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

test("a click on a box's text or backdrop leaves its keys to it: Enter, N, and Tab round its buttons", async () => {
  const { page, session } = await drivenPage([]);
  await page.evaluate(() => window.pelmo.create());
  await page.waitForSelector("#box[open]");
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.click("#box-text");
  await page.keyboard.press("Tab");
  assert.equal(await focused(), "box-no");
  await page.keyboard.press("Tab");
  assert.equal(await focused(), "box-yes", "Tab goes round within the box");
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(), "box-yes", "and Shift+Tab back");
  // On the question's text, then Enter: the default button, Yes.
  await page.click("#box-text");
  await page.evaluate(() => document.activeElement.blur()); // as a browser may leave it
  await page.keyboard.press("Enter");
  assert.equal((await session.settle()).status, 0);
  assert.equal((await dump(session)).controls.Image37.visible, true, "Enter on the text: Yes, the rules show");

  for (const where of ["text", "backdrop"]) {
    await page.click("#Button3"); // "close", and its question
    await page.waitForSelector("#box[open]");
    if (where === "text") await page.click("#box-text");
    else await page.mouse.click(5, 5); // on the backdrop, beside the box
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press(" ");
    assert.equal(await page.evaluate(() => window.pelmo.state()), "box", `Space on the ${where} presses nothing`);
    await page.keyboard.press("n");
    assert.equal((await session.settle()).status, 0);
    assert.equal((await dump(session)).closed, false, `N on the ${where}: No`);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("while the result box shows, the card frame lies around a card or nowhere, not where one was", async () => {
  // A game lost from the keyboard: the cursor's frame shows until the last key ends the game.
  const lines = readFileSync(new URL("scripts/keyboard-loss.txt", import.meta.url), "utf8").trim().split("\n");
  const last = lines.findLastIndex((line) => line.startsWith("key "));
  assert.equal(lines[last], "key Return");
  const { page, session } = await drivenPage(lines.slice(0, last));
  const frame = () =>
    page.evaluate(() => {
      const ring = document.getElementById("frame");
      const around = [...document.querySelectorAll("#table > .card:not([hidden])")].find(
        (card) => ["left", "top", "width", "height"].every(
          (side) => parseFloat(ring.style[side]) === parseFloat(getComputedStyle(card)[side]),
        ),
      );
      return { shown: !ring.hidden, around: around ? around.id : null };
    });
  const before = await frame();
  assert.ok(before.shown && before.around, "the frame is on the cursor's card before the last key");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#box[open]");
  assert.equal(await page.evaluate(() => document.getElementById("box-text").textContent), "Je hebt verloren!");
  const during = await frame();
  assert.ok(!during.shown || during.around, `the frame stays on an empty spot: ${JSON.stringify({ before, during })}`);
  // The game waits for the box: the result picture shows while its message is open, a click on
  // the table under it does nothing, and what follows the answer comes after it.
  const shown = (id) => page.evaluate((id) => !document.getElementById(id).hidden, id);
  assert.equal(await shown("Image72"), true, "the result picture shows with its message");
  const status = () => page.evaluate(() => document.getElementById("Label3").textContent);
  const statusDuring = await status();
  await page.evaluate(() => document.getElementById("Button1").dispatchEvent(new MouseEvent("click", { bubbles: true })));
  assert.equal(await page.evaluate(() => window.pelmo.state()), "box");
  await page.click("#box-ok");
  await page.waitForFunction(() => document.getElementById("box-text").textContent === "Wil jij nog een keer spelen?");
  assert.equal(await shown("Image72"), false, "the result picture goes with its message");
  assert.equal(await status(), "", `the status line is cleared after the message, not before ("${statusDuring}")`);
  assert.equal((await session.settle()).status, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the game takes its keys, with Shift too, by name or by code; Alt, Ctrl and Meta stay the browser's", async () => {
  // Before the deal, where Tab goes between "Start" and "close", and Enter on "Start" would deal.
  const { page, session } = await drivenPage(["answer no", "create", `order ${order}`, "key Tab"]);
  const focused = () => page.evaluate(() => document.activeElement.id);
  const press = async (key) => {
    await page.keyboard.press(key);
    assert.equal((await session.settle()).status, 0, key);
  };
  const first = await focused();
  await press("Shift+Tab");
  const back = await focused();
  assert.notEqual(back, first, "Shift+Tab goes back");
  await press("Tab");
  assert.equal(await focused(), first);
  // As WebKitGTK reports a Shift+Tab: no name, only the key's place on the keyboard.
  await page.evaluate(() =>
    document.activeElement.dispatchEvent(
      new KeyboardEvent("keydown", { key: "Unidentified", code: "Tab", shiftKey: true, bubbles: true, cancelable: true }),
    ),
  );
  assert.equal((await session.settle()).status, 0);
  assert.equal(await focused(), back, "an unnamed Shift+Tab goes back as well");

  await page.evaluate(() => {
    window.keysSeen = [];
    addEventListener("keydown", (event) => {
      const key = event.key === "Unidentified" ? event.code : event.key;
      if (!["Shift", "Control", "Alt", "Meta"].includes(key)) window.keysSeen.push([key, event.defaultPrevented]);
    });
  });
  await dump(session); // the boxes so far
  const before = await dump(session);
  for (const key of ["Control+ArrowRight", "Alt+End", "Meta+ArrowUp", "Control+Escape", "Control+Enter", "Alt+Space"]) {
    await press(key);
  }
  assert.deepEqual(await dump(session), before, "the game did nothing");
  assert.equal(await focused(), back);
  // The browser keeps them, but presses no focused button with Enter or Space.
  const seen = await page.evaluate(() => window.keysSeen);
  assert.deepEqual(seen.map(([key, prevented]) => `${key}${prevented ? " kept from the browser" : ""}`), [
    "ArrowRight",
    "End",
    "ArrowUp",
    "Escape",
    "Enter kept from the browser",
    "  kept from the browser",
  ]);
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

// Chromium alone lets a test read its accessibility tree (through its DevTools protocol).
const chromiumOnly = engine !== "chromium" && "reads Chromium's accessibility tree";

test("a screen reader finds the cards as Dutch buttons, the pictures, the status and the speech", { skip: chromiumOnly }, async () => {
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

test("the page is one application to a screen reader; each move is one update of the speech region", { skip: chromiumOnly }, async () => {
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

// WebKitGTK's MiniBrowser keeps its window at least 447 px wide.
const narrowViewport = engine === "webkit" && "WebKitGTK's window is never 390 px wide";

test("on a phone the whole table fits, undistorted, and a tap on Start deals", { skip: narrowViewport }, async () => {
  const viewport = { width: 390, height: 844 };
  const { page, session } = await drivenPage(["answer no", "create", `order ${order}`], {
    context: { viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
  });
  const box = await page.locator("#table").boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0, "not cut at the top left");
  assert.ok(box.x + box.width <= viewport.width + 0.5 && box.y + box.height <= viewport.height + 0.5);
  assert.ok(Math.abs(box.width / box.height - 1041 / 522) < 0.01, "scaled uniformly");
  await page.locator("#Button1").tap();
  // Firefox sends the tap's click after the tap itself has returned.
  await page.waitForFunction(() => window.pelmo.state() !== "idle" || JSON.parse(window.pelmo.dump()).PlayerCount > 0);
  assert.equal((await session.settle()).status, 0);
  assert.equal((await dump(session)).PlayerCount, 6);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// In the page: the buttons' tap targets. `small` lists the points of the 24 x 24 CSS px square
// around the middle of a button that can be pressed (moved onto the table), a pixel inside its
// edges (Chromium rounds the point), that miss it; `stolen` the points where any shown button,
// greyed too, takes a tap inside another control beside its own drawing (the picture a button is
// drawn on aside). Greyed buttons may lie under one another, as designed.
function tapTargets() {
  const inside = (x, y, r) => x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  const holds = (r, s) => r.left <= s.left && r.top <= s.top && r.right >= s.right && r.bottom >= s.bottom;
  const table = document.getElementById("table").getBoundingClientRect();
  const shown = [...document.querySelectorAll("#table > .control")]
    .filter((control) => !control.hidden)
    .map((control) => ({ control, rect: control.getBoundingClientRect() }));
  const small = [];
  const stolen = [];
  const name = (element) => (element ? element.id || element.tagName : "nothing");
  for (const { control: button, rect } of shown.filter(({ control }) => control.classList.contains("button"))) {
    const left = Math.min(Math.max((rect.left + rect.right) / 2 - 12, table.left), table.right - 24);
    const top = Math.min(Math.max((rect.top + rect.bottom) / 2 - 12, table.top), table.bottom - 24);
    for (const x of [left + 1, left + 12, left + 23]) {
      for (const y of [top + 1, top + 12, top + 23]) {
        const hit = document.elementFromPoint(x, y);
        if (hit !== button && button.getAttribute("aria-disabled") !== "true") {
          small.push(`${button.id} at ${x.toFixed(1)},${y.toFixed(1)}: ${name(hit)}`);
        }
      }
    }
    for (let x = rect.left - 30; x < rect.right + 30; x += 1) {
      for (let y = rect.top - 30; y < rect.bottom + 30; y += 1) {
        if (inside(x, y, rect) || document.elementFromPoint(x, y) !== button) continue;
        const under = shown.find((other) => other.control !== button && inside(x, y, other.rect) && !holds(other.rect, rect));
        if (under) stolen.push(`${button.id} at ${x.toFixed(1)},${y.toFixed(1)} over ${under.control.id}`);
      }
    }
  }
  return { small, stolen: stolen.slice(0, 10) };
}

test("on a landscape phone every shown button takes a 24 px tap, and none takes another control's", async () => {
  const phone = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
  const { page, session } = await drivenPage(["answer yes", "create"], { context: phone });
  const pressableButtons = () =>
    page.evaluate(() =>
      [...document.querySelectorAll('#table > .button:not([hidden]):not([aria-disabled="true"])')].map((b) => b.id),
    );
  const heights = await page.evaluate(() =>
    [...document.querySelectorAll("#table > .button:not([hidden])")].map((b) => b.getBoundingClientRect().height),
  );
  assert.ok(Math.min(...heights) < 24, "the drawn buttons stay smaller than a tap: the design is unchanged");
  // The rules with their OK and every button greyed, a dealt hand with a raised card, the table
  // after a throw, the computer's attack.
  const stages = [
    [],
    ["click Button4", `order ${order}`, "click Button1", "click Image9"],
    ["click Button2"],
    ["click Button5"],
  ];
  const pressable = new Set();
  for (const lines of stages) {
    for (const [index, line] of lines.entries()) {
      assert.equal((await session.run(await session.parse(line, index + 1))).status, 0, line);
    }
    (await pressableButtons()).forEach((id) => pressable.add(id));
    assert.deepEqual(await page.evaluate(tapTargets), { small: [], stolen: [] }, lines.join(", "));
  }
  assert.deepEqual([...pressable].sort(), ["Button1", "Button2", "Button3", "Button4", "Button5", "Button7"]);
  // A tap on the reach above "close", beside its drawing, asks to close.
  const close = await page.locator("#Button3").boundingBox();
  await page.touchscreen.tap(close.x + close.width / 2, close.y - 2);
  await page.waitForSelector("#box[open]");
  assert.equal(await page.evaluate(() => document.getElementById("box").dataset.kind), "question");
  await page.click("#box-no");
  assert.equal((await session.settle()).status, 0);
  // Upright the table is smaller still: the buttons reach further, to their neighbours and no
  // further ("kaarten nemen" stands just above the greyed "werpen").
  if (!narrowViewport) {
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => document.getElementById("table").getBoundingClientRect().width < 391);
    assert.deepEqual((await page.evaluate(tapTargets)).stolen, [], "upright");
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("held upright, a phone shows a line asking to turn it, below the table, once no box asks; a tall window does not", async () => {
  const turnLine = () => {
    const element = document.getElementById("turn");
    const { x, y, width, height } = element.getBoundingClientRect();
    return { laidOut: element.getClientRects().length > 0 && width > 0,
             painted: getComputedStyle(element).visibility === "visible",
             text: element.textContent, box: { x, y, width, height } };
  };
  for (const [viewport, shows] of [
    ...(narrowViewport ? [] : [[{ width: 390, height: 844 }, true]]),
    [{ width: 844, height: 390 }, false],
    [{ width: 800, height: 1100 }, false],
  ]) {
    // As a player meets it: the first screen's rules question asks, then the program's.
    const page = await newPage({ viewport, hasTouch: true, isMobile: viewport.width < 600, deviceScaleFactor: 2 });
    await page.goto(`${server.origin}/index.html`);
    await page.waitForFunction(() => window.pelmo && window.pelmo.state() === "box", null, { timeout: 30000 });
    // While the rules question asks, the line waits in its place: the table does not move.
    const asking = await page.evaluate(turnLine);
    const tableAsking = await page.locator("#table").boundingBox();
    assert.equal(asking.laidOut, shows, `${viewport.width}x${viewport.height}, asking`);
    if (shows) assert.equal(asking.painted, false, "not painted while the box asks");
    await page.click("#box-no");
    await page.waitForFunction(() => window.pelmo.state() === "idle", null, { timeout: 30000 });
    const line = await page.evaluate(turnLine);
    assert.equal(line.laidOut && line.painted, shows, `${viewport.width}x${viewport.height}`);
    const table = await page.locator("#table").boundingBox();
    assert.deepEqual(table, tableAsking, "the table stays where it was");
    assert.ok(table.x >= 0 && table.y >= 0, "not cut at the top left");
    assert.ok(table.x + table.width <= viewport.width + 0.5 && table.y + table.height <= viewport.height + 0.5);
    if (shows) {
      assert.match(line.text, /^Draai je telefoon/);
      const box = line.box;
      assert.ok(box.y >= table.y + table.height, "below the table, not over it");
      assert.ok(box.y + box.height <= viewport.height, "on the screen");
      const room = (2 * frameRoom * table.width) / 1041;
      assert.ok(table.width + room > viewport.width - 1, "the table and the frame's room as wide as the phone");
    }
    await page.context().close();
  }
});

test("a long press on a card or picture opens no menu, callout or selection", async () => {
  const { page, session } = await drivenPage(["answer no", "create", `order ${order}`, "click Button1"], {
    context: { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true },
  });
  // Only WebKit, whose long press shows the callout, knows the property.
  const looks = await page.evaluate(() => {
    const callout = CSS.supports("-webkit-touch-callout", "none");
    const card = document.getElementById("Image9");
    const menu = (element) => !element.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true }));
    const style = (element) => getComputedStyle(element);
    return {
      menuPrevented: [card, card.querySelector("img"), document.getElementById("Image70"), document.getElementById("table")].map(menu),
      callout: [card, card.querySelector("img"), document.getElementById("Image70")].map((e) =>
        callout ? style(e).webkitTouchCallout : "none",
      ),
      select: style(card).userSelect ?? style(card).webkitUserSelect,
      drag: card.querySelector("img").draggable,
      touch: style(document.getElementById("stage")).touchAction,
    };
  });
  assert.deepEqual(looks, {
    menuPrevented: [true, true, true, true],
    callout: ["none", "none", "none"],
    select: "none",
    drag: false,
    touch: "manipulation",
  });
  // The tap still clicks at once: the card rises.
  const top = (await dump(session)).controls.Image9.top;
  await page.locator("#Image9").tap();
  assert.equal((await session.settle()).status, 0);
  assert.equal((await dump(session)).controls.Image9.top, top - 20);
  await page.context().close();
});

test("a phone's home screen gets each page's own name, icon and colour; the app asks for landscape", async () => {
  const manifest = await (await fetch(`${server.origin}/manifest.webmanifest`)).json();
  assert.equal(manifest.orientation, "landscape");
  for (const [file, name] of [["index.html", "PELMO"], ["flashpic.html", "flashpic"]]) {
    const page = await newPage();
    await page.goto(`${server.origin}/${file}?driver`);
    const head = await page.evaluate(async () => {
      const meta = (n) => document.querySelector(`meta[name="${n}"]`)?.content;
      const icon = new Image();
      icon.src = document.querySelector('link[rel="apple-touch-icon"]').href;
      await icon.decode();
      return { title: meta("apple-mobile-web-app-title"), colour: meta("theme-color"), icon: [icon.naturalWidth, icon.naturalHeight] };
    });
    assert.equal(head.title, name, file);
    assert.match(head.colour ?? "", /^#[0-9a-f]{6}$/, file);
    assert.deepEqual(head.icon, [180, 180], file);
    await page.context().close();
  }
});

test("flashpic takes no click or key while it shows its drawing", async () => {
  const page = await newPage();
  await page.goto(`${server.origin}/flashpic.html`);
  await page.waitForFunction(() => window.pelmo && window.pelmo.state() === "idle", null, { timeout: 30000 });
  // Scaled by its own window's size: centred, as large as the browser's window lets it be.
  const stage = await page.locator("#stage").boundingBox();
  const viewport = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  assert.ok(Math.abs(stage.x + stage.width / 2 - viewport.width / 2) < 1, "centred across");
  assert.ok(Math.abs(stage.y + stage.height / 2 - viewport.height / 2) < 1, "centred down");
  assert.ok(Math.abs(stage.width / stage.height - 862 / 466) < 0.01, "undistorted");
  // Less the room for the focus frame round it.
  const room = (2 * frameRoom * stage.width) / 862;
  assert.ok(viewport.width - stage.width - room < 1 || viewport.height - stage.height - room < 1, "fills the window one way");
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
