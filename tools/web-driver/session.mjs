// One driven page: opens the game with ?driver, runs parsed script commands on it and waits
// after each until the game is idle again, answering the boxes that open meanwhile.

import { browserKey, pressable } from "./keys.mjs";

// Longer than any handler of the game takes, short enough that a hang ends a test soon.
const SettleMilliseconds = 20000;

// Runs in the page: the driver's helpers, as window.pelmoDriver. One function, so that every
// engine takes it as the same script.
function install() {
  // Runs in the page: polls until no handler runs and no box is open, answering each box that
  // opens by clicking its button as the session says. Returns {status: 0}, the session's error
  // for an unanswered question, or {timeout} naming what was still pending.
  async function settle(limit) {
    const deadline = performance.now() + limit;
    for (;;) {
      const box = document.querySelector("#box[open]");
      const state = window.pelmo.state();
      if (box && state === "box") {
        const answer = JSON.parse(window.pelmo.reply());
        if (answer.status) return answer;
        const button = box.dataset.kind !== "question" ? "#box-ok" : answer.yes ? "#box-yes" : "#box-no";
        document.querySelector(button).click();
      } else if (!box && state === "idle") {
        return { status: 0 };
      }
      if (performance.now() > deadline) return { timeout: `state "${state}", box ${box ? "open" : "closed"}` };
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
  }

  // Runs in the page: whether the game has ended. As pelmo-driver, the driver then sends no more
  // clicks or keys: the page's own way to start again must not take them.
  function ended() {
    const notice = document.getElementById("ended");
    return Boolean(notice && !notice.hidden);
  }

  // Runs in the page: clicks the control itself, even where another covers it, when a player
  // could (visible, and enabled for a button); then settles.
  async function click(name, limit) {
    const element = document.getElementById(name);
    const shown = element && !element.closest("[hidden]") && !window.pelmoDriver.ended();
    if (shown && element.getAttribute("aria-disabled") !== "true") {
      element.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, view: window }));
    }
    return window.pelmoDriver.settle(limit);
  }

  // Runs script lines in the page, in one call from the driver: each is parsed and done here
  // until one needs a real key or click, which comes back undone (with whether the game has
  // ended). With `settleFirst`, the page first settles after the last such input.
  async function lines(list, first, settleFirst, limit) {
    const dumps = [];
    if (settleFirst) {
      const settled = await settle(limit);
      if (settled.status || settled.timeout) return { ...settled, done: 0, dumps, lineNo: first - 1 };
    }
    for (const [index, line] of list.entries()) {
      const lineNo = first + index;
      const command = JSON.parse(window.pelmo.parse(line, lineNo));
      if (command.status) return { ...command, done: index, dumps, lineNo };
      let result = { status: 0 };
      switch (command.kind) {
        case "key":
        case "clickat":
          return { status: 0, done: index, dumps, input: command, ended: ended() };
        case "answer":
          window.pelmo.answer(command.yes ? 1 : 0);
          break;
        case "order":
          window.pelmo.order(command.order.join(" "));
          break;
        case "create":
          window.pelmo.create();
          result = await settle(limit);
          break;
        case "click":
          result = await click(command.name, limit);
          break;
        case "dump":
          dumps.push(window.pelmo.dump());
          break;
      }
      if (result.status || result.timeout) return { ...result, done: index + 1, dumps, lineNo };
    }
    return { status: 0, done: list.length, dumps };
  }

  window.pelmoDriver = { ended, settle, click, lines };
}

export class Session {
  constructor(page) {
    this.page = page;
  }

  // Opens the page without starting the game and waits for its module. Without a viewport of
  // its own the page is exactly the table's size and the room the page leaves round it for the
  // focus frame, so the table is drawn unscaled. The sizes are the design's, as the site's build
  // wrote them down (design.json).
  async open(origin, viewport = null) {
    const described = await fetch(`${origin}/design.json`);
    if (!described.ok) throw new Error(`${origin}/design.json: ${described.status}`);
    this.design = await described.json();
    if (!viewport) {
      const room = 2 * this.design.frame;
      await this.page.setViewportSize({ width: this.design.width + room, height: this.design.height + room });
    }
    await this.page.goto(`${origin}/index.html?driver`);
    await this.page.waitForFunction(() => window.pelmo && typeof window.pelmo.state === "function", null, {
      timeout: SettleMilliseconds,
    });
    await this.page.evaluate(install);
    // The script's key names, from the page's hooks (pelmo_keys).
    const names = JSON.parse(await this.page.evaluate(() => window.pelmo.keys()));
    const lacking = names.filter((name) => !pressable(browserKey(name)));
    if (lacking.length) throw new Error(`the web driver cannot press the script's ${lacking.join(", ")}`);
  }

  parse(line, lineNo) {
    return this.page.evaluate(([l, n]) => JSON.parse(window.pelmo.parse(l, n)), [line, lineNo]);
  }

  // Runs one parsed command; resolves to the dump line for "dump", else to a settle result.
  async run(command) {
    const page = this.page;
    switch (command.kind) {
      case "answer":
        return page.evaluate((yes) => window.pelmo.answer(yes ? 1 : 0), command.yes).then(() => ({ status: 0 }));
      case "order":
        return page.evaluate((order) => window.pelmo.order(order), command.order.join(" ")).then(() => ({ status: 0 }));
      case "create":
        await page.evaluate(() => window.pelmo.create());
        return this.settle();
      case "click":
        return page.evaluate(([n, limit]) => window.pelmoDriver.click(n, limit), [command.name, SettleMilliseconds]);
      case "clickat":
        if (!(await this.ended())) await this.clickAt(command.x, command.y);
        return this.settle();
      case "key":
        if (!(await this.ended())) await page.keyboard.press(browserKey(command.name));
        return this.settle();
      case "dump":
        return { status: 0, dump: await page.evaluate(() => window.pelmo.dump()) };
      default:
        return { status: 0 };
    }
  }

  // Runs the lines `list`, the first numbered `first`, as run() would each, with one call into
  // the page for each stretch up to a real key or click (a round trip costs WebDriver far more
  // than the page's work). Resolves to {done, dumps}, with the settle or parse result of the
  // line that ended the run early (status, error or timeout, and its lineNo).
  async runLines(list, first) {
    const dumps = [];
    let done = 0;
    let settleFirst = false;
    while (done < list.length) {
      const part = await this.page.evaluate(
        ([l, n, s, limit]) => window.pelmoDriver.lines(l, n, s, limit),
        [list.slice(done), first + done, settleFirst, SettleMilliseconds],
      );
      dumps.push(...part.dumps);
      done += part.done;
      if (part.status || part.timeout) return { ...part, done, dumps };
      settleFirst = false;
      if (!part.input) continue;
      if (!part.ended) {
        if (part.input.kind === "key") await this.page.keyboard.press(browserKey(part.input.name));
        else await this.clickAt(part.input.x, part.input.y);
      }
      done += 1;
      settleFirst = true;
    }
    if (settleFirst) {
      const settled = await this.settle();
      if (settled.status || settled.timeout) return { ...settled, done, dumps, lineNo: first + done - 1 };
    }
    return { status: 0, done, dumps };
  }

  ended() {
    return this.page.evaluate(() => window.pelmoDriver.ended());
  }

  settle() {
    return this.page.evaluate((limit) => window.pelmoDriver.settle(limit), SettleMilliseconds);
  }

  // A real mouse click at a point of the table, in design pixels; outside the table, none.
  async clickAt(x, y) {
    const { width, height } = this.design;
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const box = await this.page.locator("#table").boundingBox();
    if (!box) return;  // the table is gone: the game has ended
    const scale = box.width / width;
    // The design pixel's own corner: Chromium hits a control that starts at the next whole
    // pixel from any point past this one (the driver's table is unscaled, so this is exact).
    await this.page.mouse.click(box.x + x * scale, box.y + y * scale);
  }
}
