#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
# Sourced by build.sh and test.sh; safe to run on a fresh Debian 12 machine as root.
set -euo pipefail

BRACKENMOOR_PACKAGES=(
    build-essential cmake pkg-config ccache
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxinerama-dev
    libxrandr-dev libxcursor-dev libxcomposite-dev libgl-dev fonts-dejavu-core
    libfftw3-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth libxtst-dev zam-plugins clang-format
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

# Configures a build folder. Uses ccache when it is there; never depends on it.
brackenmoor_configure() {
    local src="$1" build="$2"; shift 2
    local launcher=()
    mapfile -t launcher < <(brackenmoor_ccache_launcher "$src")
    cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@"
}

brackenmoor_jobs() {
    nproc 2>/dev/null || echo 2
}
