#!/usr/bin/env bash
# Sets up, builds the program with its data folder pointing at freshly made
# sample databases, and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
sample="$(pwd)/sample"
brand="${LINDMOOR_BRAND:-MITSUBISHI}"
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINDMOOR_BUILD_TESTS=ON \
    -DLINDMOOR_BUILD_BENCH=OFF -DLINDMOOR_DATA_FOLDER="$sample" -DLINDMOOR_BRAND="$brand"
cmake --build build-run -j"$(nproc)" --target lindmoor lindmoor_make_sample
build-run/tests/lindmoor_make_sample "$sample" "$brand"
exec build-run/lindmoor
