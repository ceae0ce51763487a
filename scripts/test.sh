#!/usr/bin/env bash
# Installs what is missing, builds everything (Release) and runs every test through ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"
# shellcheck source=scripts/windows.sh
source "$root/scripts/windows.sh"

brackenmoor_install_deps
brackenmoor_windows_install_deps

# The sources follow the committed .clang-format; a file that does not fails the run here.
bash "$root/scripts/check-format.sh"

build="${BRACKENMOOR_BUILD_DIR:-$root/build}"
brackenmoor_configure "$root" "$build"
cmake --build "$build" --parallel "$(brackenmoor_jobs)"

(cd "$build" && ctest --output-on-failure --parallel "$(brackenmoor_jobs)" --timeout 600)

# The Windows x64 modules and test programs, cross-built from the same sources and run under Wine;
# their module tests compare the Windows modules with the Linux ones just built.
wbuild="${BRACKENMOOR_WINDOWS_BUILD_DIR:-$root/build-windows}"
brackenmoor_windows_configure "$root" "$wbuild" -DBRACKENMOOR_NATIVE_BUILD_DIR="$build"
cmake --build "$wbuild" --parallel "$(brackenmoor_jobs)"
brackenmoor_windows_test "$root" "$wbuild"
