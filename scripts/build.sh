#!/usr/bin/env bash
# Installs what is missing, builds both plug-in modules (Release) and installs them
# into ~/.vst3 and ~/.clap. With --windows: scripts/build-windows.sh (the Windows x64 modules).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"

brackenmoor_install_deps

if [ "${1:-}" = "--windows" ]; then
    exec bash "$root/scripts/build-windows.sh"
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--windows]" >&2
    exit 2
fi

build="${BRACKENMOOR_BUILD_DIR:-$root/build}"
brackenmoor_configure "$root" "$build"
# Only the two modules: the tests and benchmarks are scripts/test.sh's business.
cmake --build "$build" --parallel "$(brackenmoor_jobs)" --target BrackenmoorEQ_VST3 BrackenmoorEQ_CLAP

artefacts="$build/plugin/BrackenmoorEQ_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.clap"

rm -rf "$HOME/.vst3/BrackenmoorEQ.vst3"
cp -a "$artefacts/VST3/BrackenmoorEQ.vst3" "$HOME/.vst3/"
echo "Installed VST3: $HOME/.vst3/BrackenmoorEQ.vst3"

install -m 0755 "$artefacts/CLAP/BrackenmoorEQ.clap" "$HOME/.clap/BrackenmoorEQ.clap"
echo "Installed CLAP: $HOME/.clap/BrackenmoorEQ.clap"
