"""Plays the real d_pelmo on a headless weston through the accessibility bus alone: the press
actions of cards and buttons, also in the boxes, as a compositor without keyboard or pointer
leaves no other way. Checks from Qt's WAYLAND_DEBUG log that the game window's toplevel carries
the app id and is the parent of every box, and that every box asks for one size as its least
and its most.

    /usr/bin/python3 wayland_player.py game|glance DATA-FOLDER LOG APP-ID SHOTS-PREFIX

game: No to the rules, a whole game to its result, and No to another game.
glance: Yes to the rules and the panel's "OK", a deal, and "close" answered Yes.
Both end the program; screenshots go to SHOTS-PREFIX-NAME.png. Run it inside the session of
wayland_e2e.sh.
"""

import glob
import os
import re
import subprocess
import sys
import time

import pyatspi

import a11y_window as a11y
from a11y_window import Window, fail
from keyboard_player import MAX_MOVES, RESULTS, Player

GAME = "PELMO"
RULES = "Wil jij de spelregel lezen?"
REPLAY = "Wil jij nog een keer spelen?"
CLOSE = "Wil jij het programma sluiten?"
RESULT_BOX = "d_pelmo"


def wait_for(what, probe, limit=20):
    """Asks probe until it answers something true, for up to limit seconds. A window or box
    that goes while the bus is read fails one reading, not the test."""
    until, error = time.time() + limit, None
    while True:
        try:
            found = probe()
            if found:
                return found
        except Exception as e:  # pyatspi raises whatever the bus answered
            error = e
        if time.time() > until:
            fail(f"{what} never came ({limit} s)" + (f"; the bus said: {error}" if error else ""))
        time.sleep(0.1)


def read(app):
    return wait_for("a reading of the game window", lambda: Window(app))


# --- Qt's requests to the compositor -----------------------------------------------------------

NEW_TOPLEVEL = re.compile(r"-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
REQUEST = re.compile(
    r"-> xdg_toplevel@(\d+)\.(set_title|set_app_id|set_parent|set_min_size|set_max_size)\((.*)\)$")


def toplevels(log):
    """Every toplevel the game asked for, in order, as {title, app_id, parent, min_size,
    max_size}; the parent is the record of the toplevel named, as that object id stood when it
    was named, and a size the last one asked for ("0, 0": none)."""
    current, records = {}, []
    with open(log, errors="replace") as lines:
        for line in lines:
            line = line.rstrip()
            made = NEW_TOPLEVEL.search(line)
            if made:
                current[made[1]] = {"title": None, "app_id": None, "parent": None,
                                    "min_size": None, "max_size": None}
                records.append(current[made[1]])
                continue
            request = REQUEST.search(line)
            if not request or request[1] not in current:
                continue
            record = current[request[1]]
            if request[2] == "set_parent":
                parent = re.fullmatch(r"xdg_toplevel@(\d+)", request[3])
                record["parent"] = current.get(parent[1]) if parent else None
            else:
                record[request[2][len("set_"):]] = request[3].strip('"')
    return records


def check_toplevels(log, app_id, titles):
    """Waits until a toplevel of each title was asked for; then the game window's carries the
    app id, and every other one, a box, names the game window's as its parent and keeps its
    size."""
    def asked():
        records = toplevels(log)
        found = {r["title"] for r in records}
        return records if GAME in found and set(titles) <= found else None
    records = wait_for(f"a toplevel for each of {[GAME] + titles} in the log", asked)
    games = [r for r in records if r["title"] == GAME]
    if len(games) != 1:
        fail(f"{len(games)} toplevels are titled {GAME}")
    if games[0]["app_id"] != app_id:
        fail(f"the game window's app id is {games[0]['app_id']!r}, not {app_id!r}")
    for record in records:
        if record is games[0]:
            continue
        if record["parent"] is not games[0]:
            named = record["parent"] and record["parent"]["title"]
            fail(f"the box {record['title']!r} names {named!r} as its parent, not the game window")
        if record["min_size"] in (None, "0, 0") or record["min_size"] != record["max_size"]:
            fail(f"the box {record['title']!r} may change its size: at least"
                 f" {record['min_size']}, at most {record['max_size']}")


# --- the accessibility bus ---------------------------------------------------------------------

def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def top(app, title):
    """The showing window of that title, or None."""
    return next((w for w in app if w is not None and w.name == title and showing(w)), None)


def button_in(node, name):
    """The showing, enabled push button of that name under node, or None."""
    for child in node:
        if child is None or not showing(child):
            continue
        if (child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == name
                and child.getState().contains(pyatspi.STATE_SENSITIVE)):
            return child
        found = button_in(child, name)
        if found:
            return found
    return None


def press(app, title, name, last=False):
    """Presses the button (or card) of that name in the window of that title through its press
    action, and waits until the window or its boxes show the change; the last press ends the
    program, so there is nothing to wait for."""
    node = wait_for(f'the button "{name}" in "{title}"',
                    lambda: top(app, title) and button_in(top(app, title), name))
    before = wait_for("a reading of the game window", lambda: state(app))
    actions = node.queryAction()
    names = [actions.getName(i).lower() for i in range(actions.nActions)]
    if "press" not in names:
        fail(f'"{name}" has no press action, only {names}')
    actions.doAction(names.index("press"))
    if not last:
        wait_for(f'a change after pressing "{name}"', lambda: state(app) != before)


def state(app):
    window = Window(app)
    return (window.cards, window.buttons, window.boxes, window.backs)


def shoot(prefix, name):
    """A screenshot of the whole output, by the compositor itself."""
    folder = os.path.dirname(prefix)
    before = set(glob.glob(os.path.join(folder, "wayland-screenshot-*.png")))
    subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=30)
    taken = set(glob.glob(os.path.join(folder, "wayland-screenshot-*.png"))) - before
    if len(taken) != 1:
        fail(f"weston-screenshooter left {len(taken)} pictures for {name}")
    os.rename(taken.pop(), f"{prefix}-{name}.png")


# --- the two runs ------------------------------------------------------------------------------

def move(app, player, window):
    """One move with the press actions: attack, add, end the attack, beat, or take the table."""
    action, card = player.choose(window)
    if card:
        press(app, GAME, a11y.NAME_OF[card])
    press(app, GAME, {"throw": "werpen", "beat": "werpen", "end": "klaar met angrijpen",
                      "take": "kaarten nemen"}[action])


def deal(app):
    press(app, GAME, "Start")
    wait_for("six cards in the hand after Start", lambda: len(read(app).hand()) == 6)


def game(app, data, log, app_id, shots):
    shoot(shots, "rules")
    press(app, RULES, "No")
    deal(app)
    shoot(shots, "deal")
    player = Player(data)
    for _ in range(MAX_MOVES):
        window = read(app)
        if RESULT_BOX in window.boxes:
            break
        if window.boxes:
            fail(f"an unexpected box: {window.boxes}")
        move(app, player, window)
    else:
        fail(f"no result after {MAX_MOVES} moves")
    texts = read(app).boxes[RESULT_BOX]
    result = [t for t in texts if t in RESULTS]
    if not result:
        fail(f"the box {RESULT_BOX} tells no result: {texts}")
    shoot(shots, "result")
    press(app, RESULT_BOX, "OK")
    wait_for("the replay question", lambda: top(app, REPLAY))
    check_toplevels(log, app_id, [RULES, RESULT_BOX, REPLAY])
    press(app, REPLAY, "No", last=True)
    print(f"wayland_player: {result[0]}")


def glance(app, data, log, app_id, shots):
    press(app, RULES, "Yes")
    shoot(shots, "rules-panel")
    press(app, GAME, "OK")
    deal(app)
    shoot(shots, "deal")
    press(app, GAME, "close")
    wait_for("the close question", lambda: top(app, CLOSE))
    check_toplevels(log, app_id, [RULES, CLOSE])
    shoot(shots, "close")
    press(app, CLOSE, "Yes", last=True)


def main():
    mode, data, log, app_id, shots = sys.argv[1:6]
    app = a11y.find_app()
    wait_for("the rules question", lambda: top(app, RULES))
    check_toplevels(log, app_id, [RULES])
    {"game": game, "glance": glance}[mode](app, data, log, app_id, shots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
