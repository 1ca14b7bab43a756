"""Plays one whole game of the real d_pelmo with the keyboard alone, as a blind player with a
screen reader would: it reads the window over the accessibility bus (names, roles, states and
places of the controls) and acts only with xdotool keys, never the mouse.

    /usr/bin/python3 keyboard_player.py DATA-FOLDER LOG

Run it inside the session of keyboard_e2e.sh. Writes every key it sends to LOG; exits 0 once the
game is decided and No is answered to another game.
"""

import sys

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

    def move(self, app, window):
        """One move: attack, add, end the attack, beat, or take the table."""
        hand, table = window.hand(), window.table()
        if window.button("klaar met angrijpen"):
            on_table = {self.values[c - 1] for c in table}
            playable = [c for c in hand if not table or self.values[c - 1] in on_table]
            if playable and window.backs > 0:
                pick(window, self.weakest(window, playable))
                press(app, "werpen")
            elif window.button("klaar met angrijpen")[0][1]:
                press(app, "klaar met angrijpen")
            else:
                fail("no move in the attack")
            return
        # The card to beat: the attack card furthest right; the player's beaters lie lower.
        attacks = sorted((x, c) for c, (x, y) in table.items() if y < 210)
        beaters = [c for c in hand if attacks and self.beats(window, c, attacks[-1][1])]
        if beaters:
            pick(window, self.weakest(window, beaters))
            key("Escape")
        else:
            press(app, "kaarten nemen")

    def play_to_result(self, app, after_move=lambda: None):
        """Plays until the result box shows; returns its text and the number of moves. Each
        move waits for the game's answer (the cards moved or a box opened), then after_move."""
        window = wait_window(app, "the window before the first move")
        for moves in range(MAX_MOVES):
            result = [t for texts in window.boxes.values() for t in texts if t in RESULTS]
            if result:
                return result[0], moves
            if window.boxes:
                fail(f"an unexpected box: {window.boxes}")
            before = window.outcome()
            self.move(app, window)
            window = wait_window(app, f"the game's answer to move {moves + 1} ({before})",
                                 lambda w: w.outcome() != before)
            after_move()
        fail(f"no result after {MAX_MOVES} moves")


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
    result, moves = Player(sys.argv[1]).play_to_result(app)
    print(f"keyboard_player: {result} after {moves} moves")
    a11y.wait_active(app, Window(app).box_with(result))
    key("Return")
    answer(app, "Wil jij nog een keer spelen?", "n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
