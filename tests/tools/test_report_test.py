"""tools/test-report: the verdict and the summary lines on ctest's JUnit files (test_report/, in
the shape ctest 3.25 writes them), and a real ctest run of a scratch project in which a unit test
and a live test each fail once.

Usage: test_report_test.py TEST-REPORT FIXTURES CMAKE CTEST"""
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

REPORT, FIXTURES, CMAKE, CTEST = sys.argv[1:5]
del sys.argv[1:5]

# (what, tests kept from first.xml, second run?, in CI?, ctest's status, exit status, lines the
#  summary must hold)
CASES = [
    ("a live test that passes its second run passes, and is named",
     ["Deal.SixCardsEach", "pelmo_e2e"], True, False, 8, 0,
     ["tests:      2 passed, 0 failed, 0 skipped (build-ci/)",
      "  tests: pelmo_e2e failed, then passed when run again"]),
    ("a live test without a second run fails",
     ["Deal.SixCardsEach", "pelmo_e2e"], False, False, 8, 1,
     ["tests:      1 passed, 1 failed, 0 skipped (build-ci/)", "  tests: pelmo_e2e failed"]),
    ("a unit test that failed stays failed beside a second run of others",
     ["Deal.SixCardsEach", "CardFile.ReadsValues", "pelmo_e2e"], True, False, 8, 1,
     ["tests:      2 passed, 1 failed, 0 skipped (build-ci/)",
      "  tests: CardFile.ReadsValues failed"]),
    ("a live test that fails twice fails",
     ["orca_e2e"], True, False, 8, 1,
     ["tests:      0 passed, 1 failed, 0 skipped (build-ci/)",
      "  tests: orca_e2e failed, then failed when run again"]),
    ("skips pass outside CI, each with the reason it printed",
     ["Deal.SixCardsEach", "flashpic_e2e", "Focus.TabMovesOn"], False, False, 0, 0,
     ["tests:      1 passed, 0 failed, 2 skipped (build-ci/)",
      "  tests: flashpic_e2e skipped: Xvfb is not installed",
      "  tests: Focus.TabMovesOn skipped: this platform activates no window"]),
    ("in CI every skip fails, each still with the reason it printed",
     ["Deal.SixCardsEach", "flashpic_e2e", "Focus.TabMovesOn"], False, True, 0, 1,
     ["tests:      1 passed, 2 failed, 0 skipped (build-ci/)",
      "  tests: flashpic_e2e skipped: Xvfb is not installed (fails in CI)",
      "  tests: Focus.TabMovesOn skipped: this platform activates no window (fails in CI)"]),
    ("in CI a suite without skips passes",
     ["Deal.SixCardsEach", "pelmo_e2e"], True, True, 8, 0,
     ["tests:      2 passed, 0 failed, 0 skipped (build-ci/)"]),
    ("a test that could not start fails, though JUnit calls it skipped",
     ["Deal.SixCardsEach", "install_layout"], False, False, 8, 1,
     ["tests:      1 passed, 1 failed, 0 skipped (build-ci/)",
      "  tests: install_layout failed (Unable to find executable)"]),
    ("ctest failing with no failed test fails",
     ["Deal.SixCardsEach"], False, False, 8, 1,
     ["  tests: ctest ended with status 8 though no test failed"]),
]


class Summary(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="test-report-")
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def first_with(self, kept):
        tree = ET.parse(os.path.join(FIXTURES, "first.xml"))
        root = tree.getroot()
        for case in list(root):
            if case.get("name") not in kept:
                root.remove(case)
        tree.write(self.path("first.xml"))
        return self.path("first.xml")

    def report(self, *args):
        return subprocess.run([REPORT, *args], capture_output=True, text=True, timeout=60)

    def test_cases(self):
        for what, kept, second, ci, status, code, lines in CASES:
            with self.subTest(what):
                args = ["summary", "tests", self.first_with(kept), "--dir", "build-ci/",
                        "--status", str(status)]
                if second:
                    args += ["--second", os.path.join(FIXTURES, "second.xml")]
                if ci:
                    args.append("--ci")
                run = self.report(*args)
                self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                for line in lines:
                    self.assertIn(line, run.stdout.splitlines())

    def test_no_results_fail(self):
        run = self.report("summary", "sanitizers", self.path("none.xml"), "--dir", "b/")
        self.assertEqual(run.returncode, 1)
        self.assertTrue(run.stdout.startswith("sanitizers: 0 passed, ? failed (b/)"), run.stdout)


# A scratch project: each test counts its runs in a file, and the flaky ones fail their first.
PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(scratch NONE)
enable_testing()
function(counted name code)
  add_test(NAME ${name} COMMAND bash -c "echo x >> ${name}.runs; ${code}")
endfunction()
counted(unit_ok "true")
counted(unit_flaky "[ $(wc -l < unit_flaky.runs) -gt 1 ] || { echo broke >&2; exit 1; }")
counted(live_flaky "[ $(wc -l < live_flaky.runs) -gt 1 ] || { echo late >&2; exit 1; }")
counted(live.broken[1] "exit 1")
counted(live_skip "echo 'SKIP: weston is not installed' >&2; exit 77")
counted(olive_flaky "[ $(wc -l < olive_flaky.runs) -gt 1 ] || exit 1")
set_tests_properties(live_flaky live.broken[1] PROPERTIES LABELS "e2e;live")
set_tests_properties(live_skip PROPERTIES LABELS live SKIP_RETURN_CODE 77)
set_tests_properties(olive_flaky PROPERTIES LABELS olive)
"""


class Run(unittest.TestCase):
    """The second run reaches exactly the failed tests labelled live."""

    def suite(self, *options):
        scratch = tempfile.TemporaryDirectory(prefix="test-report-run-")
        self.addCleanup(scratch.cleanup)
        source, build = os.path.join(scratch.name, "src"), os.path.join(scratch.name, "build")
        os.mkdir(source)
        with open(os.path.join(source, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(PROJECT)
        subprocess.run([CMAKE, "-S", source, "-B", build], check=True, capture_output=True,
                       timeout=120)
        out = os.path.join(scratch.name, "report.txt")
        run = subprocess.run([REPORT, "run", "tests", *options, "--out", out, "--",
                              CTEST, "--test-dir", build], capture_output=True, text=True,
                             timeout=300)
        runs = {}
        for name in os.listdir(build):
            if name.endswith(".runs"):
                with open(os.path.join(build, name), encoding="utf-8") as f:
                    runs[name[:-len(".runs")]] = len(f.readlines())
        with open(out, encoding="utf-8") as f:
            return run, runs, f.read().splitlines()

    def test_retry_live(self):
        run, runs, summary = self.suite("--retry-live")
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertEqual(runs, {"unit_ok": 1, "unit_flaky": 1, "live_flaky": 2,
                                "live.broken[1]": 2, "live_skip": 1, "olive_flaky": 1})
        self.assertEqual(summary, [
            "tests:      2 passed, 3 failed, 1 skipped",
            "  tests: unit_flaky failed",
            "  tests: live_flaky failed, then passed when run again",
            "  tests: live.broken[1] failed, then failed when run again",
            "  tests: live_skip skipped: weston is not installed",
            "  tests: olive_flaky failed",
        ])
        self.assertEqual(run.stdout.splitlines()[-len(summary):], summary)

    def test_no_second_run_without_retry(self):
        run, runs, summary = self.suite()
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertEqual(set(runs.values()), {1})
        self.assertIn("  tests: live_flaky failed", summary)

    def test_ci_fails_a_skip(self):
        # As tools/run-tests calls it in CI: the skip counts as a failure.
        run, _, summary = self.suite("--retry-live", "--ci")
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertEqual(summary[0], "tests:      2 passed, 4 failed, 0 skipped")
        self.assertIn("  tests: live_skip skipped: weston is not installed (fails in CI)", summary)


if __name__ == "__main__":
    unittest.main()
