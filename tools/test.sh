#!/usr/bin/env bash
# Installs what is missing (the test tools too), builds Tarnwick and runs the whole test suite offscreen.
#   bash tools/test.sh              warnings as errors, build/ folder
#   bash tools/test.sh --sanitize   the same with AddressSanitizer + UBSan, build-asan/ folder
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --test

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WERROR=ON -DTARNWICK_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DTARNWICK_WERROR=ON -DTARNWICK_SANITIZE=ON -DTARNWICK_TESTS=ON)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2
