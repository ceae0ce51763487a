#!/usr/bin/env bash
# The emulator CMake and CTest put in front of every Windows program the cross-build runs (test
# discovery and the tests themselves). The Wine prefix and settings come from scripts/wine-session.sh.
#
# Under many parallel starts Wine now and then fails to start a program at all: it ends at once
# with an error and not a line of output. A test program always writes something, so only such a
# silent failure is retried, twice at most; anything the program itself reports stands.
set -uo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

status=0
for attempt in 1 2 3; do
    status=0
    wine "$@" >"$out" 2>"$err" || status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then
        break
    fi
    echo "wine-run: $1 ended with status $status and no output (attempt $attempt)" >&2
done

cat "$out"
cat "$err" >&2
exit "$status"
