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
# Every report goes to a file of this folder, whichever process made it: a
# program a test starts (a print module, the backup program, a test program
# run as another user) may fail as the test expects it to fail, so its
# finding would be seen nowhere else. The folder is open to every user, as
# the tests' other users are.
logs="$(mktemp -d "${TMPDIR:-/tmp}/sanitizers.XXXXXX")"
chmod 1777 "$logs"
# A leak is a finding too: a program that leaks at its end fails, unless it
# is a system library's own leak that scripts/lsan-suppressions.txt names.
# The list is read from this folder, which the tests' other users reach
# wherever the checkout lies.
install -m 0644 "$root/scripts/lsan-suppressions.txt" "$logs/.lsan-suppressions.txt"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}:log_path=$logs/asan:log_exe_name=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$logs/.lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}:log_path=$logs/ubsan:log_exe_name=1"
# Each test has a limit of its own (cmake/Zkq.cmake), long enough for this
# slower build on a loaded machine.
status=0
ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@" || status=$?
rm -f "$logs/.lsan-suppressions.txt"
if [ -n "$(ls -A "$logs")" ]; then
    for f in "$logs"/*; do echo "==== $f"; cat "$f"; done
    echo "test-sanitizers.sh: the sanitizers reported in $logs (above)" >&2
    exit 1
fi
rmdir "$logs"
exit "$status"
