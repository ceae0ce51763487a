#!/usr/bin/env bash
# Runs a command (usually ctest) in a Wine session of its own: the prefix given first (set up once),
# the Wine server and Wine's background services started before the command, detached from its
# output, and all of them stopped afterwards. Without the early start the first test program
# would start those services with the test's output pipes inherited, and a test runner waiting
# for the end of that output would wait until they exit.
set -euo pipefail
export WINEPREFIX="$1"; shift
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers: nothing here needs them and nothing may be downloaded.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

mkdir -p "$WINEPREFIX"
wineserver --persistent=600 </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

status=0
"$@" || status=$?
wineserver --kill >/dev/null 2>&1 || true
wineserver --wait >/dev/null 2>&1 || true
exit "$status"
