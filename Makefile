# Shortcuts around CMake. Each installs the Debian packages that it needs and that are missing.

JOBS ?= $(shell nproc)
NEED := scripts/install-packages clang cmake
TEST_PACKAGES := libgtest-dev g++ binutils pkgconf
CONFIGURE := cmake --log-level=WARNING -S .
BUILD = cmake --build $(1) -j $(JOBS)
CTEST = ctest --test-dir $(1) -j $(JOBS) --output-on-failure --no-tests=error
SOURCES = $(shell find include src host tests bench examples -name '*.h' -o -name '*.cpp')
BENCH_FLAGS ?= --benchmark_min_time=0.005 --benchmark_repetitions=25 \
  --benchmark_enable_random_interleaving
MAKEFLAGS += --no-print-directory

.PHONY: library demo test test-oldest test-sanitized bench lint format clean
.NOTPARALLEL:

library:
	$(NEED)
	$(CONFIGURE) -B build/release
	$(call BUILD,build/release) --target zorvane

demo:
	$(NEED) libpng-dev
	$(CONFIGURE) -B build/release -DZORVANE_DEMO=ON
	$(call BUILD,build/release) --target zorvane_demo
	build/release/examples/zorvane_demo build/demo.png

test:
	$(NEED) $(TEST_PACKAGES)
	$(CONFIGURE) -B build/release -DZORVANE_TESTS=ON
	$(call BUILD,build/release)
	$(call CTEST,build/release) -LE oldest

# Each build's tests on an emulation of the oldest processor that it is meant for.
test-oldest:
	$(NEED) $(TEST_PACKAGES) qemu-user
	$(CONFIGURE) -B build/release -DZORVANE_TESTS=ON
	$(call BUILD,build/release)
	$(call CTEST,build/release) -L oldest

test-sanitized:
	$(NEED) $(TEST_PACKAGES) libclang-rt-dev
	$(CONFIGURE) -B build/sanitized -DZORVANE_TESTS=ON -DZORVANE_SANITIZE=ON \
	  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only"
	$(call BUILD,build/sanitized)
	$(call CTEST,build/sanitized) -LE oldest

bench:
	$(NEED) libbenchmark-dev
	$(CONFIGURE) -B build/release -DZORVANE_BENCH=ON
	$(call BUILD,build/release) --target zorvane_bench
	build/release/bench/zorvane_bench $(BENCH_FLAGS)

lint:
	$(NEED) $(TEST_PACKAGES) libbenchmark-dev libpng-dev clang-format clang-tidy
	clang-format --dry-run --Werror $(SOURCES)
	$(CONFIGURE) -B build/lint -DZORVANE_TESTS=ON -DZORVANE_BENCH=ON -DZORVANE_DEMO=ON
	printf '%s\n' $(filter-out tests/abi/% tests/consumer/%,$(filter %.cpp,$(SOURCES))) | \
	  xargs -P $(JOBS) -n 1 clang-tidy --quiet -p build/lint

format:
	scripts/install-packages clang-format
	clang-format -i $(SOURCES)

clean:
	rm -rf build
