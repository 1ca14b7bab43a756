"""Listens to what Orca says of the page in Firefox: reads Orca's debug log (its SPEECH OUTPUT
lines) while it plays with keys, Orca in its default mode, and checks that Orca spoke the rules
question as the page opened, the trump and the hand after "Start", the card under the cursor
after Home, Right and End, every card the computer laid, and the result of the game played out.
It attacks with its leftmost card and takes whatever the computer leads, so the game ends.

    /usr/bin/python3 orca_page_check.py ORCA-LOG [GAMES [URL]]

Plays GAMES games (one by default), each after the page's own "Opnieuw starten". Without a URL
the page is open already, served by serve-web at its own port. The table's name and size are
the site's (design.json, written from the window's design).

Run it inside the session of orca_page_e2e.sh. Prints each thing heard with its delay.
"""

import datetime
import json
import re
import subprocess
import sys
import time
import urllib.parse
import urllib.request

import pyatspi

from a11y_window import CARD_NAMES, NAME_OF, fail, key, wait_for
from orca_speech import OrcaSpeech, act

ORCA_LOG = sys.argv[1]
URL = sys.argv[3] if len(sys.argv) > 3 else None
with urllib.request.urlopen(urllib.parse.urljoin(URL or "http://127.0.0.1:8000/", "design.json"),
                            timeout=30) as described:
    DESIGN = json.load(described)
TITLE = DESIGN["title"]
speech = OrcaSpeech(ORCA_LOG, "orca_page_check")
spoken_since, hear = speech.spoken_since, speech.hear
TRUMPS = {"troef ruiten", "troef harten", "troef klaveren", "troef schoppen"}


def caught_up():
    log = speech.watch()
    wait_for("Orca's catching up with the page", log.still, timeout=60)


def document():
    """The page's document in Firefox, once it is there."""
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or "firefox" not in (app.name or "").lower():
                continue
            found = pyatspi.findDescendant(
                app, lambda n: n is not None and n.getRole() in (
                    pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_EMBEDDED) and n.name == TITLE)
            if found:
                return found
        return None
    return wait_for("the page in Firefox on the accessibility bus", find, timeout=90)


class Page:
    """What the accessibility tree tells of the page right now."""

    def __init__(self, doc):
        self.cards = {}    # card number -> (x, y) in the table's own pixels
        self.buttons = {}  # name -> (sensitive, focused) of each showing push button
        self.images = []
        self.dialog = None
        table = pyatspi.findDescendant(doc, lambda n: n is not None and n.name == TITLE
                                       and n.getRole() == pyatspi.ROLE_LANDMARK)
        extents = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) if table else None
        self.scale = extents.width / DESIGN["width"] if extents and extents.width else 1
        self.origin = (extents.x, extents.y) if extents else (0, 0)
        self._walk(doc)

    def _walk(self, node):
        for child in node:
            if child is None:
                continue
            state = child.getState()
            role, name = child.getRole(), child.name
            if role == pyatspi.ROLE_DIALOG and state.contains(pyatspi.STATE_SHOWING):
                self.dialog = child
            if not state.contains(pyatspi.STATE_SHOWING):
                continue
            if role == pyatspi.ROLE_PUSH_BUTTON and name in CARD_NAMES:
                x, y = child.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
                self.cards[CARD_NAMES[name]] = ((x - self.origin[0]) / self.scale,
                                                (y - self.origin[1]) / self.scale)
            elif role == pyatspi.ROLE_PUSH_BUTTON:
                self.buttons[name] = (state.contains(pyatspi.STATE_SENSITIVE)
                                      and state.contains(pyatspi.STATE_ENABLED),
                                      state.contains(pyatspi.STATE_FOCUSED))
            elif role == pyatspi.ROLE_IMAGE:
                self.images.append(name)
            self._walk(child)

    def hand(self):
        """The hand left to right: the cards in the bottom row, raised or not."""
        row = [(x, c) for c, (x, y) in self.cards.items() if y >= 300]
        return [c for _, c in sorted(row)]

    def table(self):
        return {c for c, (_, y) in self.cards.items() if y < 300}

    def can_press(self, name):
        return self.buttons.get(name, (False, False))[0]

    def focused(self):
        return next((name for name, (_, focused) in self.buttons.items() if focused), None)

    def trump(self):
        return next((name for name in self.images if name in TRUMPS), None)


def read(doc, what, test):
    """Reads the page until `test` holds for two reads alike; returns the last."""
    last = []

    def probe():
        page = Page(doc)
        seen = (sorted(page.cards.items()), sorted(page.buttons.items()), page.dialog is None)
        agreed = bool(last) and last[0] == seen
        last[:] = [seen]
        return page if agreed and test(page) else None
    return wait_for(what, probe)


def tab_to(doc, name):
    """Tab until the button `name` has the focus, each Tab once the last one has moved it."""
    for _ in range(10):
        now = Page(doc).focused()
        if now == name:
            return
        key("Tab")
        wait_for(f"the focus to move on from \"{now}\" towards \"{name}\"",
                 lambda: Page(doc).focused() not in (None, now), timeout=30)
    fail(f"Tab never reached \"{name}\"")


def hear_box(what, since, text, timeout=30):
    """Waits until Orca says the box with `text` as it opens, and then its focused button."""
    until = time.monotonic() + timeout
    while time.monotonic() < until:
        heard = spoken_since(since)
        at = next((i for i, (_, said) in enumerate(heard) if text in said), None)
        if at is not None and at + 1 < len(heard):
            button = heard[at + 1][1]
            if not button.rstrip(".").endswith("push button"):
                fail(f"Orca said {what}, then '{button}', not the focused button")
            print(f"orca_page_check: heard {what}: '{heard[at][1]}', then '{button}'")
            return
        time.sleep(0.05)
    fail(f"Orca did not say {what} and its button within {timeout} s; it said: "
         f"{[said for _, said in spoken_since(since)]}")


def says_card(card):
    name = NAME_OF[card]
    return lambda text: re.sub(r"[.,]? *(push )?button\.?$", "", text).strip() == name


def page_shows():
    """Whether a Firefox on the bus shows the page now."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or "firefox" not in (app.name or "").lower():
            continue
        if pyatspi.findDescendant(app, lambda n: n is not None and n.name == TITLE and n.getRole()
                                  in (pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_EMBEDDED)):
            return True
    return False


def open_page(url, opened):
    """Waits for the page's first question. A fresh profile's Firefox sometimes starts over on
    its own just after it showed the page, and then shows an empty tab: once the page it showed
    has gone, the page is typed into its address bar again, as a person would. Returns the moment
    the page began to open."""
    for _ in range(3):
        shown = False
        until = time.monotonic() + 120
        while time.monotonic() < until:
            if any("Wil jij de spelregel lezen?" in t for _, t in spoken_since(opened)):
                return opened
            try:
                showing = page_shows()
            except Exception:  # an object that went away while it was read
                showing = shown
            if shown and not showing:
                break
            shown = shown or showing
            time.sleep(0.5)
        else:
            fail(f"Orca did not say the rules question; it said: "
                 f"{[t for _, t in spoken_since(opened)]}")
        print("orca_page_check: Firefox started over without the page; it is opened again")
        wait_for("Firefox on the bus again", lambda: any(
            a is not None and "firefox" in (a.name or "").lower()
            and pyatspi.findDescendant(a, lambda n: n is not None and n.getRole() == pyatspi.ROLE_DOCUMENT_WEB)
            for a in pyatspi.Registry.getDesktop(0)), timeout=60)
        caught_up()
        key("ctrl+l")
        opened = datetime.datetime.now()
        subprocess.run(["xdotool", "type", "--delay", "20", url], check=True)
        key("Return")
    fail("Firefox never kept the page open")


def play(opened, url=None):
    """One game from the page's opening, `opened` the moment it began to open."""
    if url:
        opened = open_page(url, opened)
    hear_box("the rules question", opened, "Wil jij de spelregel lezen?", timeout=90)
    doc = document()
    caught_up()
    # The focus comes to "Start" once the question is answered, by the program once it runs.
    hear("the focus on Start", act("n"), lambda t: "Start push button" in t)
    # The first screen's box is the program's once it runs: the question was said once.
    asked = [t for _, t in spoken_since(opened) if "Wil jij de spelregel lezen?" in t]
    if len(asked) != 1:
        fail(f"Orca said the rules question {len(asked)} times: {asked}")
    caught_up()
    dealt = act("space")
    page = read(doc, "six cards after \"Start\"", lambda p: len(p.hand()) == 6)
    hand = page.hand()
    names = ", ".join(NAME_OF[c] for c in hand)
    hear("the trump and the hand", dealt, lambda t: page.trump() in t and names in t)

    caught_up()
    hear("the first card after Home", act("Home"), says_card(hand[0]))
    caught_up()
    hear("the second card after Right", act("Right"), says_card(hand[1]))
    caught_up()
    hear("the last card after End", act("End"), says_card(hand[-1]))

    # Attack with the leftmost card and end the attack; take what the computer leads.
    heard_laid = 0
    for _ in range(80):
        caught_up()
        page = Page(doc)
        if page.dialog is not None:
            break
        before, held = page.table(), set(page.hand())
        if page.can_press("kaarten nemen"):
            tab_to(doc, "kaarten nemen")
            moment = act("space")
        elif page.can_press("klaar met angrijpen"):
            tab_to(doc, "klaar met angrijpen")
            moment = act("space")
        else:
            key("Home")
            hear("the picked card", act("Up"), lambda t: "gekozen" in t)
            tab_to(doc, "werpen")
            moment = act("space")
        after = read(doc, "the page's answer to the move",
                     lambda p: p.dialog is not None or p.table() != before or set(p.hand()) != held)
        for card in sorted(after.table() - before - held):
            hear("the card the computer laid", moment, lambda t, n=NAME_OF[card]: n in t)
            heard_laid += 1
    else:
        fail("the game did not end")
    if heard_laid == 0:
        fail("the computer never laid a card")
    # Heard from the last move on: on a loaded machine Orca may say the result long before the
    # page's tree shows its box.
    since = moment
    said = hear("the result", since, lambda t: "Je hebt verloren!" in t or "Je hebt gewonnen!" in t)
    hear_box("the result box", since, "Je hebt verloren!" if "verloren" in said else "Je hebt gewonnen!")
    caught_up()
    hear_box("the replay question", act("Return"), "Wil jij nog een keer spelen?")
    caught_up()
    hear("the end of the program", act("n"), lambda t: "afgesloten" in t)


def main():
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    opened = datetime.datetime.now() - datetime.timedelta(seconds=5)
    for run in range(1, runs + 1):
        print(f"orca_page_check: game {run} of {runs}")
        play(opened, URL if run == 1 else None)
        if run < runs:
            # The page's own way to start again: Tab to its button, Space.
            caught_up()
            key("Tab")
            caught_up()
            opened = act("space")
    return 0


if __name__ == "__main__":
    sys.exit(main())
