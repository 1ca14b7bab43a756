"""The page plays every scripted game exactly as the desktop does: each script runs through
pelmo-driver and pelmo-web-driver, and the dumps, the exit status and the driver's message must
be the same. Also the scripts that end the driver, and card folders that are odd or incomplete.

    parity_test.py DESKTOP WEB SITE DATA [--browser chromium|firefox|webkit] [unittest args]"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

DESKTOP, WEB, SITE, DATA = sys.argv[1:5]
del sys.argv[1:5]
BROWSER = "chromium"
if sys.argv[1:2] == ["--browser"]:
    BROWSER = sys.argv[2]
    del sys.argv[1:3]
SCRIPTS = sorted(glob.glob(os.path.join(os.path.dirname(__file__), "scripts", "*.txt")))
ORDER = "9 2 19 28 13 6 11 1 17 25 23 16 3 4 5 7 8 10 12 14 15 18 20 21 22 24 26 27 29 30 31 32"


def run(command, script, cwd, prefix):
    """Exit status, standard output, and the driver's last word when it failed. (The desktop
    program also names a missing card file's folder on standard error; the page has none.)"""
    done = subprocess.run(command, input=script, capture_output=True, text=True, cwd=cwd,
                          timeout=600)
    own = [line.removeprefix(prefix) for line in done.stderr.splitlines()
           if line.startswith(prefix)]
    return done.returncode, done.stdout, own[-1] if done.returncode and own else None


def both(script, cwd=DATA):
    desktop = run([DESKTOP], script, cwd, "pelmo-driver: ")
    web = run([WEB, "--site", SITE, "--browser", BROWSER], script, cwd, "pelmo-web-driver: ")
    return desktop, web


class ParityTest(unittest.TestCase):
    def assertSame(self, script, cwd=DATA):
        desktop, web = both(script, cwd)
        self.assertEqual(web[1].splitlines(), desktop[1].splitlines(), "the dumps")
        self.assertEqual(web[0::2], desktop[0::2], "exit status and message")
        return desktop

    def test_every_scripted_game(self):
        self.assertTrue(SCRIPTS)
        for path in SCRIPTS:
            with self.subTest(script=os.path.basename(path)), open(path) as script:
                status, dumps, _ = self.assertSame(script.read())
                self.assertEqual(status, 0)
                self.assertTrue(dumps)

    def test_scripts_that_end_the_driver(self):
        for script in ["create\n", "frobnicate\n", "dump\n", "order 1 2 3\n",
                       f"order {ORDER.replace('32', '31')}\n", "answer maybe\n",
                       "answer no\ncreate\nclick Image99\n", "answer no\ncreate\nkey F1\n",
                       "answer no\ncreate\nclickat 5\n", "answer no\ncreate\ncreate\n",
                       "answer no\ncreate\nanswer no\nclick Button3\nclick Button3\n"]:
            with self.subTest(script=script):
                status, _, message = self.assertSame(script)
                self.assertIn(status, (2, 3))
                self.assertTrue(message)

    def test_card_folders(self):
        """Eight-bit suits, and each card file missing in turn."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        shutil.copy(os.path.join(DATA, "werte.txt"), folder)
        with open(os.path.join(folder, "sorten.txt"), "wb") as suits:
            suits.write(b"k\xe4ro \"x\"\\\n" * 32)
        self.assertSame(f"answer no\ncreate\norder {ORDER}\nclick Button1\ndump\n", folder)
        for missing in ("sorten.txt", "werte.txt"):
            with self.subTest(missing=missing):
                os.remove(os.path.join(folder, missing))
                _, dumps, _ = self.assertSame(f"create\ndump\norder {ORDER}\nclick Button1\ndump\n",
                                              folder)
                self.assertIn('"kind":"error"', dumps)
                shutil.copy(os.path.join(DATA, missing), folder)


if __name__ == "__main__":
    unittest.main()
