// One driven page: opens the game with ?driver, runs parsed script commands on it and waits
// after each until the game is idle again, answering the boxes that open meanwhile.
import { DesignWidth, DesignHeight } from "./design.mjs";

// Longer than any handler of the game takes, short enough that a hang ends a test soon.
const SettleMilliseconds = 20000;

const keys = {
  Escape: "Escape",
  "Shift+Escape": "Shift+Escape",
  "Ctrl+Escape": "Control+Escape",
  Tab: "Tab",
  "Shift+Tab": "Shift+Tab",
  Space: "Space",
  Return: "Enter",
  Left: "ArrowLeft",
  Right: "ArrowRight",
  Home: "Home",
  End: "End",
  Up: "ArrowUp",
};

// Runs in the page: the driver's helpers, as window.pelmoDriver. One function, so that every
// engine takes it as the same script.
function install() {
  // Runs in the page: the session's answer to the box now open. Straight from the module's export:
  // while a handler waits in a box, emscripten's ccall would hand back a promise that settles only
  // once that handler has finished.
  function reply() {
    const heap = window.Module.HEAPU8;
    const start = window.Module._pelmo_reply();
    let end = start;
    while (heap[end]) end += 1;
    return JSON.parse(new TextDecoder().decode(heap.subarray(start, end)));
  }

  // Runs in the page: polls until no handler runs and no box is open, answering each box that
  // opens by clicking its button as the session says. Returns {status: 0}, the session's error
  // for an unanswered question, or {timeout} naming what was still pending.
  async function settle(limit) {
    const deadline = performance.now() + limit;
    for (;;) {
      const box = document.querySelector("#box[open]");
      const state = window.pelmo.state();
      if (box && state === "box") {
        const answer = window.pelmoDriver.reply();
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

  window.pelmoDriver = { reply, ended, settle, click };
}

export class Session {
  constructor(page) {
    this.page = page;
  }

  // Opens the page without starting the game and waits for its module. Without a viewport of
  // its own the page is exactly the table's size, so the table is drawn unscaled.
  async open(origin, viewport = null) {
    if (!viewport) await this.page.setViewportSize({ width: DesignWidth, height: DesignHeight });
    await this.page.goto(`${origin}/index.html?driver`);
    await this.page.waitForFunction(() => window.pelmo && typeof window.pelmo.state === "function", null, {
      timeout: SettleMilliseconds,
    });
    await this.page.evaluate(install);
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
        if (!(await this.ended())) await page.keyboard.press(keys[command.name]);
        return this.settle();
      case "dump":
        return { status: 0, dump: await page.evaluate(() => window.pelmo.dump()) };
      default:
        return { status: 0 };
    }
  }

  ended() {
    return this.page.evaluate(() => window.pelmoDriver.ended());
  }

  settle() {
    return this.page.evaluate((limit) => window.pelmoDriver.settle(limit), SettleMilliseconds);
  }

  // A real mouse click at a point of the table, in design pixels; outside the table, none.
  async clickAt(x, y) {
    if (x < 0 || y < 0 || x >= DesignWidth || y >= DesignHeight) return;
    const box = await this.page.locator("#table").boundingBox();
    if (!box) return;  // the table is gone: the game has ended
    const scale = box.width / DesignWidth;
    // The design pixel's own corner: Chromium hits a control that starts at the next whole
    // pixel from any point past this one (the driver's table is unscaled, so this is exact).
    await this.page.mouse.click(box.x + x * scale, box.y + y * scale);
  }
}
