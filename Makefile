# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
CTEST_ARGS ?=

.PHONY: run test test-asan test-tsan bench fuzz build clean

build:
	scripts/bootstrap
	cmake --build build -j $(JOBS)

run: build
	scripts/run-demo build/bin

test: build
	cd build && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure -LE bench $(CTEST_ARGS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, the
# window tests and the checks against the outside tools included (the
# libraries linked shared keep each test program small).
test-asan:
	scripts/bootstrap asan
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure -LE bench $(CTEST_ARGS)

# Every test program that starts a thread under ThreadSanitizer, in a build
# folder of its own: the programs of scripts/tsan-tests, which the thread
# census of `make test` keeps whole (tools/layers/check_thread_tests.py), all
# their cases but the window tests. A longer history (history_size=7) lets the
# reports name both accesses. die_after_fork=0 because the programs the
# tests start under the checker (the window probes, Plovit) start processes
# of their own through Qt's vfork-like clone, whose after-fork bookkeeping
# the checker does in the memory the child shares with its parent: the
# parent is then taken for a forked copy and dies at its next thread. The
# test programs make such a clone fork-like (testsupport/TsanQtHandOff.cpp);
# the programs they start do not link it. The suppressions name Qt's and
# GLib's libraries only (tools/layers/check_tsan_setup.py).
TSAN_TESTS := $(shell sed -e 's/\#.*//' scripts/tsan-tests)
TSAN_LABELS := $(shell sed -e 's/\#.*//' -e 's/_tests$$//' scripts/tsan-tests | tr -s ' \n' '|' | sed -e 's/^|//' -e 's/|$$//')
test-tsan:
	scripts/bootstrap tsan
	cmake --build build-tsan -j $(JOBS) --target $(TSAN_TESTS) Coordix
	cd build-tsan && QT_QPA_PLATFORM=offscreen \
	  TSAN_OPTIONS=halt_on_error=1:history_size=7:die_after_fork=0:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp \
	  ctest -j $(JOBS) --output-on-failure -L '^($(TSAN_LABELS))$$' -LE 'bench|gui' $(CTEST_ARGS)

bench:
	scripts/bootstrap bench
	cmake --build build -j $(JOBS)
	scripts/run-bench build

# Each libFuzzer driver for FUZZ_SECONDS (default 60) on a copy of its seed
# corpus, FUZZ_JOBS of them side by side; a finding is kept in
# build-fuzz/findings/ and fails the run.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz:
	scripts/bootstrap fuzz
	cmake --build build-fuzz -j $(JOBS) --target fuzz
	scripts/run-fuzz build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build build-asan build-tsan build-fuzz
