"""Listens to what Orca says of the real d_pelmo: reads Orca's debug log (its SPEECH OUTPUT lines)
while it plays with keys, and checks that Orca spoke the trump after the deal, the hand, the card
under the cursor after Home, Right and End, a card the computer laid, and, once the game is
played out, the result and the replay question.

    /usr/bin/python3 orca_check.py ORCA-LOG DATA-FOLDER

Run it inside the session of orca_e2e.sh. Prints each thing heard with its delay.
"""

import datetime
import sys

import a11y_window as a11y
from a11y_window import NAME_OF, Window, fail, key, pick, press, wait_window
from keyboard_player import Player, answer
from orca_speech import OrcaSpeech, act

ORCA_LOG, DATA = sys.argv[1], sys.argv[2]
speech = OrcaSpeech(ORCA_LOG, "orca_check")
spoken_since, hear = speech.spoken_since, speech.hear


def says_card(card):
    name = NAME_OF[card]
    return lambda text: text.rstrip(".").removesuffix(" push button") == name


def main():
    app = a11y.find_app()
    hear("the rules question", datetime.datetime.now() - datetime.timedelta(seconds=60),
         lambda t: "Wil jij de spelregel lezen?" in t, timed=False)
    answer(app, "Wil jij de spelregel lezen?", "n")
    dealt = press(app, "Start")
    window = wait_window(app, "six cards after \"Start\"", lambda w: len(w.hand()) == 6)
    hand = window.hand()
    trump = {"karo": "ruiten", "herz": "harten", "kreux": "klaveren", "pik": "schoppen"}
    hear("the trump", dealt, lambda t: t.rstrip(".") == "troef " + trump[window.trump])
    hear("the hand", dealt, lambda t: t.rstrip(".") == ", ".join(NAME_OF[c] for c in hand))

    hear("the first card after Home", act("Home"), says_card(hand[0]))
    hear("the second card after Right", act("Right"), says_card(hand[1]))
    hear("the last card after End", act("End"), says_card(hand[-1]))

    # Attack with the leftmost card and end the attack, until the computer lays a card.
    for _ in range(20):
        window = Window(app)
        if not window.button("klaar met angrijpen"):
            fail("the player no longer attacks")
        before, hand = window.table(), window.hand()
        if not before:
            pick(window, window.hand()[0])
            moment = press(app, "werpen")
        else:
            moment = press(app, "klaar met angrijpen")
        outcome = window.outcome()
        after = wait_window(app, "the game's answer to the attack",
                            lambda w: w.outcome() != outcome)
        computer = [c for c in after.table() if c not in before and c not in hand]
        if computer:
            hear("the card the computer laid", moment, says_card(computer[-1]))
            break
    else:
        fail("the computer never laid a card")

    orca = speech.watch()
    # Orca may speak the result long before the bus shows the box on a loaded machine: the
    # result and the replay question are heard from the last move on.
    result, _, since = Player(DATA).play_to_result(
        app, lambda: a11y.wait_for("Orca's catching up with the game", orca.still, timeout=60))
    hear("the result", since, lambda t: result in t, timed=False)
    a11y.wait_active(app, Window(app).box_with(result))
    key("Return")
    hear("the replay question", since, lambda t: "Wil jij nog een keer spelen?" in t, timed=False)
    answer(app, "Wil jij nog een keer spelen?", "n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
