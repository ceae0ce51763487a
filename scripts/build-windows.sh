#!/usr/bin/env bash
# Installs what is missing and builds the Windows x64 modules (Release) into build-windows/,
# cross-built with Debian's MinGW-w64 from the same sources and the same Debian JUCE. Nothing is
# installed: copy the VST3 bundle and the .clap file to a Windows machine's plug-in folders.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"
# shellcheck source=scripts/windows.sh
source "$root/scripts/windows.sh"

brackenmoor_install_deps
brackenmoor_windows_install_deps

wbuild="${BRACKENMOOR_WINDOWS_BUILD_DIR:-$root/build-windows}"
brackenmoor_windows_configure "$root" "$wbuild"
cmake --build "$wbuild" --parallel "$(brackenmoor_jobs)" --target BrackenmoorEQ_VST3 BrackenmoorEQ_CLAP

artefacts="$wbuild/plugin/BrackenmoorEQ_artefacts/Release"
echo "Windows VST3: $artefacts/VST3/BrackenmoorEQ.vst3"
echo "Windows CLAP: $artefacts/CLAP/BrackenmoorEQ.clap"
