#!/usr/bin/env bash
# Builds everything and runs every test (window tests offscreen). Safe on a fresh machine.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh linux
# The benchmarks are built, not run, so that a change that breaks one fails here; so does a
# warning in the project's own code.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRETORNO_BUILD_BENCHMARKS=ON \
  -DRETORNO_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
