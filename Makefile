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

# The worker threads under ThreadSanitizer, in a build folder of their own:
# the checkers' tests (their worker threads and message store), the plan-sheet
# calculation's thread, the terrain jobs, the image jobs and the PDF batches,
# and the child start those builds use (fork and exec, which the checker
# follows). A longer history (history_size=7) lets the reports name both
# accesses; die_after_fork=0 because the tests start the oracle tools
# (python3, qpdf, gdalinfo, the office converter) from a process that already
# has threads. The image tests load the coordinate library (Coordix).
TSAN_TESTS = cadastre_checks_tests cadastre_plansheets_tests terrain_tests imagery_tests \
	  documents_pdf_tests common_tests Coordix
TSAN_RUN = cd build-tsan && QT_QPA_PLATFORM=offscreen \
	  TSAN_OPTIONS=halt_on_error=1:history_size=7:die_after_fork=0:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp \
	  ctest -j $(JOBS) --output-on-failure -LE 'bench|gui' $(CTEST_ARGS)
test-tsan:
	scripts/bootstrap tsan
	cmake --build build-tsan -j $(JOBS) --target $(TSAN_TESTS)
	$(TSAN_RUN) -L '^common$$' -R '^ChildRun\.'
	$(TSAN_RUN) -L cadastre_checks
	$(TSAN_RUN) -L cadastre_plansheets -R '^CalcPlnsThread\.'
	$(TSAN_RUN) -L '^terrain$$'
	$(TSAN_RUN) -L '^imagery$$'
	$(TSAN_RUN) -L '^documents_pdf$$'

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
