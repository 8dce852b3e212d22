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

# The long forms of the reliability suites (the short ones run in `make test`): 10 000 kills of
# scripted play on a save on disk, in the sanitizer build.
SOAK_KILLS ?= 10000
soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target aisle-runner app_tests
	@AR_KILL_RUNS=$(SOAK_KILLS) AR_KILL_CHAINS=8 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  build/asan/tests/app/app_tests --gtest_filter='KillSuite.*'

# Every fuzz target for FUZZ_SECONDS each, from the committed seed corpora (copied: what the
# fuzzers find stays in the build folder until someone commits it as a regression input).
FUZZ_SECONDS ?= 600
fuzz: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target save_format_fuzz saved_progress_fuzz
	@mkdir -p build/dev/tests/fuzz/corpus && cp -r tests/fuzz/corpus/. build/dev/tests/fuzz/corpus/
	@mkdir -p build/dev/tests/fuzz/saved-progress-corpus && cp -r tests/fuzz/saved-progress-corpus/. build/dev/tests/fuzz/saved-progress-corpus/
	@build/dev/tests/fuzz/save_format_fuzz -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 build/dev/tests/fuzz/corpus
	@build/dev/tests/fuzz/saved_progress_fuzz -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 build/dev/tests/fuzz/saved-progress-corpus

# Records the golden replays again, after a deliberate change of the game's behaviour (never
# because one build's hash differs from another's: that is a fault of the build).
golden: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target aisle-runner app_tests
	@AR_RERECORD=1 build/dev/tests/app/app_tests --gtest_filter='Sessions/GoldenReplay.*'

clean:
	rm -rf build
