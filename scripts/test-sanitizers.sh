#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# into a build folder of its own (${BUILD_DIR:-build-san}) and runs every
# test there. Any finding of either sanitizer fails its test. Extra
# arguments go to ctest (e.g. -R Ventana).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build-san}"
"$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
    -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
cd "$build"
export QT_QPA_PLATFORM=offscreen
# Leaks of the libraries underneath (fonts, Qt's caches) are not ours to
# mend; the run looks for memory errors and undefined behaviour.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600 "$@"
