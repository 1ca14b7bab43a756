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


def wait_for(what, probe, timeout=30):
    """Calls probe until it returns something true, and returns that; fails after `timeout`
    seconds saying that `what` never came. The limit is generous: a loaded machine answers
    many times slower than a quiet one, and a passing test waits no longer than it must."""
    until = time.monotonic() + timeout
    error = None
    while True:
        try:
            found = probe()
            if found:
                return found
        except Exception as e:  # an object that went away while it was read: read again
            error = e
        if time.monotonic() >= until:
            detail = f"; the last read failed: {error}" if error else ""
            fail(f"{what} never came (waited {timeout} s){detail}")
        time.sleep(0.1)


def key(name):
    """Sends one key to the window that has the keyboard. The game takes keys in the order
    sent, so nothing waits between them; what reads the answer waits for it."""
    if log:
        log.write(name + "\n")
        log.flush()
    subprocess.run(["xdotool", "key", name], check=True)


def find_app():
    def app():
        apps = pyatspi.Registry.getDesktop(0)
        return next((a for a in apps if a is not None and a.name == "d_pelmo"), None)
    return wait_for("d_pelmo on the accessibility bus", app)


def active_window(app):
    """The title of the window of the game that has the keyboard, or None."""
    for window in app:
        if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
            return window.name
    return None


def wait_active(app, title):
    """Waits until the window titled `title` has the keyboard: a key sent before then goes to
    another window, or nowhere."""
    wait_for(f'the keyboard in the window "{title}"', lambda: active_window(app) == title)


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

    def focused(self):
        return next((b[0] for b in self.buttons if b[2]), None)

    def everything(self):
        return (sorted(self.cards.items()), self.buttons, self.boxes, self.backs, self.trump)

    def outcome(self):
        """What a move changes: which cards lie where, and the boxes open."""
        return sorted(self.hand()), sorted(self.table()), sorted(self.boxes)

    def box_with(self, text):
        """The title of the open box that shows `text`, or None."""
        return next((title for title, texts in self.boxes.items() if text in texts), None)


def wait_window(app, what, test=lambda window: True, timeout=30):
    """Reads the window until `test` holds and a second read agrees, and returns it: a read
    that crosses a move the game is making mixes the state before with the state after."""
    last = []

    def read():
        window = Window(app)
        agreed = bool(last) and window.everything() == last[-1].everything()
        last[:] = [window]
        return window if agreed and test(window) else None
    return wait_for(what, read, timeout)


def pick(window, card):
    """Home, Right to the card, and Up: the card is chosen as a click would choose it."""
    key("Home")
    for _ in range(window.hand().index(card)):
        key("Right")
    key("Up")


def press(app, name):
    """Tab to the shown, enabled button of that name and press it with Space; returns the moment
    just before the Space."""
    wait_active(app, "PELMO")
    for _ in range(12):
        window = Window(app)
        focused = window.focused()
        if focused == name and window.button(name)[0][1]:
            moment = datetime.datetime.now()
            key("space")
            return moment
        key("Tab")
        wait_for(f'the focus to leave "{focused}" after Tab',
                 lambda: Window(app).focused() != focused)
    fail(f"Tab never reached the button \"{name}\"")
