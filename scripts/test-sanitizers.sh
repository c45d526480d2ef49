#!/usr/bin/env bash
# Sets up, builds every test with AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/, without the benchmarks) and runs them all. A fault ends
# its test with the sanitizer's report; so does a leak at exit. Unoptimised,
# with line tables only: the build is most of the time, and it takes about 40 %
# less than at -O1 for tests that run 2 s longer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
    -DLINDMOOR_SANITIZE=ON -DLINDMOOR_BUILD_BENCH=OFF
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
ctest --output-on-failure -j"$(nproc)"
