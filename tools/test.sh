#!/usr/bin/env bash
# Builds everything and runs every test (window tests offscreen). Safe on a fresh machine.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh linux
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
