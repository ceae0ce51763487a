#!/usr/bin/env bash
# Builds the core, presets, platform, ui_kit, editor and CLAP-host suites with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own and runs them once. Any report fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"

brackenmoor_install_deps

build="${BRACKENMOOR_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
# Not optimised: this build's cost is compiling, every product source on its own (the test
# sources in batches), and -O0 compiles in about two thirds of -O1's time while the suites still
# run in a minute or two. Reports keep every stack frame, each with its file and line: -g1 writes
# line tables only, no types or locals, which full debug information would add to every batch.
# NDEBUG as in Release, so the code under test is the shipped code. Its window tests look for a
# free display from 150 up, clear of the Linux run's beside it (xvfb-run -a can give two runs
# starting at the same moment the same display).
brackenmoor_stage sanitize-configure brackenmoor_configure "$root" "$build" -DBRACKENMOOR_SANITIZE=ON -DBRACKENMOOR_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" -DBRACKENMOOR_XVFB_FIRST_DISPLAY=150
brackenmoor_stage sanitize-build cmake --build "$build" --parallel "$(brackenmoor_jobs)" --target \
    brackenmoor_core_tests brackenmoor_presets_tests brackenmoor_platform_tests brackenmoor_ui_kit_tests \
    brackenmoor_editor_tests brackenmoor_clap_host_tests

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

cd "$build"
# The CLAP host's three programs run beside the suites, one at a time (a window test among them
# waits on its display), their output kept apart and shown once both are done.
clap_log="$build/clap-host-tests.log"
brackenmoor_stage sanitize-clap-host-tests ctest --output-on-failure --timeout 900 --tests-regex '^brackenmoor_clap_(host|module_reload)' \
    >"$clap_log" 2>&1 &
clap_host=$!
status=0
brackenmoor_stage sanitize-tests ctest --output-on-failure --parallel "$(brackenmoor_jobs)" --timeout 900 --label-regex '^(core|presets|platform|ui_kit|editor)$' \
    || status=$?
clap_status=0
wait "$clap_host" || clap_status=$?
cat "$clap_log"
if [ "$status" -eq 0 ]; then status=$clap_status; fi
exit "$status"
