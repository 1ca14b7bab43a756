// The buttons' tap targets as the page's script works them out (platform/web/page/targets.js),
// in node without a page: a target reaches at least 24 px each way into the free table around
// its button, moved inside the table, cut back before any other control, and never smaller than
// the button. The page's own test (page_test.mjs) checks the same targets on a phone's screen.
//   node --test tests/page/tap_targets_test.mjs
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import vm from "node:vm";

// The part is a piece of the page's one script, not a module: run on its own, it declares its
// functions and touches nothing of a page.
const source = readFileSync(new URL("../../platform/web/page/targets.js", import.meta.url), "utf8");
const { targetOf } = vm.runInNewContext(`${source}\n;({ targetOf });`, {});

const rect = (left, top, right, bottom) => ({ left, top, right, bottom });
const Width = 640;
const Height = 480;
const button = rect(100, 100, 110, 110);  // 10 x 10, in the open

const cases = [
  { name: "in the open: 24 x 24 around the button", own: button, expected: rect(93, 93, 117, 117) },
  { name: "a button already larger than 24 keeps its own size", own: rect(100, 100, 140, 130),
    expected: rect(100, 100, 140, 130) },
  { name: "wide but low: only its height grows", own: rect(100, 100, 140, 110),
    expected: rect(100, 93, 140, 117) },
  { name: "a larger need (a smaller scale)", own: button, need: 48, expected: rect(81, 81, 129, 129) },
  { name: "at the table's top left corner: moved inside", own: rect(0, 0, 10, 10),
    expected: rect(0, 0, 24, 24) },
  { name: "at the table's bottom right corner: moved inside", own: rect(630, 470, 640, 480),
    expected: rect(616, 456, 640, 480) },
  { name: "a table narrower than the need", own: rect(5, 100, 15, 110), width: 20,
    expected: rect(0, 93, 20, 117) },
  { name: "the picture it is drawn on does not count", own: button,
    others: [rect(50, 50, 200, 200)], expected: rect(93, 93, 117, 117) },
  { name: "a neighbour beyond the reach does not count", own: button,
    others: [rect(120, 80, 160, 130)], expected: rect(93, 93, 117, 117) },
  { name: "a close neighbour on the right: cut back to it", own: button,
    others: [rect(112, 90, 150, 120)], expected: rect(93, 93, 112, 117) },
  { name: "close neighbours on both sides", own: button,
    others: [rect(60, 90, 98, 120), rect(112, 90, 150, 120)], expected: rect(98, 93, 112, 117) },
  { name: "a neighbour touching the button: no reach that way", own: button,
    others: [rect(110, 90, 150, 120)], expected: rect(93, 93, 110, 117) },
  { name: "neighbours touching above and below", own: button,
    others: [rect(80, 60, 130, 100), rect(80, 110, 130, 150)], expected: rect(93, 100, 117, 110) },
  { name: "a neighbour at a corner: the cut that keeps most of the target", own: button,
    others: [rect(114, 112, 130, 130)], expected: rect(93, 93, 114, 117) },
  { name: "at the table's edge beside a neighbour", own: rect(0, 100, 10, 110),
    others: [rect(14, 90, 40, 120)], expected: rect(0, 93, 14, 117) },
];

const area = (r) => Math.max(0, r.right - r.left) * Math.max(0, r.bottom - r.top);
const cut = (a, b) => rect(Math.max(a.left, b.left), Math.max(a.top, b.top),
                           Math.min(a.right, b.right), Math.min(a.bottom, b.bottom));
const contains = (outer, inner) => area(cut(outer, inner)) === area(inner);

// What holds of every target: the button inside it, it inside the table, and no other control
// under it outside the button (the picture the button is drawn on aside).
function checkTarget(target, own, others, width, height) {
  const where = JSON.stringify({ target, own, others, width, height });
  assert.ok(contains(target, own), `the target holds the button: ${where}`);
  assert.ok(contains(rect(0, 0, width, height), target), `the target lies inside the table: ${where}`);
  for (const other of others) {
    if (contains(other, own)) continue;
    assert.equal(area(cut(target, other)), area(cut(cut(target, other), own)),
                 `the target covers ${JSON.stringify(other)}: ${where}`);
  }
}

test("a button's tap target, case by case", async (t) => {
  for (const { name, own, others = [], need = 24, width = Width, height = Height, expected } of cases) {
    await t.test(name, () => {
      const target = { ...targetOf(own, others, need, width, height) };
      assert.deepEqual(target, expected);
      checkTarget(target, own, others, width, height);
    });
  }
});

// Tables laid out at random, controls close together and overlapping: every button's target
// keeps to the rules above, and reaches 24 px each way where nothing stops it.
test("random tables: every target keeps to the rules", () => {
  let seed = 27;
  const random = (n) => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return (seed >>> 16) % n;
  };
  for (let table = 0; table < 300; ++table) {
    const width = 60 + random(100);
    const height = 60 + random(100);
    const controls = Array.from({ length: 2 + random(6) }, () => {
      const left = random(width - 4);
      const top = random(height - 4);
      return rect(left, top, Math.min(width, left + 2 + random(30)), Math.min(height, top + 2 + random(30)));
    });
    for (const own of controls) {
      const others = controls.filter((other) => other !== own);
      const target = targetOf(own, others, 24, width, height);
      checkTarget(target, own, others, width, height);
      // Where no other control lies in the way, the target is the one an empty table gives.
      const free = targetOf(own, [], 24, width, height);
      assert.ok(free.right - free.left >= 24 && free.bottom - free.top >= 24);
      const clear = others.every((other) => contains(other, own) ||
                                   area(cut(free, other)) === area(cut(cut(free, other), own)));
      if (clear) assert.deepEqual({ ...target }, { ...free }, JSON.stringify({ own, others }));
    }
  }
});
