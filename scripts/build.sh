#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
# Paths below the checkout hash as relative ones, so another clone of the
# same sources (CI's) hits the same compiler cache.
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" >/dev/null
# JOBS limits parallel compiles when several builds share the machine.
cmake --build "$build" -j "${JOBS:-$(nproc)}"
