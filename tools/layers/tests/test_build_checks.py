"""The checks of the build's own rules on small fixtures: the compile-alone
check (a source leaning on another's includes fails; a header that stops
including what its readers need fails them again, though they did not
change), the thread census against the ThreadSanitizer list, the check
that a test run leaves the program folder as it was, and the check that a
warning stops the CI build."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def script(name, *args):
    return subprocess.run([sys.executable, os.path.join(HERE, "..", name), *args],
                          capture_output=True, text=True)


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="build-checks-test-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, rel, text):
        path = os.path.join(self.tmp, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path


class CompileAlone(Fixture):
    def setUp(self):
        super().setUp()
        self.build = os.path.join(self.tmp, "build")
        os.makedirs(self.build)
        self.src = self.write("src/a.cpp", '#include "h.h"\nint f() { return g(std::vector<int>{1}); }\n')
        self.write("src/h.h", "#pragma once\n#include <vector>\ninline int g(const std::vector<int>& v) { return int(v.size()); }\n")
        with open(os.path.join(self.build, "compile_commands.json"), "w") as f:
            json.dump([{"directory": self.build, "file": self.src,
                        "command": f"c++ -std=c++20 -I{self.tmp}/src -Winvalid-pch -include {self.build}/cmake_pch.hxx "
                                   f"-o a.o -c {self.src}"}], f)
        # The precompiled header the real build forces in: left out here.
        self.write("build/cmake_pch.hxx", "#error the precompiled header is not for this check\n")

    def check(self):
        return script("check_compile_alone.py", "--build", self.build, "--sources", self.tmp, "--all", "-j", "1")

    def test_passes_then_rechecks_only_on_a_change_of_what_it_read(self):
        r = self.check()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("1 of 1 sources", r.stdout)
        r = self.check()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("0 of 1 sources", r.stdout)
        # The header drops the include its reader relied on.
        self.write("src/h.h", "#pragma once\ninline int g(int v) { return v; }\n")
        r = self.check()
        self.assertEqual(r.returncode, 1)
        self.assertIn("a.cpp does not compile on its own", r.stderr)
        self.assertIn("vector", r.stderr)


class ThreadList(Fixture):
    def test_a_program_that_starts_a_thread_outside_the_window_tests_must_be_listed(self):
        census = os.path.join(self.tmp, "census")
        self.write("census/geo_tests.txt", "/s/geo/tests/test_mesh.cpp\n")
        self.write("census/win_tests.txt", "/s/win/tests/test_dialog_gui.cpp\n")
        self.write("census/lib_tests.txt", "-\n")
        listed = self.write("list", "# the list\ngeo_tests\n")
        r = script("check_thread_tests.py", "--census", census, "--list", listed)
        self.assertEqual(r.returncode, 1)
        self.assertIn("lib_tests starts threads", r.stderr)
        self.assertNotIn("win_tests", r.stderr)
        self.write("list", "geo_tests\nlib_tests  # started by a library before the cases\n")
        r = script("check_thread_tests.py", "--census", census, "--list", listed)
        self.assertEqual(r.returncode, 0, r.stderr)


class ProgramFolder(Fixture):
    def test_a_file_written_into_the_program_folder_is_named(self):
        bin_dir = os.path.join(self.tmp, "bin")
        ini = self.write("bin/Plovit.ini", "[a]\n")
        self.write("bin/sub/data.txt", "x")
        state = os.path.join(self.tmp, "state.json")
        self.assertEqual(script("check_program_folder.py", "snapshot", "--bin", bin_dir, "--state", state).returncode, 0)
        r = script("check_program_folder.py", "compare", "--bin", bin_dir, "--state", state)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(ini, "a") as f:
            f.write("b=1\n")
        self.write("bin/new.lsp", "")
        os.remove(os.path.join(bin_dir, "sub", "data.txt"))
        r = script("check_program_folder.py", "compare", "--bin", bin_dir, "--state", state)
        self.assertEqual(r.returncode, 1)
        for what in ("rewrote Plovit.ini", "added new.lsp", "removed sub/data.txt"):
            self.assertIn(what, r.stderr)


class WarningIsError(Fixture):
    """Build folders whose command lines have -Werror or not, and whose cache
    says PLOVIT_WERROR or not."""

    def make(self, flags, werror):
        build = os.path.join(self.tmp, "build")
        os.makedirs(build, exist_ok=True)
        entries = []
        for target, name in (("plovit_common", "a.cpp"), ("common_tests", "test_a.cpp")):
            src = self.write("src/" + name, "int f() { return 0; }\n")
            entries.append({"directory": build, "file": src,
                            "command": f"c++ -std=c++20 {flags} -o CMakeFiles/{target}.dir/{name}.o -c {src}"})
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump(entries, f)
        with open(os.path.join(build, "CMakeCache.txt"), "w") as f:
            f.write("PLOVIT_WERROR:BOOL=%s\n" % ("ON" if werror else "OFF"))
        return build

    def check(self, build, ci):
        env = dict(os.environ)
        env.pop("CI", None)
        if ci:
            env["CI"] = "true"
        return subprocess.run([sys.executable, os.path.join(HERE, "..", "check_warning_is_error.py"), "--build", build],
                              capture_output=True, text=True, env=env)

    def test_a_werror_build_stops_at_the_warning(self):
        r = self.check(self.make("-Wall -Wextra -Werror", True), ci=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("stops the build", r.stdout)

    def test_a_developers_build_prints_the_warning_but_ci_needs_werror(self):
        build = self.make("-Wall -Wextra", False)
        r = self.check(build, ci=False)
        self.assertEqual(r.returncode, 0, r.stderr)
        r = self.check(build, ci=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("PLOVIT_WERROR=ON", r.stderr)

    def test_werror_in_the_cache_but_not_on_the_command_lines_fails(self):
        r = self.check(self.make("-Wall -Wextra", True), ci=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("let a warning through", r.stderr)

    def test_flags_without_the_warning_level_fail(self):
        r = self.check(self.make("-Werror", True), ci=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("do not warn of an unused variable", r.stderr)


if __name__ == "__main__":
    unittest.main()
