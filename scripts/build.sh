#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}, with the compilers named
# by CC and CXX (default: the system's cc and c++; e.g. CC=clang
# CXX=clang++).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cc="$(command -v "${CC:-cc}")" || { echo "build.sh: no C compiler '${CC:-cc}'" >&2; exit 1; }
cxx="$(command -v "${CXX:-c++}")" || { echo "build.sh: no C++ compiler '${CXX:-c++}'" >&2; exit 1; }
# A folder configured with other compilers is configured afresh (and so
# rebuilt whole) rather than built on with the compilers it had.
compilers=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx")
cache="$build/CMakeCache.txt"
if [[ -f "$cache" ]]; then
    cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
    same() { [[ -n "$2" && "$(readlink -f "$1")" == "$(readlink -f "$2")" ]]; }
    if ! same "$cc" "$(cached CMAKE_C_COMPILER)" || ! same "$cxx" "$(cached CMAKE_CXX_COMPILER)"; then
        echo "build.sh: $build was configured with $(cached CMAKE_CXX_COMPILER); configuring it afresh for $cxx" >&2
        compilers+=(--fresh)
    else
        compilers=()  # kept as configured: naming them again in other words would reset the cache
    fi
fi
# Paths below the checkout hash as relative ones, so another clone of the
# same sources (CI's) hits the same compiler cache.
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" "${compilers[@]}" >/dev/null
# JOBS limits parallel compiles when several builds share the machine.
cmake --build "$build" -j "${JOBS:-$(nproc)}"
