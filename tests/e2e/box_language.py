"""Reads the buttons of d_pelmo's first question box over the accessibility bus and answers it
with the key given: the letter of Yes in the desktop's language.

    /usr/bin/python3 box_language.py YES NO KEY

Exits 0 when the box's buttons read YES and NO and the key closed it.
"""

import sys
import time

import pyatspi

import a11y_window as a11y
from a11y_window import fail, key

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
    until = time.time() + 20
    while box(app) is None and time.time() < until:
        time.sleep(0.2)
    question = box(app) or fail("no rules question")
    names = buttons(question)
    if names != [yes, no]:
        fail(f"the question box's buttons read {names}, not {[yes, no]}")
    key(answer)
    for _ in range(50):
        if box(app) is None:
            print(f"box_language: {yes} / {no}, answered with {answer}")
            return 0
        time.sleep(0.1)
    fail(f"{answer} did not answer the box")


if __name__ == "__main__":
    sys.exit(main())
