#!/usr/bin/env bash
# Installs what is missing, builds everything (Release) and runs every test through ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"
# shellcheck source=scripts/windows.sh
source "$root/scripts/windows.sh"

brackenmoor_install_deps
if [ "${BRACKENMOOR_SKIP_WINDOWS:-0}" != "1" ]; then
    brackenmoor_windows_install_deps
fi

# The sources follow the committed .clang-format; a file that does not fails the run here.
brackenmoor_stage format bash "$root/scripts/check-format.sh"

build="${BRACKENMOOR_BUILD_DIR:-$root/build}"
brackenmoor_stage linux-configure brackenmoor_configure "$root" "$build"
brackenmoor_stage linux-build cmake --build "$build" --parallel "$(brackenmoor_jobs)"

brackenmoor_stage linux-tests ctest --test-dir "$build" --output-on-failure --parallel "$(brackenmoor_jobs)" --timeout 600

# The Windows x64 modules and test programs, cross-built from the same sources and run under Wine;
# their module tests compare the Windows modules with the Linux ones just built.
# BRACKENMOOR_SKIP_WINDOWS=1 leaves them out, for a quick run at home; CI never sets it.
if [ "${BRACKENMOOR_SKIP_WINDOWS:-0}" = "1" ]; then
    echo "BRACKENMOOR_SKIP_WINDOWS=1: the Windows build and its tests under Wine are skipped"
    exit 0
fi
wbuild="${BRACKENMOOR_WINDOWS_BUILD_DIR:-$root/build-windows}"
brackenmoor_stage windows-libraries brackenmoor_windows_thirdparty "$root" "$wbuild/thirdparty"
brackenmoor_stage windows-configure brackenmoor_windows_configure "$root" "$wbuild" -DBRACKENMOOR_NATIVE_BUILD_DIR="$build"
brackenmoor_stage windows-build cmake --build "$wbuild" --parallel "$(brackenmoor_jobs)"
brackenmoor_stage windows-tests brackenmoor_windows_test "$root" "$wbuild"
