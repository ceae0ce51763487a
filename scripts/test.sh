#!/usr/bin/env bash
# Installs what is missing, builds everything (Release) and runs every test through ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"

brackenmoor_install_deps

# The sources follow the committed .clang-format; a file that does not fails the run here.
bash "$root/scripts/check-format.sh"

build="${BRACKENMOOR_BUILD_DIR:-$root/build}"
brackenmoor_configure "$root" "$build"
cmake --build "$build" --parallel "$(brackenmoor_jobs)"

cd "$build"
ctest --output-on-failure --parallel "$(brackenmoor_jobs)" --timeout 600
