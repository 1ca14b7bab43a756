// The tap targets' geometry: how far a button's target reaches into the free table around it.
// Plain rectangles in table pixels, no page: tests/page/tap_targets_test.mjs runs it in node.

const area = (r) => Math.max(0, r.right - r.left) * Math.max(0, r.bottom - r.top);
const cut = (a, b) => ({left: Math.max(a.left, b.left), top: Math.max(a.top, b.top),
                       right: Math.min(a.right, b.right), bottom: Math.min(a.bottom, b.bottom)});
const clamp = (value, low, high) => Math.min(Math.max(value, low), high);

// [start, end] at least `size` long around [from, to], moved inside [0, limit].
function widen(from, to, size, limit) {
  const extra = Math.max(0, size - (to - from)) / 2;
  const start = from - extra, end = to + extra;
  if (start < 0) return [0, Math.min(limit, end - start)];
  if (end > limit) return [Math.max(0, start - (end - limit)), limit];
  return [start, end];
}

// The target of the button drawn at `own`, in table pixels: `need` each way where the table
// and the other controls (`others`) leave room.
function targetOf(own, others, need, width, height) {
  const [left, right] = widen(own.left, own.right, need, width);
  const [top, bottom] = widen(own.top, own.bottom, need, height);
  let target = {left, top, right, bottom};
  // What of `other` the target covers outside the button's own drawing.
  const outside = (t, other) => area(cut(t, other)) - area(cut(cut(t, other), own));
  for (const other of others) {
    if (area(cut(other, own)) === area(own)) continue;  // the picture under the button
    // Four cuts at most, one a side, leave nothing of it outside the button.
    for (let cuts = 0; cuts < 4 && outside(target, other) > 0; ++cuts) {
      // Each way of cutting the target back towards the button; the one that frees most of
      // the other control, then the one that keeps most of the target.
      const ways = [
        {...target, top: clamp(other.bottom, target.top, own.top)},
        {...target, bottom: clamp(other.top, own.bottom, target.bottom)},
        {...target, left: clamp(other.right, target.left, own.left)},
        {...target, right: clamp(other.left, own.right, target.right)},
      ];
      ways.sort((a, b) => outside(a, other) - outside(b, other) || area(b) - area(a));
      target = ways[0];
    }
  }
  return target;
}
