#!/usr/bin/env bash
# The emulator CMake and CTest put in front of every Windows program the cross-build runs (test
# discovery and the tests themselves). The Wine prefix and settings come from scripts/windows.sh.
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
