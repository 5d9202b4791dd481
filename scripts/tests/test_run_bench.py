"""The table scripts/run-bench ends with, over a build folder of stand-in
bench programs: each measure's free-core figures beside the one-core figures
of the same program and measure (the one-core pass runs the program on core
0 alone), the load each pass started under beside its figures, a measure the
one-core pass did not print shown as "-", and a failing program named and
the run failed; the head names the interpreter the programs' python3 peers
ran on, with its version, and the core of the one-core pass."""
import os
import re
import stat
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "run-bench")

# A stand-in bench program: its rows tell the pass by the cores it may use;
# the second measure is printed on free cores only.
BENCH_A = r"""#!/bin/sh
cores=$(grep '^Cpus_allowed_list' /proc/self/status | cut -f2)
if [ "$cores" = 0 ]; then
  printf 'ROW\tfirst measure\t0.3000 s (0.2-0.4, 3 rounds)\tpeer form one 0.6000 s (0.5-0.7, 3 rounds)\t2.00\n'
else
  printf 'ROW\tfirst measure\t0.1000 s (0.1-0.2, 3 rounds)\tpeer form one 0.3000 s (0.2-0.4, 3 rounds)\t3.00\n'
  printf 'ROW\tsecond measure\t1.0000 s (1.0-1.1, 3 rounds)\tpeer form two 1.5000 s (1.4-1.6, 3 rounds)\t1.50\n'
fi
"""
# A stand-in that starts a python3 peer and names its interpreter as
# bench/BenchTable.h has the programs do.
BENCH_PY = r"""#!/bin/sh
printf 'PEER-INTERPRETER\t/usr/bin/python3\n'
printf 'ROW\tpeer measure\t0.1000 s (0.1-0.2, 3 rounds)\tpython3 form 0.2000 s (0.2-0.3, 3 rounds)\t2.00\n'
"""
BENCH_B = "#!/bin/sh\necho 'bench_b: broken' >&2\nexit 3\n"

LOAD = r"load \d+\.\d+, \d+\.\d+, \d+\.\d+"


class RunBench(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="run-bench-test-")
        os.mkdir(os.path.join(self.dir.name, "bench"))

    def tearDown(self):
        self.dir.cleanup()

    def program(self, name, text):
        path = os.path.join(self.dir.name, "bench", name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)

    def run_bench(self, **env):
        # BENCH_ONLY keeps the run off the page of measured figures.
        env = dict(os.environ, BENCH_ONLY=env.pop("BENCH_ONLY", "."), **env)
        return subprocess.run(["bash", SCRIPT, self.dir.name], capture_output=True, text=True, env=env)

    def rows(self, out):
        table = [re.split(r"\s{2,}", line.strip()) for line in out[out.index("== Summary"):].splitlines()]
        return {cells[1]: cells for cells in table if cells[0].startswith("bench_")}

    def test_both_passes_side_by_side_with_their_load(self):
        if len(os.sched_getaffinity(0)) < 2:
            self.skipTest("one core only: the two passes cannot be told apart")
        self.program("bench_a", BENCH_A)
        r = self.run_bench()
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = self.rows(r.stdout)
        cases = [
            # measure, its cells after the program and the measure
            ("first measure", ["0.1000 s (0.1-0.2, 3 rounds)", "peer form one 0.3000 s (0.2-0.4, 3 rounds)", "3.00",
                               LOAD, "0.3000 s (0.2-0.4, 3 rounds)", "peer form one 0.6000 s (0.5-0.7, 3 rounds)",
                               "2.00", LOAD]),
            ("second measure", ["1.0000 s (1.0-1.1, 3 rounds)", "peer form two 1.5000 s (1.4-1.6, 3 rounds)", "1.50",
                                LOAD, "-", "-", "-", "-"]),
        ]
        for measure, cells in cases:
            with self.subTest(measure=measure):
                got = rows[measure][2:]
                self.assertEqual(len(got), len(cells), got)
                for want, cell in zip(cells, got):
                    self.assertRegex(cell, "^" + (want if want == LOAD else re.escape(want)) + "$")
        header = r.stdout[r.stdout.index("program  "):].splitlines()[0]
        self.assertEqual(re.split(r"\s{2,}", header.strip()),
                         ["program", "measure", "ours", "peer", "ratio", "load", "ours, 1 core", "peer, 1 core",
                          "ratio, 1 core", "load, 1 core"])

    def test_head_names_the_peers_interpreter_and_the_core(self):
        version = subprocess.run(["/usr/bin/python3", "--version"], capture_output=True, text=True).stdout.strip()
        self.program("bench_a", BENCH_A)
        self.program("bench_py", BENCH_PY)
        core = max(os.sched_getaffinity(0))
        r = self.run_bench(BENCH_CORE=str(core))
        self.assertEqual(r.returncode, 0, r.stderr)
        summary = r.stdout[r.stdout.index("== Summary"):]
        # Named once however many passes and programs started it.
        self.assertIn("\npython3 peers ran on: /usr/bin/python3 (%s)\n" % version, summary)
        self.assertIn("; one-core pass on core %d\n" % core, summary)
        self.assertIn("== bench_a (one core, core %d, " % core, r.stdout)
        self.assertEqual(self.rows(r.stdout)["peer measure"][4], "2.00")

    def test_no_peer_started_is_said(self):
        self.program("bench_a", BENCH_A)
        r = self.run_bench(BENCH_ONE_CORE="0")
        self.assertIn("\npython3 peers ran on: none started\n", r.stdout)
        self.assertNotIn("one-core pass", r.stdout)
        r = self.run_bench(BENCH_CORE="first")
        self.assertEqual(r.returncode, 2)
        self.assertIn("BENCH_CORE", r.stderr)

    def test_two_passes_of_one_commit_stand_in_sections_of_their_own(self):
        self.program("bench_a", BENCH_A)
        page = os.path.join(self.dir.name, "MEASUREMENTS.md")
        for section in ("make bench, pass 1", "make bench, pass 2", "make bench, pass 1"):
            r = self.run_bench(BENCH_ONLY="", BENCH_ONE_CORE="0", BENCH_SECTION=section, PLOVIT_MEASURE_PAGE=page)
            self.assertEqual(r.returncode, 0, r.stderr)
        with open(page, encoding="utf-8") as f:
            text = f.read()
        # A pass run again replaces its own section only.
        for section in ("make bench, pass 1", "make bench, pass 2"):
            self.assertEqual(text.count("\n## %s\n" % section), 1, text)
        self.assertNotIn("\n## make bench\n", text)
        self.assertEqual(text.count("first measure"), 2)

    def test_failing_program_fails_the_run(self):
        self.program("bench_a", BENCH_A)
        self.program("bench_b", BENCH_B)
        r = self.run_bench(BENCH_ONE_CORE="0")
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("bench_b, free (exit 3)", r.stderr)
        # Without the one-core pass its columns stay empty.
        self.assertEqual(self.rows(r.stdout)["first measure"][6:], ["-", "-", "-", "-"])


if __name__ == "__main__":
    unittest.main()
