#!/usr/bin/env bash
# The Windows x64 modules: cross-built with Debian's MinGW-w64 from the same sources and the same
# Debian JUCE, their tests run under Wine. Sourced by build.sh (--windows) and test.sh, after
# deps.sh. Everything comes from Debian: the toolchain and Wine as packages, and the libraries
# Debian ships no Windows build of (libpng, libjpeg, FFTW) from Debian's own source packages.
set -euo pipefail

BRACKENMOOR_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
    wine wine64 dpkg-dev
)
BRACKENMOOR_MINGW_TRIPLET=x86_64-w64-mingw32

# A deb-src entry for the archive the machine already installs from, so that `apt-get source`
# fetches the sources of exactly the versions Debian ships here.
brackenmoor_windows_add_deb_src() {
    local list=/etc/apt/sources.list.d/brackenmoor-deb-src.sources
    if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src ' /etc/apt/sources.list; then
        return 1
    fi
    local uris suites
    uris=$(awk '/^URIs:/ && !done { print $2; done=1 }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    suites=$(awk '/^Suites:/ && !done { $1=""; print; done=1 }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    if [ -z "$uris" ]; then
        uris=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
        suites=$(awk '$1 == "deb" && $2 !~ /security/ { print $3; exit }' /etc/apt/sources.list 2>/dev/null || true)
    fi
    uris="${uris:-http://deb.debian.org/debian}"
    suites="${suites:-bookworm}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    printf 'Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uris" "$( [ "${suites:0:1}" = " " ] && echo "$suites" || echo " $suites")" | $sudo tee "$list" >/dev/null
    return 0
}

brackenmoor_windows_install_deps() {
    local missing need_update=0
    missing=$(brackenmoor_missing_packages "${BRACKENMOOR_WINDOWS_PACKAGES[@]}")
    if brackenmoor_windows_add_deb_src; then need_update=1; fi
    if [ -z "$missing" ] && [ "$need_update" -eq 0 ]; then
        return 0
    fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update
    if [ -n "$missing" ]; then
        echo "Installing missing packages: $missing"
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
    fi
}

# Fetches and unpacks (with Debian's patches applied) one source package into $1, once.
brackenmoor_windows_fetch_source() {
    local dest="$1" pkg="$2"
    local found
    found=$(find "$dest" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-*" -print -quit 2>/dev/null || true)
    if [ -z "$found" ]; then
        mkdir -p "$dest"
        (cd "$dest" && apt-get source --only-source "$pkg" >/dev/null)
        found=$(find "$dest" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-*" -print -quit)
    fi
    echo "$found"
}

# The CMake options every Windows build shares (one word each: the source root has no spaces).
brackenmoor_windows_cmake_common() {
    local launcher
    launcher=$(brackenmoor_ccache_launcher "$1" | tr '\n' ' ')
    echo "-G Ninja -DCMAKE_TOOLCHAIN_FILE=$1/cmake/MinGW-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release $launcher"
}

# Builds libpng, libjpeg-turbo and single-precision FFTW for Windows (static) into $2/install.
brackenmoor_windows_thirdparty() {
    local root="$1" base="$2"
    local prefix="$base/install"
    local stamp="$prefix/.complete"
    if [ -f "$stamp" ]; then
        return 0
    fi
    local common zlib_lib="/usr/${BRACKENMOOR_MINGW_TRIPLET}/lib/libz.a"
    common=$(brackenmoor_windows_cmake_common "$root")
    local jobs
    jobs=$(brackenmoor_jobs)
    # The same stack caveat as the plug-in's own code: see the top-level CMakeLists.txt.
    local cflags="-O2 -Wa,-muse-unaligned-vector-move"

    local png jpeg fftw
    png=$(brackenmoor_windows_fetch_source "$base/src" libpng1.6)
    jpeg=$(brackenmoor_windows_fetch_source "$base/src" libjpeg-turbo)
    fftw=$(brackenmoor_windows_fetch_source "$base/src" fftw3)

    # shellcheck disable=SC2086
    cmake -S "$png" -B "$base/build/libpng" $common -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="$cflags" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$zlib_lib" \
        -DZLIB_INCLUDE_DIR="/usr/${BRACKENMOOR_MINGW_TRIPLET}/include" >/dev/null
    cmake --build "$base/build/libpng" --parallel "$jobs" --target install >/dev/null

    # The SIMD parts need an assembler the build would have to install as well; the framework only
    # decodes the odd JPEG, so the portable code is used.
    # shellcheck disable=SC2086
    cmake -S "$jpeg" -B "$base/build/libjpeg" $common -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="$cflags" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF >/dev/null
    # The library alone: its install target would build the command-line tools first.
    cmake --build "$base/build/libjpeg" --parallel "$jobs" --target jpeg-static >/dev/null
    install -d "$prefix/lib" "$prefix/include"
    install -m 0644 "$base/build/libjpeg/libjpeg.a" "$prefix/lib/"
    install -m 0644 "$base/build/libjpeg/jconfig.h" "$jpeg/jerror.h" "$jpeg/jmorecfg.h" "$jpeg/jpeglib.h" \
        "$prefix/include/"
    # Debian's libjpeg62-turbo-dev installs this internal header too, and the framework needs it.
    install -m 0644 "$jpeg/jpegint.h" "$prefix/include/"
    # The framework reads jpeglib.h inside a namespace of its own, after windows.h, and expects
    # the type "boolean" in that namespace; the Windows jconfig.h declares it only when windows.h
    # has not. Declaring it always is harmless: a repeated identical typedef is valid C and C++.
    perl -0pi -e 's/#ifndef __RPCNDR_H__[^\n]*\n(typedef unsigned char boolean;)\n#endif/$1/' \
        "$prefix/include/jconfig.h"
    grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"

    # Single precision with SSE and AVX codelets, as Debian configures its own libfftw3f; FFTW's
    # own aligned allocator, as its configure's --with-our-malloc (the C library here has no
    # memalign that FFTW recognises).
    # shellcheck disable=SC2086
    cmake -S "$fftw" -B "$base/build/fftw3f" $common -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="$cflags -DWITH_OUR_MALLOC" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF -DENABLE_FLOAT=ON \
        -DENABLE_SSE=ON -DENABLE_AVX=ON -DENABLE_THREADS=OFF -DDISABLE_FORTRAN=ON >/dev/null
    cmake --build "$base/build/fftw3f" --parallel "$jobs" --target install >/dev/null

    touch "$stamp"
}

brackenmoor_windows_configure() {
    local root="$1" build="$2"; shift 2
    local thirdparty="$build/thirdparty"
    brackenmoor_windows_thirdparty "$root" "$thirdparty"
    local common
    common=$(brackenmoor_windows_cmake_common "$root")
    # A folder configured by an earlier version with another generator starts afresh.
    brackenmoor_generator "$build" >/dev/null
    # shellcheck disable=SC2086
    cmake -S "$root" -B "$build" $common \
        -DBRACKENMOOR_WINDOWS_PREFIX="$thirdparty/install" \
        -DJUCE_DIR="$(brackenmoor_juce_dir)" \
        -DBRACKENMOOR_BUILD_BENCH=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh" "$@"
}

# Debian's JUCE CMake package folder, where juceaide (a native program) is found too.
brackenmoor_juce_dir() {
    local config
    config=$(dpkg-query -L juce-modules-source 2>/dev/null | grep '/JUCEConfig.cmake$' | head -n 1)
    dirname "$config"
}

# Runs the Windows build's tests under Wine, on a virtual display for the ones that open windows.
brackenmoor_windows_test() {
    local root="$1" build="$2"; shift 2
    (cd "$build" && xvfb-run -a -s "-screen 0 3440x2000x24" \
        "$root/scripts/wine-session.sh" "$build/wineprefix" \
        ctest --output-on-failure --parallel "$(brackenmoor_jobs)" --timeout 600 "$@")
}
