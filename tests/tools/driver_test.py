"""The script driver from the outside: its commands, its JSON and its exit statuses."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

DRIVER = sys.argv.pop(1)
DATA = sys.argv.pop(1)
ORDER = "9 2 19 28 13 6 11 1 17 25 23 16 3 4 5 7 8 10 12 14 15 18 20 21 22 24 26 27 29 30 31 32"


def run(script, cwd=DATA):
    done = subprocess.run([DRIVER], input=script, capture_output=True, text=True, cwd=cwd,
                          timeout=60)
    dumps = [json.loads(line) for line in done.stdout.splitlines()]
    return done.returncode, dumps, done.stderr


class DriverTest(unittest.TestCase):
    def test_a_dealt_game_and_its_dump(self):
        status, dumps, _ = run(f"answer no\ncreate\norder {ORDER}\nclick Button1\n"
                               "click Image9\nclick Button2\ndump\n")
        self.assertEqual(status, 0)
        (state,) = dumps
        self.assertEqual(state["Order"], [int(n) for n in ORDER.split()])
        self.assertEqual(state["TableCards"], [9, 11])
        self.assertEqual(state["PlayerHand"], [6, 2, 19, 28, 13])
        self.assertEqual(state["TrumpSuit"], "pik")
        self.assertEqual(state["messages"], [{"kind": "question",
                                              "text": "Wil jij de spelregel lezen?"}])
        controls = state["controls"]
        self.assertEqual(len(controls), 82)
        self.assertEqual(controls["Image9"], {"left": 0, "top": 200, "visible": True})
        self.assertEqual(controls["Label1"]["text"], "12/32")
        self.assertEqual(controls["Button5"]["enabled"], True)

    def test_cursor_keys_choose_a_card_as_a_click_does(self):
        start = f"answer no\ncreate\norder {ORDER}\nclick Button1\n"
        _, (by_keys,), _ = run(start + "key End\nkey Left\nkey Home\nkey Right\nkey Up\ndump\n")
        _, (by_click,), _ = run(start + "click Image2\ndump\n")
        self.assertEqual(by_keys, by_click)
        self.assertEqual(by_keys["SelectedCardNo"], 2)

    def test_clicks_only_where_a_player_could(self):
        _, (state,), _ = run(f"answer no\ncreate\norder {ORDER}\nclick Button1\n"
                             "click Button2\nclick Image11\nclickat 630 360\ndump\n")
        self.assertEqual(state["TableCount"], 0, "a disabled button and a hidden card")

    def test_close_answered_no_then_yes(self):
        _, dumps, _ = run("answer no\ncreate\nanswer no\nclick Button3\ndump\n"
                          "answer yes\nclick Button3\nclick Button1\ndump\n")
        self.assertFalse(dumps[0]["closed"])
        self.assertTrue(dumps[1]["closed"])
        self.assertEqual(dumps[1]["DrawPos"], 0, "events after closing do nothing")

    def test_errors_end_the_driver(self):
        cases = [
            ("create\n", 3, "Wil jij de spelregel lezen?"),
            ("frobnicate\n", 2, "unknown command"),
            ("dump\n", 2, "before 'create'"),
            ("order 1 2 3\n", 2, "exactly once"),
            (f"order {ORDER.replace('32', '31')}\n", 2, "exactly once"),
            ("answer no\ncreate\nclick Image99\n", 2, "no control"),
            ("answer no\ncreate\nkey F1\n", 2, "unknown key"),
            ("answer no\ncreate\nclickat 630\n", 2, "two whole numbers"),
            ("answer no\ncreate\nclickat 630x 360\n", 2, "two whole numbers"),
            ("answer no\ncreate\nclickat 630 99999999999\n", 2, "two whole numbers"),
        ]
        for script, expected, message in cases:
            with self.subTest(script=script):
                status, _, stderr = run(script)
                self.assertEqual(status, expected)
                self.assertIn(message, stderr)

    def test_eight_bit_suits_and_a_start_up_error(self):
        folder = tempfile.mkdtemp()
        try:
            shutil.copy(os.path.join(DATA, "werte.txt"), folder)
            with open(os.path.join(folder, "sorten.txt"), "wb") as suits:
                suits.write(b"k\xe4ro \"x\"\\\n" * 32)
            _, (state,), _ = run("answer no\ncreate\ndump\n", cwd=folder)
            self.assertEqual(state["Suits"][0], "k\u00e4ro \"x\"\\")
            os.remove(os.path.join(folder, "werte.txt"))
            _, (state,), _ = run("create\ndump\n", cwd=folder)
            self.assertEqual(state["messages"], [{"kind": "error",
                                                  "text": "Datei nicht gefunden."}])
            self.assertTrue(state["controls"]["Button2"]["enabled"])
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main()
