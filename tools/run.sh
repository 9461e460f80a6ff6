#!/usr/bin/env bash
# Builds the program and lists the sample return file. Safe on a fresh machine.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target retlist
exec build/src/retlist/retlist samples/exemplo.ret "$@"
