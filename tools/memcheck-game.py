#!/usr/bin/env python3
"""Plays whole games through pelmo-driver: reads the state with `dump` before every move and
chooses a legal one, so each game runs to its end whatever the computer does. Answers No to the
rules question, Yes to the replay question between games and No after the last, so the window
closes and the driver ends.

    tools/memcheck-game.py [--order N1,...,N32]... [--log FILE] -- DRIVER [ARGS...]

Run it in the folder with the card files (data/). DRIVER may be wrapped, e.g. in valgrind.
Exits non-zero when the driver fails or a game does not end within MAX_MOVES.
"""

import argparse
import json
import subprocess
import sys

# Two short games that between them cover every kind of bout (the computer beats and fails to
# beat, the player beats, takes the table and is thrown in upon), a win, a loss and a replay.
DEFAULT_ORDERS = [
    [6, 16, 25, 9, 2, 1, 5, 22, 19, 31, 12, 11, 27, 29, 23, 7,
     14, 15, 24, 18, 21, 28, 4, 13, 26, 32, 8, 20, 10, 30, 17, 3],
    [16, 10, 4, 24, 13, 32, 5, 3, 25, 1, 28, 18, 31, 2, 8, 17,
     12, 26, 22, 29, 19, 15, 30, 23, 11, 7, 14, 27, 21, 20, 6, 9],
]
# Far more than a game needs; a player that makes no progress stops here instead of hanging.
MAX_MOVES = 400


class Driver:
    def __init__(self, command, log):
        self.process = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.log = log

    def send(self, line):
        if self.log:
            self.log.write(line + "\n")
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def dump(self):
        self.send("dump")
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the driver ended without answering dump (status %s)"
                               % self.process.wait())
        return json.loads(line)

    def finish(self):
        self.process.stdin.close()
        return self.process.wait()


def visible(state, name):
    return state["controls"][name]["visible"]


def enabled(state, name):
    control = state["controls"][name]
    return control["visible"] and control["enabled"]


def value(state, card):
    return state["Values"][card - 1]


def suit(state, card):
    return state["Suits"][card - 1]


def is_trump(state, card):
    return suit(state, card) == state["TrumpSuit"]


def weakest(state, cards):
    """Plain cards before trumps, lowest value first: the usual way to keep the strong ones."""
    return min(cards, key=lambda card: (is_trump(state, card), value(state, card), card))


def beats(state, card, attack):
    if suit(state, card) == suit(state, attack) and value(state, card) > value(state, attack):
        return True
    return is_trump(state, card) and not is_trump(state, attack)


def next_move(state):
    """The commands of the next move, or None when no move is possible."""
    hand = state["PlayerHand"]
    table = state["TableCards"]
    if visible(state, "Button2"):  # the player attacks
        # A bout opens with any card; more cards may follow while their values are on the table
        # and the computer still holds a card.
        on_table = {value(state, card) for card in table}
        playable = [card for card in hand if not table or value(state, card) in on_table]
        if playable and (not table or state["ComputerCount"] > 0):
            return ["click Image%d" % weakest(state, playable), "click Button2"]
        if enabled(state, "Button5"):
            return ["click Button5"]
        return None
    if visible(state, "Button6"):  # the player defends
        if table:
            beaters = [card for card in hand if beats(state, card, table[-1])]
            if beaters:
                return ["click Image%d" % weakest(state, beaters), "click Button6"]
        if enabled(state, "Button7"):
            return ["click Button7"]
    return None


def play_game(driver, order):
    """Deals `order` and plays until the game is decided; returns the moves and the boxes shown."""
    driver.send("order " + " ".join(map(str, order)))
    driver.send("click Button1")
    events = []
    for moves in range(MAX_MOVES):
        state = driver.dump()
        events += [message["text"] for message in state["messages"]]
        # Decided: the window has closed, or "Start" is enabled again for the next game.
        if state["closed"] or enabled(state, "Button1"):
            return moves, events
        commands = next_move(state)
        if commands is None:
            raise RuntimeError("no move possible in this state: %s" % json.dumps(
                {key: state[key] for key in state if key != "controls"}))
        for command in commands:
            driver.send(command)
    raise RuntimeError("a game did not end within %d moves" % MAX_MOVES)


def play(driver, orders):
    driver.send("answer no")  # the rules question
    for game in range(len(orders)):
        driver.send("answer yes" if game + 1 < len(orders) else "answer no")  # replay?
    driver.send("create")
    results = []
    for order in orders:
        results.append(play_game(driver, order))
    if not driver.dump()["closed"]:
        raise RuntimeError("the window is still open after the last game")
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("--order", action="append",
                        help="the talon of one game, 32 comma-separated card numbers")
    parser.add_argument("--log", help="write the commands sent to this file")
    parser.add_argument("driver", nargs="+", help="the driver command")
    args = parser.parse_args()
    orders = ([[int(n) for n in order.split(",")] for order in args.order]
              if args.order else DEFAULT_ORDERS)

    log = open(args.log, "w") if args.log else None
    driver = Driver(args.driver, log)
    try:
        results = play(driver, orders)
    except (RuntimeError, BrokenPipeError, json.JSONDecodeError) as error:
        driver.process.kill()
        print("memcheck-game: %s" % error, file=sys.stderr)
        return 1
    status = driver.finish()
    if status < 0:  # killed by a signal
        print("memcheck-game: the driver died of signal %d" % -status, file=sys.stderr)
        status = 128 - status
    for number, (moves, events) in enumerate(results, 1):
        print("memcheck-game: game %d: %d moves; %s" % (number, moves, " / ".join(events)))
    print("memcheck-game: driver status %d" % status)
    return status


if __name__ == "__main__":
    sys.exit(main())
