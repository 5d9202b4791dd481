# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
CTEST_ARGS ?=

.PHONY: run test test-asan bench build clean

build:
	scripts/bootstrap
	cmake --build build -j $(JOBS)

run: build
	scripts/run-demo build/bin

test: build
	cd build && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure -LE bench $(CTEST_ARGS)

test-asan:
	scripts/bootstrap asan
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure -LE 'bench|oracle|gui' $(CTEST_ARGS)

bench:
	scripts/bootstrap bench
	cmake --build build -j $(JOBS)
	scripts/run-bench build

clean:
	rm -rf build build-asan
