#!/usr/bin/env python3
"""scripts/test.sh's summary and status around a stand-in build and test run: its status is the tests' own, and a
long test listing, whose sorted copy fills a pipe many times over, neither ends the script early nor loses the
summary."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "test.sh")

# A ctest stand-in: lists PROGRAMS test programs the way ctest does, leaves each one's counts where the real test
# programs leave them, and ends with STATUS.
FAKE_CTEST = r'''#!/usr/bin/env bash
build=
while [ $# -gt 0 ]; do
  case "$1" in --test-dir) build=$2; shift ;; esac
  shift
done
mkdir -p "$build/test-results"
awk -v n="$FAKE_PROGRAMS" -v dir="$build/test-results" 'BEGIN {
  for (i = 1; i <= n; i++) {
    printf "%6d/%d Test #%d: test_program_%d ...............   Passed   %.2f sec\n", i, n, i, i, i / 100
    if (i <= 50) { f = sprintf("%s/test_program_%d.counts", dir, i); print "passed 3" > f; close(f) }
  }
}'
exit "$FAKE_STATUS"
'''


class TestScriptTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="test-sh-test-")
        scripts = os.path.join(self.dir, "scripts")
        os.makedirs(scripts)
        shutil.copy(SCRIPT, scripts)
        # The installation and the layer check have tests of their own; here they stand aside.
        self.write("scripts/setup.sh", "exit 0\n")
        self.write("scripts/check_layers.py", "")
        bin_dir = os.path.join(self.dir, "bin")
        os.makedirs(bin_dir)
        self.executable("bin/cmake", "#!/bin/sh\nexit 0\n")
        self.executable("bin/ctest", FAKE_CTEST)
        self.env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], ORV_JOBS="2")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def executable(self, name, text):
        path = self.write(name, text)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)

    def run_script(self, programs, status):
        env = dict(self.env, FAKE_PROGRAMS=str(programs), FAKE_STATUS=str(status))
        done = subprocess.run(["bash", os.path.join(self.dir, "scripts", "test.sh")], cwd=self.dir, env=env,
                              capture_output=True, text=True, timeout=300)
        return done.returncode, done.stdout

    def test_the_status_is_the_tests_own_and_the_summary_is_whole(self):
        for programs, status in ((181, 0), (181, 8), (20000, 0), (20000, 8)):
            with self.subTest(programs=programs, status=status):
                code, out = self.run_script(programs, status)
                self.assertEqual(code, status, out[-2000:])
                # The slowest ten come out in full, slowest first: the last program listed takes the longest.
                slowest = out.split("The ten slowest test programs (seconds):\n", 1)[1].splitlines()[:11]
                self.assertRegex(slowest[0], rf"^ +{programs / 100:.2f}  test_program_{programs}$")
                self.assertRegex(slowest[9], rf"^ +{(programs - 9) / 100:.2f}  test_program_{programs - 9}$")
                self.assertNotRegex(slowest[10], r"^  ")
                # What follows the listing is printed too: the counts of the programs that left them.
                self.assertIn(f"{programs - 50} of {programs} test programs ended without counting their cases",
                              out)
                self.assertIn("cases: 150 passed, 0 failed, 0 skipped", out)


if __name__ == "__main__":
    unittest.main()
