#!/bin/sh
# The balancing simulator's speed: one hour of game time played by the greedy bot from a new
# save, on one core, in a Release build. Target: under 60 s of wall time.
# Usage: bench/simulate/simulate-hour.sh BUILD_DIR [CORE]
set -eu
build=${1:?usage: $0 BUILD_DIR [CORE]}
core=${2:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s.%N)
taskset -c "$core" "$build/bin/aisle-runner" simulate --for 1h --out "$out" >/dev/null 2>&1
end=$(date +%s.%N)
echo "one game hour, greedy bot, core $core: $(echo "$end - $start" | bc) s wall"
