# The two commands of the README: `make run` plays, `make test` tests.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: all deps build play run test test-dev test-asan bench soak fuzz golden clean

all: build

deps:
	@./tools/deps.sh

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: build
	@./tools/run.sh $(ARGS)

# Only the game and what it links: no tests, no benchmarks; then it opens.
play: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target aisle-runner
	@./tools/run.sh $(ARGS)

# Both builds run the whole suite; either failing fails the target.
test: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@./tools/bench.sh build/release

# The long forms of the reliability suites (the short ones run in `make test`), in the sanitizer
# build: 10 000 kills of scripted play on a save on disk, then ten game hours of the random bot's
# play with the resident memory sampled at every game minute.
SOAK_KILLS ?= 10000
SOAK_MINUTES ?= 600
soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target aisle-runner app_tests soak_tests
	@AR_KILL_RUNS=$(SOAK_KILLS) AR_KILL_CHAINS=8 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  build/asan/tests/app/app_tests --gtest_filter='KillSuite.*'
	@AR_SOAK_MINUTES=$(SOAK_MINUTES) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 build/asan/tests/soak/soak_tests

# Every fuzz target for FUZZ_SECONDS each, from the committed seed corpora (copied: what the
# fuzzers find stays in the build folder until someone commits it as a regression input).
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = save_format saved_progress template sound animation command replay
fuzz: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  name=$$(echo $$t | tr _ -); corpus=build/dev/tests/fuzz/$$name-corpus; \
	  mkdir -p $$corpus && cp -r tests/fuzz/$$name-corpus/. $$corpus/; \
	  dict=; [ -f tests/fuzz/$$name.dict ] && dict=-dict=tests/fuzz/$$name.dict; \
	  echo "fuzzing $$t for $(FUZZ_SECONDS) s"; \
	  build/dev/tests/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -timeout=20 $$dict $$corpus; \
	done

# Records the golden replays again, after a deliberate change of the game's behaviour (never
# because one build's hash differs from another's: that is a fault of the build).
golden: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target aisle-runner app_tests
	@AR_RERECORD=1 build/dev/tests/app/app_tests --gtest_filter='Sessions/GoldenReplay.*'

clean:
	rm -rf build
