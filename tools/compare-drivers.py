#!/usr/bin/env python3
"""Plays random scripts through pelmo-driver and pelmo-web-driver and compares what they print:
every dump line, the exit status and the driver's own message. Every deal is pinned (an `order`
before each command that could press "Start"), so both play the same cards.

    tools/compare-drivers.py --desktop DRIVER --web DRIVER [--site DIR] [--browser ENGINE]
                             [--scripts N] [--commands M] [--seed S] [--keep DIR]

Run it in the folder with the card files (data/). Prints one line a script and a summary; exits
non-zero when any script differs. --keep writes each differing script there to replay. The
table's size and the script's key names come from the site (design.json, written from the
window's design and the script's language); the site is the checkout's build-web/site/ unless
--site names another.
"""

import argparse
import json
import os
import random
import subprocess
import sys
import time
from pathlib import Path

CARDS = ["Image%d" % n for n in range(1, 33)]
OTHERS = (["Image%d" % n for n in range(33, 73)] + ["Label%d" % n for n in (1, 2, 3)]
          + ["Button%d" % n for n in (1, 2, 4, 5, 6, 7)])
# Places a player clicks most: cards in the hand row, the table, the buttons, and anywhere.
HOT_SPOTS = [(0, 200, 800, 97), (400, 180, 300, 160), (600, 300, 140, 80), (832, 40, 121, 33)]


def random_command(rng, design):
    """One command, weighted towards moves that play the game on; `design` gives the table's
    size and the script's key names."""
    roll = rng.random()
    if roll < 0.25:
        return "click " + rng.choice(CARDS)
    if roll < 0.45:
        return "click " + rng.choice(["Button1", "Button2", "Button5", "Button6", "Button7"]
                                     if rng.random() < 0.9 else OTHERS + ["Button3"])
    if roll < 0.65:
        if rng.random() < 0.7:
            left, top, width, height = rng.choice(HOT_SPOTS)
            return "clickat %d %d" % (left + rng.randrange(width), top + rng.randrange(height))
        return "clickat %d %d" % (rng.randrange(design["width"]), rng.randrange(design["height"]))
    if roll < 0.88:
        return "key " + rng.choice(design["keys"])
    if roll < 0.96:
        return "dump"
    # Mostly Yes: the replay question goes on; a No to "close" goes on too.
    return "answer " + ("yes" if rng.random() < 0.75 else "no")


def random_script(rng, commands, design):
    lines = ["answer no", "answer yes", "answer yes", "create", "dump"]
    for _ in range(commands):
        command = random_command(rng, design)
        if command.split()[0] in ("click", "clickat", "key"):
            lines.append("order " + " ".join(map(str, rng.sample(range(1, 33), 32))))
        lines.append(command)
    lines.append("dump")
    return "\n".join(lines) + "\n"


def play(driver, script, prefix):
    done = subprocess.run(driver, input=script, capture_output=True, text=True, timeout=1800)
    own = [line.removeprefix(prefix) for line in done.stderr.splitlines()
           if line.startswith(prefix)]
    # Only the driver's last word when it failed: the desktop program has more to say on
    # standard error (a missing card file's folder) than the page.
    return done.returncode, done.stdout.splitlines(), own[-1] if done.returncode and own else None


def changes(left, right):
    """The fields, and the controls' fields, of two dump lines that differ: desktop -> page."""
    desktop, web = json.loads(left), json.loads(right)
    found = []
    for key in desktop:
        if key == "controls":
            found += ["%s %s -> %s" % (name, desktop[key][name], web[key].get(name))
                      for name in desktop[key] if desktop[key][name] != web[key].get(name)]
        elif desktop[key] != web.get(key):
            found.append("%s %s -> %s" % (key, desktop[key], web.get(key)))
    return found


def difference(script, desktop, web):
    """Where the two runs part, or None."""
    (dstatus, dout, derr), (wstatus, wout, werr) = desktop, web
    for number, (left, right) in enumerate(zip(dout, wout), 1):
        if left != right:
            return "dump %d differs: %s" % (number, "; ".join(changes(left, right)))
    if len(dout) != len(wout):
        return "%d dumps on the desktop, %d on the page" % (len(dout), len(wout))
    if (dstatus, derr) != (wstatus, werr):
        return "desktop ended %d %s, the page %d %s" % (dstatus, derr, wstatus, werr)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--desktop", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--site", help="the page's folder, for the web driver",
                        default=str(Path(__file__).resolve().parent.parent / "build-web" / "site"))
    parser.add_argument("--browser", choices=["chromium", "firefox", "webkit"], default="chromium",
                        help="the web driver's browser engine")
    parser.add_argument("--scripts", type=int, default=30)
    parser.add_argument("--commands", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep")
    args = parser.parse_args()
    with open(os.path.join(args.site, "design.json"), encoding="utf-8") as described:
        design = json.load(described)
    differing = 0
    dumps = 0
    started = time.monotonic()
    for index in range(args.scripts):
        script = random_script(random.Random(args.seed * 100003 + index), args.commands, design)
        desktop = play([args.desktop], script, "pelmo-driver: ")
        web = play([args.web, "--browser", args.browser, "--site", args.site], script,
                   "pelmo-web-driver: ")
        dumps += len(desktop[1])
        why = difference(script, desktop, web)
        print("script %d: %s (status %d, %d dumps)"
              % (index + 1, "differs: " + why if why else "same", desktop[0], len(desktop[1])),
              flush=True)
        if why:
            differing += 1
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                with open(os.path.join(args.keep, "script%d.txt" % (index + 1)), "w") as out:
                    out.write(script)
    print("compare-drivers: %s, %d scripts of %d commands, %d dumps compared, %d differ, %.0f s"
          % (args.browser, args.scripts, args.commands, dumps, differing, time.monotonic() - started))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
