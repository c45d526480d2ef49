#!/usr/bin/env bash
# Sets up, builds every test with AddressSanitizer and UndefinedBehaviorSanitizer
# (at -O1, in build-sanitize/, without the benchmarks) and runs them all. A
# fault ends its test with the sanitizer's report; so does a leak at exit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DLINDMOOR_SANITIZE=ON -DLINDMOOR_BUILD_BENCH=OFF
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
ctest --output-on-failure -j"$(nproc)"
