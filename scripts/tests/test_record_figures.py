"""The page of measured figures as scripts/record-figures writes it: a new
page with its head, a section dated and with its commit, a second run of
the same measurement replacing its section and leaving the others as they
were, figures that hold a fence, and a call without a name refused."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "record-figures")


class RecordFigures(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="figures-test-")
        self.page = os.path.join(self.dir.name, "MEASUREMENTS.md")

    def tearDown(self):
        self.dir.cleanup()

    def record(self, *args, figures=""):
        env = dict(os.environ, PLOVIT_MEASURE_PAGE=self.page)
        return subprocess.run([sys.executable, SCRIPT, *args], input=figures, capture_output=True, text=True, env=env)

    def text(self):
        with open(self.page, encoding="utf-8") as f:
            return f.read()

    def test_sections(self):
        self.assertEqual(self.record("make bench", "abc123", figures="ratio 1.5\n").returncode, 0)
        self.assertEqual(self.record("scripts/measure-build", "abc123", figures="CPU-seconds: 10\n").returncode, 0)
        self.assertEqual(self.record("make bench", "def456", figures="ratio 2.0\n").returncode, 0)
        text = self.text()
        self.assertTrue(text.startswith("# Measured figures\n"))
        self.assertEqual(text.count("## make bench"), 1)
        self.assertNotIn("ratio 1.5", text)
        self.assertIn("ratio 2.0", text)
        self.assertIn("CPU-seconds: 10", text)
        self.assertRegex(text, r"\d{4}-\d\d-\d\d \d\d:\d\d UTC, commit def456, \d+ cores")
        # the order of the sections is kept
        self.assertLess(text.index("## make bench"), text.index("## scripts/measure-build"))

    def test_a_fence_in_the_figures(self):
        self.record("x", "c1", figures="a\n```\nb\n")
        self.record("x", "c2", figures="plain\n")
        text = self.text()
        self.assertEqual(len(re.findall(r"<!-- begin x -->", text)), 1)
        self.assertIn("plain", text)
        self.assertNotIn("\nb\n", text)

    def test_usage(self):
        res = self.record("only-a-name")
        self.assertEqual(res.returncode, 2)
        self.assertFalse(os.path.exists(self.page))


if __name__ == "__main__":
    unittest.main()
