"""The game window of a running d_pelmo as the accessibility bus shows it, and keys sent as a
person types them: shared by the end-to-end tests that play without a mouse.

Use /usr/bin/python3 (Debian's pyatspi is built for it) inside a session with the accessibility
bus and DISPLAY set.
"""

import datetime
import subprocess
import sys
import time

import pyatspi

SUITS = ["ruiten", "harten", "klaveren", "schoppen"]
RANKS = ["zeven", "acht", "negen", "tien", "boer", "vrouw", "heer", "aas"]
CARD_NAMES = {f"{s} {r}": 8 * i + j + 1 for i, s in enumerate(SUITS) for j, r in enumerate(RANKS)}
NAME_OF = {number: name for name, number in CARD_NAMES.items()}
TRUMP_NAMES = {"troef ruiten": "karo", "troef harten": "herz", "troef klaveren": "kreux",
               "troef schoppen": "pik"}
log = None  # where every key sent is written, if anywhere


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def key(name):
    if log:
        log.write(name + "\n")
        log.flush()
    subprocess.run(["xdotool", "key", name], check=True)
    time.sleep(0.12)


def find_app(timeout=30):
    until = time.time() + timeout
    while time.time() < until:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "d_pelmo":
                return app
        time.sleep(0.3)
    fail("d_pelmo never showed on the accessibility bus")


class Window:
    """What the accessibility bus tells of the game window and its boxes right now."""

    def __init__(self, app):
        self.cards = {}      # card number -> (x, y) of the showing face, in the client area
        self.buttons = []    # (name, sensitive, focused) of each showing push button
        self.boxes = {}      # title -> texts of each open box
        self.backs = 0
        self.trump = None
        self.origin = (0, 0)
        for window in app:
            if window is None or not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if window.name == "PELMO":
                self.origin = window.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
                self._walk(window)
            else:
                self.boxes[window.name] = self._texts(window)

    def _walk(self, node):
        for child in node:
            if child is None:
                continue
            state = child.getState()
            if not state.contains(pyatspi.STATE_SHOWING):
                continue
            role, name = child.getRole(), child.name
            if role == pyatspi.ROLE_PUSH_BUTTON and name in CARD_NAMES:
                x, y = child.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
                self.cards[CARD_NAMES[name]] = (x - self.origin[0], y - self.origin[1])
            elif role == pyatspi.ROLE_PUSH_BUTTON:
                self.buttons.append((name, state.contains(pyatspi.STATE_SENSITIVE),
                                     state.contains(pyatspi.STATE_FOCUSED)))
            elif role == pyatspi.ROLE_IMAGE and name == "dichte kaart":
                self.backs += 1
            elif role == pyatspi.ROLE_IMAGE and name in TRUMP_NAMES:
                self.trump = TRUMP_NAMES[name]
            self._walk(child)

    def _texts(self, node):
        texts = [node.name]
        for child in node:
            if child is not None:
                texts += self._texts(child)
        return [t for t in texts if t]

    def hand(self):
        """The hand left to right: the cards in the row at the bottom."""
        return [c for c, (x, y) in sorted(self.cards.items(), key=lambda e: e[1][0]) if y >= 300]

    def table(self):
        return {c: place for c, place in self.cards.items() if place[1] < 300}

    def button(self, name):
        return [b for b in self.buttons if b[0] == name]


def pick(window, card):
    """Home, Right to the card, and Up: the card is chosen as a click would choose it."""
    key("Home")
    for _ in range(window.hand().index(card)):
        key("Right")
    key("Up")


def press(app, name):
    """Tab to the shown, enabled button of that name and press it with Space; returns the moment
    just before the Space."""
    for _ in range(12):
        focused = [b for b in Window(app).buttons if b[2]]
        if focused and focused[0][0] == name and focused[0][1]:
            moment = datetime.datetime.now()
            key("space")
            return moment
        key("Tab")
    fail(f"Tab never reached the button \"{name}\"")
