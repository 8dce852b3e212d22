#!/usr/bin/env bash
# `make run`: starts the game from the dev build. With a display and a build that has the
# window, that is the window; anywhere else the headless runner plays a short scripted demo
# session and prints its snapshots. Extra arguments (make run ARGS="...") go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/dev/bin/aisle-runner
if [[ ! -x "$bin" ]]; then
  echo "run.sh: $bin is missing; run 'make build' first" >&2
  exit 1
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && "$bin" --version | grep -q "window"; then
  exec "$bin" "$@"
fi
# The demo keeps a save of its own, so it never changes the player's progress.
echo "No window here: the headless runner plays assets/Scripts/demo.txt" >&2
exec "$bin" --headless --save build/dev/demo-save.db --script assets/Scripts/demo.txt "$@"
