#!/usr/bin/env bash
# Builds the editor's threading tests with ThreadSanitizer in a build folder of their own and
# runs them once: automation on the audio thread, host saves and restores on a host thread racing
# the editor's gestures and undo, whole-state replacements racing the audio, a host's loop turned
# under a storm of automation and restores. Then the same storm through each module built with
# ThreadSanitizer, its editor in a host's window, with the times its host test holds there. Any
# report fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"

brackenmoor_install_deps

build="${BRACKENMOOR_THREAD_SANITIZE_BUILD_DIR:-$root/build-tsan}"
# -O1, unlike the AddressSanitizer build's -O0: this build is one test program, so its compile
# time counts for little, while its race loops run under ThreadSanitizer's far heavier
# instrumentation. Reports keep their stack frames at a fraction of -O3's compile time; NDEBUG
# as in Release, so the code under test is the shipped code.
brackenmoor_stage tsan-configure brackenmoor_configure "$root" "$build" -DBRACKENMOOR_THREAD_SANITIZE=ON -DBRACKENMOOR_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG"
brackenmoor_stage tsan-build cmake --build "$build" --parallel "$(brackenmoor_jobs)" --target brackenmoor_thread_race_tests \
    brackenmoor_vst3_host_tests brackenmoor_clap_host_tests

export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
brackenmoor_stage tsan-tests "$build/tests/brackenmoor_thread_race_tests"
# The storm tests alone of the two host programs, one after the other on one display, from 170
# up: clear of the Linux run's windows beside this one (xvfb-run -a can give two runs starting at
# the same moment the same display).
brackenmoor_stage tsan-host-storm xvfb-run -a -n 170 -s "-screen 0 3440x2000x24" sh -c \
    '"$0" --gtest_filter="*UnderAutomation*" && "$1" --gtest_filter="*UnderAutomation*"' \
    "$build/tests/hosts/vst3/brackenmoor_vst3_host_tests" "$build/tests/hosts/clap/brackenmoor_clap_host_tests"
