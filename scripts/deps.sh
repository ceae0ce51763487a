#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
# Sourced by build.sh and test.sh; safe to run on a fresh Debian 12 machine as root.
set -euo pipefail

BRACKENMOOR_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxinerama-dev
    libxrandr-dev libxcursor-dev libxcomposite-dev libgl-dev fonts-dejavu-core
    libfftw3-dev libxcb1-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth libxtst-dev zam-plugins clang-format
    libgtk-3-dev openbox
)

# The packages of the list given (the build's own list by default) that are not installed.
brackenmoor_missing_packages() {
    local missing=() wanted=("$@")
    if [ ${#wanted[@]} -eq 0 ]; then wanted=("${BRACKENMOOR_PACKAGES[@]}"); fi
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]:-}"
}

brackenmoor_install_deps() {
    local missing
    missing=$(brackenmoor_missing_packages)
    if [ -z "$missing" ]; then
        return 0
    fi
    echo "Installing missing packages: $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

# The compiler launcher: ccache when it is there, with the source root as its base folder, so
# that a fresh clone elsewhere on the same machine finds what an earlier build compiled.
brackenmoor_ccache_launcher() {
    local src="$1"
    if command -v ccache >/dev/null 2>&1; then
        echo "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$src;ccache"
        echo "-DCMAKE_C_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$src;ccache"
    fi
}

# The generator options for a build folder: Ninja unless the caller names a generator.
# A folder an earlier version of the scripts configured with another generator is configured
# afresh (its cache and CMake's files only; the build's own outputs are overwritten anyway).
brackenmoor_generator() {
    local build="$1"; shift
    local arg
    for arg in "$@"; do
        case "$arg" in -G*) return 0 ;; esac
    done
    if [ -f "$build/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$build/CMakeCache.txt"; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    echo "-G"
    echo "Ninja"
}

# Configures a build folder. Uses ccache when it is there; never depends on it.
brackenmoor_configure() {
    local src="$1" build="$2"; shift 2
    local launcher=() generator=()
    mapfile -t launcher < <(brackenmoor_ccache_launcher "$src")
    mapfile -t generator < <(brackenmoor_generator "$build" "$@")
    cmake -S "$src" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@"
}

# Runs a command as one named stage of a build or test run and reports how long it took, so a
# slow stage shows in the log (CI's time budget is counted per stage).
brackenmoor_stage() {
    local name="$1"; shift
    local start status=0
    start=$(date +%s)
    echo "== stage $name: started $(date -u +%H:%M:%S)"
    "$@" || status=$?
    echo "== stage $name: $(( $(date +%s) - start )) s (exit $status)"
    return "$status"
}

brackenmoor_jobs() {
    nproc 2>/dev/null || echo 2
}
