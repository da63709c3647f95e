# Convenience targets; CMake does the real work.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs; FUZZ_TARGETS picks some of them.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))
# Extra options for the benchmark binary, e.g. BENCH_FLAGS=--benchmark_filter=Load
BENCH_FLAGS ?= --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
CLUB ?= $(BUILD)/club
SAMPLE_CLUB := examples/club
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test sanitize bench bench-build fuzz clean

all: build

build:
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The first run starts on a copy of the sample club; later runs keep the
# club as it was left, and the sample in examples/ is never written to.
run: build
	mkdir -p $(CLUB)
	@if ! ls $(CLUB) | grep -qix 'pawnloft.dat'; then \
	  echo "Copying the sample club into $(CLUB)/"; \
	  for file in $(SAMPLE_CLUB)/*; do \
	    [ -e "$(CLUB)/$${file##*/}" ] || cp "$$file" $(CLUB)/ || exit 1; \
	  done; \
	fi
	$(BUILD)/pawnloft $(CLUB)/

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize:
	$(MAKE) test BUILD=$(SANITIZE_BUILD) CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DPAWNLOFT_SANITIZE=ON"

# Benchmarks need Google Benchmark (Debian/Ubuntu: libbenchmark-dev).  They
# work in $$TMPDIR, which should be on the disk the club lives on.
bench: bench-build
	$(BENCH_BUILD)/bench/pawnloft_benchmarks $(BENCH_FLAGS)
	for probe in $(BENCH_BUILD)/bench/pawnloft_*_probe; do $$probe || exit 1; done

bench-build:
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAWNLOFT_BENCHMARKS=ON -DPAWNLOFT_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)

# Fuzz targets need clang with libFuzzer (Debian/Ubuntu: clang).  Each runs
# FUZZ_SECONDS on a working copy of its seed corpus under $(FUZZ_BUILD);
# inputs that crash are left in $(FUZZ_BUILD)/crashes/<target>/.
fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAWNLOFT_FUZZ=ON -DPAWNLOFT_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$target $(FUZZ_BUILD)/crashes/$$target && \
	  $(FUZZ_BUILD)/fuzz/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=30 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/crashes/$$target/ \
	    $(FUZZ_BUILD)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
