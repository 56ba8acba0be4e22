#!/usr/bin/env python3
"""scripts/ci-budget.sh in its three forms: CPU seconds given, records of an earlier run (scripts/test.sh's output
or a /usr/bin/time -v record), and the run from clean, here with a stand-in for scripts/test.sh that prints the
CPU line a real run prints."""

import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "ci-budget.sh")


def run(*args, cwd=None, script=SCRIPT, env=None):
    done = subprocess.run(["bash", script, *args], cwd=cwd, capture_output=True, text=True, env=env)
    return done.returncode, done.stdout, done.stderr


class CiBudgetTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="ci-budget-test-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_seconds_given_give_minutes_on_two_cores(self):
        # 1800 + 1200 CPU seconds on two cores: 15 and 10 minutes, 25 in all, within the 45-minute budget.
        status, out, _ = run("1800", "1200")
        self.assertEqual(status, 0)
        self.assertIn("CPU seconds: build 1800, tests 1200, together 3000", out)
        self.assertIn("On 2 cores, cold: build 15.0 min, tests 10.0 min", out)
        self.assertIn("Cold build and every test on 2 cores: 25.0 minutes (budget 45, CI limit 90)", out)

    def test_a_build_alone_and_a_figure_over_the_budget(self):
        status, out, _ = run("600")
        self.assertEqual(status, 0)
        self.assertIn("Cold build alone on 2 cores: 5.0 minutes", out)
        # 6000 s on two cores is 50 minutes: over the budget, and the script says so in its status.
        status, out, _ = run("6000")
        self.assertEqual(status, 1)
        self.assertIn("Over the budget.", out)

    def test_bad_arguments_are_refused(self):
        for args in (("1800", "x"), ("1", "2", "3")):
            status, _, err = run(*args)
            self.assertEqual(status, 2, args)
            self.assertIn("usage:", err)

    def test_records_of_an_earlier_run(self):
        test_output = self.write("test.log", "Build: 3:32 wall\nCPU: build 1567.8 s, tests 930.7 s (scripts/...)\n")
        status, out, _ = run(test_output)
        self.assertEqual(status, 0)
        self.assertIn("CPU seconds: build 1568, tests 931, together 2498", out)
        self.assertIn("20.8 minutes", out)
        time_record = self.write("time.txt", "\tUser time (seconds): 2000.5\n\tSystem time (seconds): 399.5\n")
        status, out, _ = run(time_record)
        self.assertEqual(status, 0)
        self.assertIn("CPU seconds: 2400 (build and tests)", out)
        self.assertIn("Cold build and every test on 2 cores: 20.0 minutes", out)

    def test_a_record_of_neither_kind_fails_and_names_itself(self):
        other = self.write("other.txt", "nothing of use\n")
        good = self.write("good.log", "CPU: build 60 s, tests 60 s\n")
        status, out, err = run(other, good)
        self.assertEqual(status, 1)
        self.assertIn("neither scripts/test.sh's output nor a /usr/bin/time -v record", err)
        # The good record is still reported, under its own name.
        self.assertIn(good + ":", out)
        self.assertIn("together 120", out)

    def test_the_run_from_clean_builds_without_the_compiler_cache_and_reports_it(self):
        scripts = os.path.join(self.dir, "scripts")
        os.makedirs(scripts)
        shutil.copy(SCRIPT, scripts)
        # The stand-in shows what the real run would be given: the cache switched off and the build folder.
        self.write("scripts/test.sh", 'echo "cache off: ${CCACHE_DISABLE:-no}; build: ${ORV_TEST_BUILD:-}"\n'
                   'echo "CPU: build 2400 s, tests 1200 s (stand-in)"\n')
        os.makedirs(os.path.join(self.dir, "build", "ci-budget"))
        self.write("build/ci-budget/stale", "from an earlier run\n")
        status, out, _ = run(script=os.path.join(scripts, "ci-budget.sh"), cwd=self.dir)
        self.assertEqual(status, 0)
        self.assertIn("cache off: 1; build: build/ci-budget", out)
        self.assertIn("CPU seconds: build 2400, tests 1200, together 3600", out)
        self.assertIn("30.0 minutes", out)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "build", "ci-budget", "stale")))


if __name__ == "__main__":
    unittest.main()
