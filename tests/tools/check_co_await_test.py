"""tools/check-co-await: each form of a co_await that g++ 12 miscompiles is refused with its
place and what to write instead, and the forms that are sound pass, also where a comment or a
string holds the words of a refused one.

Usage: check_co_await_test.py CHECK-CO-AWAIT"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1)

REFUSED = [
    ('if (co_await AskYesNo("x")) Close();', 'in the condition of if'),
    ('if (!co_await AskYesNo("x")) co_return;', 'in the condition of if'),
    ('if (Check(co_await AskYesNo("x"))) {}', 'in the condition of if'),
    ('while (co_await Next()) {}', 'in the condition of while'),
    ('switch (co_await Kind()) {}', 'in the condition of switch'),
    ('const int n = ready ? co_await Count() : 0;', 'in a ?:'),
    ('const bool yes = co_await AskYesNo("y") ? true : false;', 'in a ?:'),
    ('const bool both = first && co_await AskYesNo("y");', 'beside &&'),
    ('const bool either = co_await AskYesNo("y") || last;', 'beside ||'),
    ('co_return a || Wrap(co_await B());', 'beside ||'),
]

SOUND = [
    'const bool yes = co_await AskYesNo("x");',
    'if (yes) co_await Close();',
    'if (a && b) co_await Close();',
    'if (a || b) {\n  co_await Show(a ? 1 : 2);\n}',
    'for (int i = 0; i < n && ok; ++i) co_await Step(i);',
    'auto&& answer = co_await Ask();',
    'x = (co_await Y());',
    'co_await platform::Sleep(20000);',
    'Print("if (co_await x) and a || b");',
    '// if (co_await AskYesNo("x")) in a comment',
    '/* while (co_await x) */ co_await Wait();',
]


def run(body):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'handler.cpp')
        with open(path, 'w') as source:
            source.write('Task Handler() {\n  int before = 0;\n' + body + '\n}\n')
        return subprocess.run([CHECK, path], capture_output=True, text=True)


class CheckCoAwaitTest(unittest.TestCase):
    def test_refuses_each_form_that_g12_miscompiles(self):
        for line, problem in REFUSED:
            with self.subTest(line=line):
                result = run(line)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn('handler.cpp:3: co_await ' + problem, result.stdout)
                self.assertIn('const bool yes = co_await AskYesNo(...); if (yes)', result.stdout)

    def test_passes_the_sound_forms(self):
        for line in SOUND:
            with self.subTest(line=line):
                result = run(line)
                self.assertEqual(result.returncode, 0, result.stdout)
                self.assertEqual(result.stdout, '')

    def test_a_file_it_cannot_read_fails(self):
        result = subprocess.run([CHECK, '/nonexistent/handler.cpp'], capture_output=True,
                                text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('/nonexistent/handler.cpp', result.stderr)


if __name__ == '__main__':
    unittest.main()
