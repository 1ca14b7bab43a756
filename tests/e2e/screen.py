#!/usr/bin/env python3
"""Reads the game window off a screenshot of its client area, as a player would see it.

  screen.py templates PICTURE_DIR OUT_DIR   reference pictures from picture-export, as PPM
  screen.py state SHOT.ppm TEMPLATE_DIR     what the window shows, as shell assignments
  screen.py differ A.ppm B.ppm X Y W H      how many pixels of a rectangle differ
  screen.py serve TEMPLATE_DIR              answers "state SHOT.ppm" and "differ ..." lines
                                            from stdin, each answer followed by "END"

Screenshots are 8-bit PPM files of the client area (origin at its top-left corner). Cards are
recognised by comparison with the pictures the game draws (picture-export): a face that other
cards partly cover is recognised by its visible part, once the cards above it are known.
"""
import hashlib
import os
import subprocess
import sys

GREEN = (0, 128, 0)
CARD_W, CARD_H = 81, 97
TRUMPS = ("diamond", "heart", "club", "spade")


class Image:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields, at = [], 0
        while len(fields) < 4:  # magic, width, height, maxval; '#' starts a comment
            while data[at : at + 1].isspace():
                at += 1
            if data[at : at + 1] == b"#":
                at = data.index(b"\n", at)
                continue
            end = at
            while not data[end : end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        if fields[0] != b"P6" or fields[3] != b"255":
            sys.exit(f"{path}: not an 8-bit binary PPM")
        self.w, self.h = int(fields[1]), int(fields[2])
        self.data = data[at + 1 : at + 1 + 3 * self.w * self.h]
        if len(self.data) != 3 * self.w * self.h:
            sys.exit(f"{path}: cut short")

    def px(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.data[i : i + 3])

    def row(self, x, y, n):
        """n pixels of row y from x as bytes; pixels outside the image read as None."""
        if y < 0 or y >= self.h or x < 0 or x + n > self.w:
            return None
        i = 3 * (y * self.w + x)
        return self.data[i : i + 3 * n]

    def crop_hash(self, x, y, w, h):
        digest = hashlib.md5()
        for yy in range(y, y + h):
            digest.update(self.row(x, yy, w) or b"")
        return digest.hexdigest()[:12]


def dark(p):
    return max(p) < 90


def light(p):
    return min(p) >= 200


def pale_yellow(p):
    return p[0] >= 240 and p[1] >= 240 and 100 <= p[2] <= 160


class Picture:
    """One reference picture cut out of a strip of equal-sized pictures."""

    def __init__(self, strip, index, w, h):
        self.rows = [strip.row(index * w, y, w) for y in range(h)]
        self.w, self.h = w, h


def load_templates(folder):
    faces = Image(os.path.join(folder, "faces.ppm"))
    trumps = Image(os.path.join(folder, "trumps.ppm"))
    return {
        "faces": {n: Picture(faces, n - 1, CARD_W, CARD_H) for n in range(1, 33)},
        "back": Picture(Image(os.path.join(folder, "back.ppm")), 0, CARD_W, CARD_H),
        "trumps": {name: Picture(trumps, i, 33, 33) for i, name in enumerate(TRUMPS)},
        # What their controls show: the win picture cut to 209 x 193, the loss picture's
        # 176 columns of the 177 (the last shows the table) cut to 225 rows.
        "win": Picture(Image(os.path.join(folder, "win.ppm")), 0, 209, 193),
        "loss": Picture(Image(os.path.join(folder, "loss.ppm")), 0, 176, 225),
    }


def bad_pixels(seen, ref, budget):
    """Pixels that differ by more than antialiasing would, counted up to just past budget."""
    if seen == ref:
        return 0
    bad = 0
    for i in range(0, len(ref), 3):
        if (abs(seen[i] - ref[i]) > 48 or abs(seen[i + 1] - ref[i + 1]) > 48
                or abs(seen[i + 2] - ref[i + 2]) > 48):
            bad += 1
            if bad > budget:
                break
    return bad


def shows(img, pic, x, y, cols=None):
    """The picture lies at (x, y), but for a few pixels drawn with other antialiasing; cols
    limits the comparison to columns [a, b) of it."""
    a, b = cols or (0, pic.w)
    budget = (b - a) * pic.h // 20
    for r in range(pic.h):
        seen = img.row(x + a, y + r, b - a)
        if seen is None:
            return False
        budget -= bad_pixels(seen, pic.rows[r][3 * a : 3 * b], budget)
        if budget < 0:
            return False
    return True


# Push buttons lie above every picture: "Start", the play buttons and "close"; so does the
# vertical scroll bar that a hand reaching past the right edge brings.
ABOVE_CARDS = [(832, 40, 121, 33), (600, 312, 137, 25), (616, 352, 97, 25), (912, 496, 65, 25),
               (1020, 0, 21, 522)]


def visible_segments(x, y, r, covers):
    """Column ranges of row r of a card at (x, y) that no rectangle in covers lies over."""
    segs = [(0, CARD_W)]
    yy = y + r
    for cx, cy, cw, ch in covers:
        if not (cy <= yy < cy + ch):
            continue
        lo, hi = cx - x, cx - x + cw
        cut = []
        for a, b in segs:
            if hi <= a or lo >= b:
                cut.append((a, b))
                continue
            if a < lo:
                cut.append((a, lo))
            if hi < b:
                cut.append((hi, b))
        segs = cut
    return segs


def face_at(img, faces, x, y, covers):
    """The one card whose visible part lies at (x, y), or None."""
    plan = []
    for r in range(CARD_H):
        for a, b in visible_segments(x, y, r, covers):
            b = min(b, img.w - x)  # a card may reach past the window's right edge
            if a >= b:
                continue
            seen = img.row(x + a, y + r, b - a)
            if seen is None:
                return None
            plan.append((r, a, b, seen))
    # Rows 0-5 and the outline are alike on every card: it takes some inside to tell them apart.
    if sum(b - a for r, a, b, _ in plan if 6 <= r <= 90) < 300:
        return None
    # A spot beside a card fails on the frame, which every face shares.
    frame = faces[1]
    budget = 6
    for r, a, b, seen in plan:
        for fa, fb in ((a, b),) if r < 6 or r > 90 else ((a, min(b, 3)), (max(a, 78), b)):
            if fa < fb:
                budget -= bad_pixels(seen[3 * (fa - a) : 3 * (fb - a)],
                                     frame.rows[r][3 * fa : 3 * fb], budget)
        if budget < 0:
            return None
    exact = [n for n, pic in faces.items()
             if all(pic.rows[r][3 * a : 3 * b] == seen for r, a, b, seen in plan)]
    if exact:
        return exact[0] if len(exact) == 1 else None
    # Clubs and spades of one rank differ in a few dozen pixels: the faces must match all but
    # a handful, and clearly better than any other card.
    budget = 6 + sum(b - a for _, a, b, _ in plan) // 2000
    cap = 4 * budget + 10
    scores = []
    for n, pic in faces.items():
        bad = 0
        for r, a, b, seen in plan:
            bad += bad_pixels(seen, pic.rows[r][3 * a : 3 * b], cap - bad)
            if bad > cap:
                break
        scores.append((bad, n))
    scores.sort()
    best, runner_up = scores[0], scores[1]
    if best[0] <= budget and runner_up[0] > 2 * best[0] + 4:
        return best[1]
    return None


def edge_visible(img, x, y):
    """Some piece of a card's top or bottom edge (pale surround over black outline) at (x, y)."""
    for c in (4, 12, 20, 28, 52, 60, 68, 76):
        for outer, line in ((y, y + 1), (y + 96, y + 95)):
            if outer < img.h and x + c < img.w:
                p, q = img.px(x + c, outer), img.px(x + c, line)
                if p[0] > 220 and p[1] > 220 and p[2] < 230 and max(q) < 90:
                    return True
    return False


HAND_TOPS = (400, 380, 360, 340, 320)
TABLE_TOPS = (160, 180, 200, 220, 240)


def find_cards(img, faces):
    """Every face picture on screen as (card, left, top); the cards on top are found first."""
    # The hand lies at lefts 75 × i or 100 + 75 × i, the table at multiples of 10.
    spots = [(x, y) for y in HAND_TOPS for x in range(0, img.w - 40, 25)]
    spots += [(x, y) for y in TABLE_TOPS for x in range(0, 800, 10)]
    spots = [(x, y) for x, y in spots if edge_visible(img, x, y)]
    found, covers = [], list(ABOVE_CARDS)
    while True:
        new = []
        for x, y in spots:
            if (x, y, CARD_W, CARD_H) in covers:
                continue
            # Cards above it are known by now; cards not found yet may only lie below it.
            card = face_at(img, faces, x, y, covers)
            if card is not None:
                new.append((card, x, y))
        if not new:
            return found
        found += new
        covers += [(x, y, CARD_W, CARD_H) for _, x, y in new]


def count_backs(img, back):
    """Face-down cards of the computer: each shows at least its left 24 columns."""
    count = 0
    for i in range(31):
        if shows(img, back, 56 + 24 * i, 40, (0, 24)):
            count = i + 1
    return count


def mismatch(img, pic, x, y):
    """Pixels of the picture at (x, y) that differ by more than antialiasing would."""
    total = 0
    for r in range(pic.h):
        seen = img.row(x, y + r, pic.w)
        if seen is None:
            return pic.w * pic.h
        total += bad_pixels(seen, pic.rows[r], pic.w)
    return total


def trump_shown(img, trumps):
    # Club and spade differ in a few dozen pixels: the closest symbol, if it is close.
    bad, name = min((mismatch(img, pic, 768, 288), name) for name, pic in trumps.items())
    if bad <= 8:
        return name
    if all(img.px(x, y) == GREEN for x in range(768, 801, 4) for y in range(288, 321, 4)):
        return "none"
    return "unknown"


def result_shown(img, tpl):
    for name in ("win", "loss"):
        if shows(img, tpl[name], 80, 136):
            return name
    return "none"


def ink(img, x, y, w, h):
    return sum(1 for yy in range(y, y + h) for xx in range(x, x + w) if dark(img.px(xx, yy)))


def button(img, x, y, w, h):
    """hidden, disabled or enabled, from the face and the colour of the caption."""
    if not light(img.px(x + 3, y + 4)):
        return "hidden"
    return "enabled" if ink(img, x + 2, y + 2, w - 4, h - 4) > 15 else "disabled"


def play_pair(img):
    """Which of the two pairs of play buttons shows: the "klaar" button sticks out 24 pixels
    left of "kaarten nemen", whose left border shows only when it is there."""
    attack = light(img.px(604, 316))
    defence = not light(img.px(624, 316)) and light(img.px(630, 316))
    if attack and defence:
        return "both"
    return "attack" if attack else "defence" if defence else "none"


def status_width(img):
    """Width of the status line's text: the rightmost dark pixel right of its left edge."""
    right = -1
    for yy in range(504, min(img.h, 521)):
        for xx in range(443, 900):
            if dark(img.px(xx, yy)):
                right = max(right, xx)
    return right - 443 + 1 if right >= 0 else 0


def state(shot, folder, tpl=None):
    img, tpl = Image(shot), tpl or load_templates(folder)
    cards = find_cards(img, tpl["faces"])
    hand = sorted((x, c, y) for c, x, y in cards if y >= 300)
    table = sorted((x, y, c) for c, x, y in cards if y < 300)
    pair = play_pair(img)
    panel_strip = [img.px(x, y) for x in range(510, 545, 5) for y in range(150, 500, 10)]
    out = {
        "hand": " ".join(f"{c}@{x},{y}" for x, c, y in hand),
        "table": " ".join(f"{c}@{x},{y}" for x, y, c in table),
        "backs": count_backs(img, tpl["back"]),
        "talon": int(shows(img, tpl["back"], 800, 160)),
        "trump": trump_shown(img, tpl["trumps"]),
        "result": result_shown(img, tpl),
        "counter_bg": int(img.px(818, 266) == (255, 255, 0)),
        "counter_ink": ink(img, 816, 264, 60, 19),
        "counter_hash": img.crop_hash(816, 264, 70, 19),
        "status_w": status_width(img),
        "start": button(img, 832, 40, 121, 33),
        "werpen": button(img, 616, 352, 97, 25),
        "pair": pair,
        "klaar": button(img, 600, 312, 137, 25) if pair == "attack" else "hidden",
        "nemen": button(img, 624, 312, 113, 25) if pair in ("defence", "both") else "hidden",
        "close": button(img, 912, 496, 65, 25),
        "ok": button(img, 440, 496, 59, 25),
        "rules_panel": int(all(pale_yellow(p) for p in panel_strip)),
        "green_300_300": int(img.px(300, 300) == GREEN),
    }
    for key, value in out.items():
        print(f"{key}='{value}'")


def differ(a, b, x, y, w, h):
    ia, ib = Image(a), Image(b)
    count = 0
    for yy in range(y, y + h):
        ra, rb = ia.row(x, yy, w), ib.row(x, yy, w)
        if ra != rb:
            count += sum(1 for i in range(0, 3 * w, 3) if ra[i : i + 3] != rb[i : i + 3])
    print(count)


def templates(pictures, out):
    """The reference pictures, cut to what their controls show, as PPM strips."""
    def run(*args):
        subprocess.run(["convert", *args], check=True)

    os.makedirs(out, exist_ok=True)
    faces = [os.path.join(pictures, f"face{n:02d}.png") for n in range(1, 33)]
    run(*faces, "+append", "-depth", "8", os.path.join(out, "faces.ppm"))
    run(os.path.join(pictures, "back.png"), "-crop", "81x97+0+0", "+repage", "-depth", "8",
        os.path.join(out, "back.ppm"))
    trumps = [os.path.join(pictures, f"trump-{name}.png") for name in TRUMPS]
    run(*trumps, "-crop", "33x33+0+0", "+repage", "+append", "-depth", "8",
        os.path.join(out, "trumps.ppm"))
    for name in ("win", "loss"):
        run(os.path.join(pictures, f"{name}.png"), "-depth", "8", os.path.join(out, f"{name}.ppm"))


def serve(folder):
    """One process for many screenshots: starting Python takes longer than reading one."""
    tpl = load_templates(folder)
    for line in sys.stdin:
        words = line.split()
        try:
            if words[:1] == ["state"] and len(words) == 2:
                state(words[1], folder, tpl)
            elif words[:1] == ["differ"] and len(words) == 7:
                differ(words[1], words[2], *(int(v) for v in words[3:]))
            else:
                print(f"error: {line.strip()!r} is no request")
        except (Exception, SystemExit) as e:  # a bad screenshot must not end the reader
            print(f"error: {line.strip()!r}: {e}")
        print("END", flush=True)


if __name__ == "__main__":
    commands = {"state": (state, 2), "differ": (differ, 6), "templates": (templates, 2),
                "serve": (serve, 1)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    fn, argc = commands[sys.argv[1]]
    args = sys.argv[2:]
    if len(args) != argc:
        sys.exit(__doc__)
    if fn is differ:
        args = args[:2] + [int(v) for v in args[2:]]
    fn(*args)
