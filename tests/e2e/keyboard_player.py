"""Plays one whole game of the real d_pelmo with the keyboard alone, as a blind player with a
screen reader would: it reads the window over the accessibility bus (names, roles, states and
places of the controls) and acts only with xdotool keys, never the mouse.

    /usr/bin/python3 keyboard_player.py DATA-FOLDER LOG

Run it inside the session of keyboard_e2e.sh. Writes every key it sends to LOG; exits 0 once the
game is decided and No is answered to another game.
"""

import datetime
import subprocess
import sys
import time

import a11y_window as a11y
from a11y_window import Window, fail, key, pick, press, wait_window

MAX_MOVES = 300
RESULTS = ("Je hebt gewonnen!", "Je hebt verloren!")


class Player:
    """Attacks with its weakest card that may go, beats with its weakest card that beats, and
    takes the table otherwise; plain cards before trumps."""

    def __init__(self, data):
        self.values = [int(v) for v in open(f"{data}/werte.txt").read().split()[:32]]
        self.suits = [line.rstrip("\r\n") for line in open(f"{data}/sorten.txt", newline="")][:32]

    def trump_card(self, window, card):
        return self.suits[card - 1] == window.trump

    def beats(self, window, card, attack):
        if self.suits[card - 1] == self.suits[attack - 1]:
            return self.values[card - 1] > self.values[attack - 1]
        return self.trump_card(window, card) and not self.trump_card(window, attack)

    def weakest(self, window, cards):
        return min(cards, key=lambda c: (self.trump_card(window, c), self.values[c - 1], c))

    def choose(self, window):
        """The next move: ("throw", card), ("end", None), ("beat", card) or ("take", None)."""
        hand, table = window.hand(), window.table()
        if window.button("klaar met angrijpen"):
            on_table = {self.values[c - 1] for c in table}
            playable = [c for c in hand if not table or self.values[c - 1] in on_table]
            if playable and window.backs > 0:
                return "throw", self.weakest(window, playable)
            if window.button("klaar met angrijpen")[0][1]:
                return "end", None
            fail("no move in the attack")
        # The card to beat: the attack card furthest right; the player's beaters lie lower.
        attacks = sorted((x, c) for c, (x, y) in table.items() if y < 210)
        beaters = [c for c in hand if attacks and self.beats(window, c, attacks[-1][1])]
        return ("beat", self.weakest(window, beaters)) if beaters else ("take", None)

    def move(self, app, window):
        """One move with the keys: attack, add, end the attack, beat, or take the table."""
        action, card = self.choose(window)
        if card:
            pick(window, card)
        if action == "beat":
            key("Escape")
        else:
            names = {"throw": "werpen", "end": "klaar met angrijpen", "take": "kaarten nemen"}
            press(app, names[action])

    def play_to_result(self, app, after_move=lambda: None):
        """Plays until the result box shows; returns its text, the number of moves and the
        moment just before the last move began (what the result brought came after it). Each
        move waits for the game's answer (the cards moved or a box opened), then after_move."""
        window = wait_window(app, "the window before the first move")
        last_move = datetime.datetime.now()
        for moves in range(MAX_MOVES):
            result = [t for texts in window.boxes.values() for t in texts if t in RESULTS]
            if result:
                return result[0], moves, last_move
            if window.boxes:
                fail(f"an unexpected box: {window.boxes}")
            before = window.outcome()
            last_move = datetime.datetime.now()
            self.move(app, window)
            window = wait_window(app, f"the game's answer to move {moves + 1} ({before})",
                                 lambda w: w.outcome() != before)
            after_move()
        fail(f"no result after {MAX_MOVES} moves")


def decided(window):
    return any(t in RESULTS for texts in window.boxes.values() for t in texts)


def no_box_for(app, seconds, after, may_decide=False):
    """Watches the window for `seconds`: fails if a box opens or the game window goes. Where the
    move may have decided the game, its result box ends the watch."""
    until = time.time() + seconds
    while time.time() < until:
        window = Window(app)
        if may_decide and decided(window):
            return
        if window.boxes:
            fail(f"{after} opened a box: {window.boxes}")
        if not window.buttons:
            fail(f"the game window went after {after}")
        time.sleep(0.1)


def hold_return(seconds):
    a11y.log.write("Return (held)\n")
    subprocess.run(["xdotool", "keydown", "Return"], check=True)
    time.sleep(seconds)  # the hold itself: the X server repeats the key meanwhile
    subprocess.run(["xdotool", "keyup", "Return"], check=True)


def check_keys_act_only_where_put(app, player):
    """Right after "Start": a second Space presses nothing; after a throw with "werpen" a held
    Return presses nothing; in a defence, after "werpen" with Space, a pick with Up and Space
    never take the table. Plays the moves in between as the player does."""
    key("space")
    no_box_for(app, 1.5, "a second Space after Start")
    window = Window(app)
    hand = window.hand()
    if window.button("klaar met angrijpen") and window.backs > 0:
        player.move(app, window)  # an attack with "werpen" and Space
        wait_window(app, "the thrown card on the table", lambda w: len(w.hand()) < len(hand))
        hold_return(1.5)
        no_box_for(app, 1.0, "Return held after a throw")
    window = wait_window(app, "the window after the held Return")
    for moves in range(MAX_MOVES):
        if window.boxes:
            print("keyboard_player: the game ended before a defence")
            return
        action, card = player.choose(window)
        if action == "beat":
            check_defence(app, window, card)
            return
        before = window.outcome()
        player.move(app, window)
        window = wait_window(app, f"the game's answer to move {moves + 1} ({before})",
                             lambda w: w.outcome() != before)


def check_defence(app, window, beater):
    """Beats with "werpen" and Space, then picks the first card with Up and presses Space."""
    pick(window, beater)
    press(app, "werpen")
    window = wait_window(app, "the beat", lambda w: beater not in w.hand() or w.boxes)
    if window.boxes:
        return
    hand, table = window.hand(), window.table()
    if hand:
        pick(window, hand[0])
    key("space")
    # A beat that ends the bout draws the hand up from the talon; only taking the table brings
    # the table's own cards into the hand.
    no_box_for(app, 1.0, "Up and Space after a beat", may_decide=True)
    after = wait_window(app, "the window after Up and Space")
    taken = set(table) & set(after.hand())
    if taken:
        fail(f"Up and Space after a beat took the table: cards {sorted(taken)} came into the hand"
             f" (hand {len(hand)} -> {len(after.hand())}, table {len(table)} -> {len(after.table())})")
    still = "in the defence" if window.button("kaarten nemen") else "after the defence"
    print(f"keyboard_player: Up and Space {still}: hand {len(hand)} -> {len(after.hand())}")


def answer(app, question, letter):
    """Waits for the question box to take the keyboard and answers it with the letter; what
    follows waits for the answer's effect."""
    wait_window(app, f'the question "{question}"', lambda w: question in w.boxes)
    a11y.wait_active(app, question)
    key(letter)


def main():
    a11y.log = open(sys.argv[2], "w")
    app = a11y.find_app()
    answer(app, "Wil jij de spelregel lezen?", "n")
    press(app, "Start")
    wait_window(app, "six cards after \"Start\"", lambda w: len(w.hand()) == 6)
    check_keys_act_only_where_put(app, Player(sys.argv[1]))
    result, moves, _ = Player(sys.argv[1]).play_to_result(app)
    print(f"keyboard_player: {result} after {moves} moves")
    a11y.wait_active(app, Window(app).box_with(result))
    key("Return")
    answer(app, "Wil jij nog een keer spelen?", "n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
