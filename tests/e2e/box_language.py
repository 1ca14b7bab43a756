"""Reads the buttons of d_pelmo's first question box over the accessibility bus and answers it
with the key given: the letter of Yes in the desktop's language.

    /usr/bin/python3 box_language.py YES NO KEY

Exits 0 when the box's buttons read YES and NO and the key closed it.
"""

import sys

import pyatspi

import a11y_window as a11y
from a11y_window import fail, key, wait_for

QUESTION = "Wil jij de spelregel lezen?"


def buttons(node):
    found = []
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            found.append(child.name)
        found += buttons(child)
    return found


def box(app):
    for window in app:
        if window is not None and window.name == QUESTION:
            return window
    return None


def main():
    yes, no, answer = sys.argv[1:4]
    app = a11y.find_app()
    question = wait_for("the rules question", lambda: box(app))
    names = buttons(question)  # made before the box shows
    if names != [yes, no]:
        fail(f"the question box's buttons read {names}, not {[yes, no]}")
    a11y.wait_active(app, QUESTION)
    key(answer)
    wait_for(f"the end of the box after {answer}", lambda: box(app) is None)
    print(f"box_language: {yes} / {no}, answered with {answer}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
